/*
 * Builds the main window's widgets from fixed tables. FormLayout holds the window's caption, place
 * and sizes, and FormControls holds one row per control. MakeControls walks the rows in order: it
 * makes each widget through MakeControl, or takes the caller's widget for the image row, then
 * names, places and sizes it, and finally chains the tab order. Both tables are function-local
 * statics, built on the first call and shared after that.
 */
#include "window/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <map>

#include "platform/NameCodec.h"
#include "platform/qt/QtConvert.h"

namespace kirafu {

const FormGeometry& FormLayout() {
    // The fields follow FormGeometry: the caption, then left 46 and top 37, the outer 625 x 532,
    // and the client 617 x 505. The width loses the border on both sides, so 625 − 2 × 4 = 617.
    static const FormGeometry form{"Kirafu", 46, 37, 625, 532, 617, 505};
    return form;
}

const std::vector<ControlPlace>& FormControls() {
    using K = ControlKind;
    static const std::vector<ControlPlace> controls = {
        {"Button2", K::kButton, 16, 16, 65, 33, 2, Sjis("閉じる(&C)")},
        {"Button5", K::kButton, 104, 16, 65, 33, 7, Sjis("印刷(&P)")},
        {"Button4", K::kButton, 192, 16, 65, 33, 6, Sjis("過去ログ(&L)")},
        {"Button1", K::kButton, 296, 16, 65, 33, 0, Sjis("スタート(&S)")},
        {"DriveComboBox1", K::kDriveChooser, 384, 16, 137, 18, 1, ""},
        {"Label7", K::kLabel, 16, 56, kSizedToText, 12, kNoTabStop, ""},
        {"Label8", K::kLabel, 16, 72, kSizedToText, 12, kNoTabStop, ""},
        {"Label9", K::kLabel, 248, 72, kSizedToText, 12, kNoTabStop, " "},
        {"CheckBox1", K::kCheckBox, 384, 72, 17, 17, 8, ""},
        {"Label5", K::kLabel, 408, 72, kSizedToText, 12, kNoTabStop, ""},
        {"ScrollBar1", K::kScrollBar, 16, 96, 17, 337, 5, ""},
        {"Image1", K::kImage, 40, 96, 545, 337, kNoTabStop, ""},
        {"ProgressBar1", K::kProgress, 16, 440, 569, 16, 4, ""},
        {"Label1", K::kLabel, 24, 464, kSizedToText, 12, kNoTabStop, ""},
        {"Label2", K::kLabel, 136, 464, kSizedToText, 12, kNoTabStop, ""},
        {"Label3", K::kLabel, 136, 480, kSizedToText, 12, kNoTabStop, ""},
        {"Label4", K::kLabel, 296, 464, kSizedToText, 12, kNoTabStop, ""},
        {"Label6", K::kLabel, 296, 480, kSizedToText, 12, kNoTabStop, ""},
        {"Button3", K::kButton, 520, 464, 65, 33, 3, Sjis("更新(&A)")},
    };
    return controls;
}

namespace {

// Returns a new widget that is a child of form and carries the row's caption.
QWidget* MakeControl(const ControlPlace& c, QWidget* form) {
    const QString caption = ToQString(c.caption);
    switch (c.kind) {
        case ControlKind::kButton: {
            auto* button = new QPushButton(caption, form);
            // Neither flag is left on, so no button is made a default button.
            button->setAutoDefault(false);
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
            return bar;
        }
        case ControlKind::kProgress: {
            auto* bar = new QProgressBar(form);
            bar->setTextVisible(false);
            bar->setFocusPolicy(Qt::NoFocus);
            return bar;
        }
        // The image widget is never made here, because MakeControls passes the caller's widget for
        // that kind; the nullptr below is reached only for that kind.
        case ControlKind::kImage:
            break;
    }
    return nullptr;
}

}  // namespace

void MakeControls(QWidget* form, QWidget* image) {
    std::map<int, QWidget*> tabOrder;
    for (const ControlPlace& c : FormControls()) {
        QWidget* w = c.kind == ControlKind::kImage ? image : MakeControl(c, form);
        w->setObjectName(QString::fromLatin1(c.name));
        // sizeHint reads the caption already set, so an empty caption gives a narrow label.
        // SetCaption in TForm1 widens the label again when its text changes.
        const int width = c.width == kSizedToText ? w->sizeHint().width() : c.width;
        // A label is never cut below the font's own height.
        const int height = c.kind == ControlKind::kLabel
                               ? std::max(c.height, w->fontMetrics().height())
                               : c.height;
        w->setGeometry(c.left, c.top, width, height);
        // The std::map keeps the order numbers ascending. A repeated number keeps only the later
        // control.
        if (c.tabOrder != kNoTabStop) tabOrder[c.tabOrder] = w;
    }
    QWidget* previous = nullptr;
    // Links each control to the next: 0 Button1, 1 DriveComboBox1, 2 Button2 and so on up to 8
    // CheckBox1.
    for (auto& [order, w] : tabOrder) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace kirafu
