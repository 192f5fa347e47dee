/*
 * Builds the window's Qt widgets from the layout table. MakeControl turns one table entry into a
 * widget of its kind, and MakeControls walks every entry, names and places each widget, and
 * gathers the tab stops into a map keyed by tab order so they can be chained. The image entry
 * takes the caller's widget instead of a new one, which keeps its canvas with its owner.
 */
#include "window/qt/FormWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <map>

#include "form/FormLayout.h"
#include "platform/qt/QtConvert.h"

namespace kirafu {
namespace {

// Returns null for kImage; MakeControls never asks it for that kind, since it substitutes the
// caller's widget.
QWidget* MakeControl(const ControlPlace& c, QWidget* form) {
    const QString caption = ToQString(c.caption);
    switch (c.kind) {
        case ControlKind::kButton: {
            auto* button = new QPushButton(caption, form);
            // Enter clicks the button that has the focus, as on Windows; no button is the
            // default, so Enter elsewhere clicks none.
            button->setAutoDefault(true);
            button->setDefault(false);
            return button;
        }
        case ControlKind::kDriveChooser:
            return new QComboBox(form);
        case ControlKind::kLabel:
            return new QLabel(caption, form);
        case ControlKind::kCheckBox:
            return new QCheckBox(form);  // only the box: its text is Label5's
        case ControlKind::kScrollBar: {
            auto* bar = new QScrollBar(Qt::Vertical, form);
            bar->setFocusPolicy(Qt::StrongFocus);
            bar->setRange(0, c.max);
            bar->setValue(0);
            bar->setSingleStep(c.smallStep);
            bar->setPageStep(c.largeStep);
            return bar;
        }
        case ControlKind::kProgress: {
            auto* bar = new QProgressBar(form);
            bar->setTextVisible(false);
            bar->setFocusPolicy(Qt::NoFocus);
            bar->setRange(0, c.max);
            bar->setValue(0);
            return bar;
        }
        case ControlKind::kImage:
            break;
    }
    return nullptr;
}

}  // namespace

QWidget* MakeControls(QWidget* form, QWidget* image) {
    std::map<int, QWidget*> tabOrder;
    for (const ControlPlace& c : FormControls()) {
        QWidget* w = c.kind == ControlKind::kImage ? image : MakeControl(c, form);
        w->setObjectName(QString::fromLatin1(c.name));
        // With kSizedToText the widget's size hint is used, so a button is as wide as its caption
        // in the current font.
        const int width = c.width == kSizedToText ? w->sizeHint().width() : c.width;
        // A label is never cut below the font's own height.
        const int height = c.kind == ControlKind::kLabel
                               ? std::max(c.height, w->fontMetrics().height())
                               : c.height;
        w->setGeometry(c.left, c.top, width, height);
        // The map keeps the stops sorted by tab order whatever the table's order; two entries with
        // the same order leave only the later one.
        if (c.tabOrder != kNoTabStop) tabOrder[c.tabOrder] = w;
    }
    QWidget* previous = nullptr;
    // Each stop is chained after the previous one, so Tab follows ascending order: orders 3, 1, 2
    // in the table give 1, then 2, then 3.
    for (auto& [order, w] : tabOrder) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
    // Null when the table has no tab stop.
    return tabOrder.empty() ? nullptr : tabOrder.begin()->second;
}

}  // namespace kirafu
