// The Qt versions of the abstract controls: thin wrappers over widgets owned by the window.
#pragma once

#include <QCheckBox>
#include <QProgressBar>
#include <QScrollBar>
#include <QWidget>

#include "platform/Controls.h"

namespace kirafu {

// Commands run inside a click handler without handling window events, so the bar repaints
// itself at once, but only when its drawn length moves by a step: at most kSteps repaints from
// empty to full, whatever the number of positions set.
class QtProgressBar final : public ProgressBar {
  public:
    static constexpr int kSteps = 25;
    explicit QtProgressBar(QProgressBar* bar) : bar_(bar) {}
    void SetMax(int max) override;
    void SetPosition(int position) override;
    int repaints() const { return repaints_; }

  private:
    void Show(bool force);

    QProgressBar* bar_;
    int max_ = 0;
    int position_ = 0;
    int shownStep_ = -1;
    int repaints_ = 0;
};

class QtScrollBar final : public ScrollBar {
  public:
    explicit QtScrollBar(QScrollBar* bar) : bar_(bar) {}
    int Position() const override { return bar_->value(); }
    void SetPosition(int position) override { bar_->setValue(position); }
    void SetMin(int min) override { bar_->setMinimum(min); }
    void SetMax(int max) override { bar_->setMaximum(max); }

  private:
    QScrollBar* bar_;
};

class QtCheckBox final : public CheckBox {
  public:
    explicit QtCheckBox(QCheckBox* box) : box_(box) {}
    bool Checked() const override { return box_->isChecked(); }

  private:
    QCheckBox* box_;
};

class QtCursorOwner final : public CursorOwner {
  public:
    explicit QtCursorOwner(QWidget* widget) : widget_(widget) {}
    void SetCursor(CursorShape shape) override;

  private:
    QWidget* widget_;
};

// A modal error box over `parent`, titled as its window.
class QtMessageBox final : public MessageBox {
  public:
    explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
    void Show(std::string_view message) override;
    void Warn(std::string_view message) override;

  private:
    QWidget* parent_;
};

}  // namespace kirafu
