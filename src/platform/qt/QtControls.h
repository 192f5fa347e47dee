// The Qt versions of the abstract controls: thin wrappers over widgets owned by the window. The
// window's shell forwards the widgets' own signals to the form's handlers; these wrappers raise
// no event of their own.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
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

// QScrollBar raises valueChanged whenever its value moves, also inside a call that moves it.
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

// The window itself: the hourglass on the window shows over every control that has no cursor of
// its own.
class QtWindow final : public Window {
  public:
    explicit QtWindow(QWidget* window) : window_(window) {}
    void SetCursor(CursorShape shape) override;
    void Close() override { window_->close(); }

  private:
    QWidget* window_;
};

class QtButton final : public Button {
  public:
    explicit QtButton(QPushButton* button) : button_(button) {}
    void SetCursor(CursorShape shape) override;
    void Show() override { button_->show(); }
    void Hide() override { button_->hide(); }

  private:
    QPushButton* button_;
};

// The label's width follows its text; its height stays as the layout made it.
class QtLabel final : public Label {
  public:
    explicit QtLabel(QLabel* label) : label_(label) {}
    void SetCaption(std::string_view caption) override;
    void SetFontColor(Color color) override;

  private:
    QLabel* label_;
};

// A combo box whose items carry their drive letter as their data. QComboBox chooses its first
// item as it is added, and raises currentIndexChanged whenever the item chosen changes. Its open
// list is as wide as its longest item.
class QtDriveChooser final : public DriveChooser {
  public:
    explicit QtDriveChooser(QComboBox* box) : box_(box) {}
    void AddItem(std::string_view caption, char letter) override;
    void Choose(char letter) override;
    char ChosenLetter() const override;

  private:
    QComboBox* box_;
};

}  // namespace kirafu
