// The window's controls as the form's logic sees them, for tests of that logic without a
// toolkit. Each control writes what it is told as a line of a log that all of them share, so that
// a test sees the order of the steps across controls:
//   "Form cursor hourglass", "Button5 hide", "Label1 font 00008000", "Label7 caption <bytes>",
//   "DriveComboBox1 add t: [/tmp/x] T", "DriveComboBox1 choose T", "ScrollBar1 position 0",
//   "ScrollBar1 change", "ScrollBar1 min 0", "ScrollBar1 max 15", "Form close"
// (colours as 0x00BBGGRR in hex, texts' bytes as given). Reading a control writes nothing.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mock/RecordingCanvas.h"
#include "platform/Controls.h"

namespace kirafu::test {

using ControlLog = std::vector<std::string>;

inline const char* CursorName(CursorShape shape) {
    return shape == CursorShape::kHourGlass ? "hourglass" : "default";
}

class RecordingWindow final : public Window {
  public:
    explicit RecordingWindow(ControlLog& log) : log_(log) {}
    void SetCursor(CursorShape shape) override {
        cursor = shape;
        log_.push_back(std::string("Form cursor ") + CursorName(shape));
    }
    void Close() override {
        log_.push_back("Form close");
        if (onClose) onClose();
        closed = true;
    }
    CursorShape cursor = CursorShape::kDefault;
    bool closed = false;
    std::function<void()> onClose;  // runs as the window closes (a test may throw from it)

  private:
    ControlLog& log_;
};

class RecordingButton final : public Button {
  public:
    RecordingButton(ControlLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    void SetCursor(CursorShape shape) override {
        cursor = shape;
        log_.push_back(name_ + " cursor " + CursorName(shape));
    }
    void Show() override {
        shown = true;
        log_.push_back(name_ + " show");
    }
    void Hide() override {
        shown = false;
        log_.push_back(name_ + " hide");
    }
    CursorShape cursor = CursorShape::kDefault;
    bool shown = true;

  private:
    ControlLog& log_;
    std::string name_;
};

class RecordingLabel final : public Label {
  public:
    RecordingLabel(ControlLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    void SetCaption(std::string_view text) override {
        caption = text;
        log_.push_back(name_ + " caption " + caption);
    }
    void SetFontColor(Color color) override {
        fontColor = color;
        log_.push_back(name_ + " font " + RecordingCanvas::Hex(color));
    }
    std::string caption;
    Color fontColor = 0;

  private:
    ControlLog& log_;
    std::string name_;
};

class RecordingDriveChooser final : public DriveChooser {
  public:
    explicit RecordingDriveChooser(ControlLog& log) : log_(log) {}
    void AddItem(std::string_view caption, char letter) override {
        items.emplace_back(std::string(caption), letter);
        log_.push_back("DriveComboBox1 add " + std::string(caption) + " " + letter);
    }
    void Choose(char letter) override {
        log_.push_back(std::string("DriveComboBox1 choose ") + letter);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].second == letter) chosen = static_cast<int>(i);
    }
    char ChosenLetter() const override {
        return chosen < 0 ? '\0' : items[static_cast<size_t>(chosen)].second;
    }
    std::vector<std::pair<std::string, char>> items;  // caption, letter
    int chosen = -1;                                  // the index chosen; -1: none

  private:
    ControlLog& log_;
};

// Keeps its position between its minimum and maximum as a scroll bar does, and raises its change
// event (onChange) whenever a call moves the position, before the call returns.
class RecordingScrollBar final : public ScrollBar {
  public:
    explicit RecordingScrollBar(ControlLog& log) : log_(log) {}
    int Position() const override { return position; }
    void SetPosition(int p) override {
        log_.push_back("ScrollBar1 position " + std::to_string(p));
        MoveTo(p);
    }
    void SetMin(int m) override {
        log_.push_back("ScrollBar1 min " + std::to_string(m));
        min = m;
        max = std::max(max, m);
        MoveTo(position);
    }
    void SetMax(int m) override {
        log_.push_back("ScrollBar1 max " + std::to_string(m));
        max = m;
        min = std::min(min, m);
        MoveTo(position);
    }
    int position = 0, min = 0, max = 100;
    std::function<void()> onChange;

  private:
    void MoveTo(int p) {
        p = std::clamp(p, min, max);
        if (p == position) return;
        position = p;
        log_.push_back("ScrollBar1 change");
        if (onChange) onChange();
    }
    ControlLog& log_;
};

class SettableCheckBox final : public CheckBox {
  public:
    bool Checked() const override { return checked; }
    bool checked = false;
};

}  // namespace kirafu::test
