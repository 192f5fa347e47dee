#include "window/qt/FocusShown.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace kirafu {
namespace {

// The application's style, drawing a control that has the focus as after a Tab (the styles show
// the focus only then, and Qt forgets it at a click), and a focus rectangle over a scroll bar.
class FocusShownStyle final : public QProxyStyle {
  public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const StateShown shown(option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const StateShown shown(option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control != CC_ScrollBar || !(option->state & State_HasFocus)) return;
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::Highlight), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->drawRect(option->rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }

  private:
    // Marks a focused control's option as focused by the keyboard while it is drawn. The
    // options are the widgets' own, made for the one paint.
    class StateShown {
      public:
        explicit StateShown(const QStyleOption* option)
            : option_(const_cast<QStyleOption*>(option)), saved_(option->state) {
            if (saved_ & State_HasFocus) option_->state |= State_KeyboardFocusChange;
        }
        ~StateShown() { option_->state = saved_; }
        StateShown(const StateShown&) = delete;
        StateShown& operator=(const StateShown&) = delete;

      private:
        QStyleOption* option_;
        State saved_;
    };
};

}  // namespace

void ShowFocusAlways(std::initializer_list<QWidget*> controls) {
    if (controls.size() == 0) return;
    auto* style = new FocusShownStyle;
    style->setParent((*controls.begin())->parentWidget());  // gone after the controls
    for (QWidget* w : controls) w->setStyle(style);
}

}  // namespace kirafu
