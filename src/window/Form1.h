// TForm1: the program's one window. Its controls are made from the layout table (FormLayout)
// and keep the layout's names; its event handlers run the commands to their end inside the
// event, without handling window events in between.
//
// Construction runs the start-up steps: Button5 hidden, the legend labels coloured and
// captioned, Label5's text, Label7 and Label8 empty and Label9 " ", SurveyDate and SurveyTime
// stamped, DriveLetter the drive the drive list shows (the current folder's drive, or the table's
// first when the current folder lies on none), the result screen cleared; the window then leaves
// the current folder. The working tables must exist already.
//
// Every handler, the drive choice, scroll bar, check box and Close included, catches what it
// throws at its edge and shows it in a message box; the steps after the failing one do not run
// (a cursor set to the hourglass stays so) and the window stays usable. The scroll bar's change
// event may run inside Start (when Start moves the position); it catches its own errors there
// too, since an exception must not unwind through Qt's signal code.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/qt/QtControls.h"
#include "window/ResultScreenWidget.h"

namespace kirafu {

// The window's dialogs; each one left out is Qt's own over the window.
struct FormDialogs {
    MessageBox* messages = nullptr;      // the errors of the commands
    OpenDialog* openDialog = nullptr;    // OpenDialog1
    PrintDialog* printDialog = nullptr;  // PrintDialog1
};

class TForm1 final : public QWidget, private StartView {
  public:
    explicit TForm1(const Clock& clock, const FormDialogs& dialogs = {});
    ~TForm1() override;

    // The event handlers.
    void Button1Click();  // Start
    void Button2Click();  // Close
    void Button3Click();  // Update
    void Button4Click();  // past log
    void Button5Click();  // print
    void DriveComboBox1Change();
    void ScrollBar1Change();
    void CheckBox1Click();

    // The controls, by their layout names.
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5;
    QComboBox* DriveComboBox1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    QCheckBox* CheckBox1;
    QScrollBar* ScrollBar1;
    ResultScreenWidget* Image1;
    QProgressBar* ProgressBar1;

    Canvas& Screen() { return Image1->canvas(); }
    QtProgressBar& Progress() { return *progress_; }

  private:
    char StartUpDrive();
    std::string LogFolder() const;
    void FindControls();
    void ConnectEvents();
    void RunStartUpSteps();
    void FillDriveChooser();
    // Runs a command; shows what it throws in a message box.
    void RunCommand(const std::function<void()>& command);
    void SetCursors(QWidget* button, CursorShape shape);
    void SetCaption(QLabel* label, const std::string& caption);
    void ShowResult(const std::string& label7, const std::string& label8,
                    const std::string& label9) override;
    // What the survey just made passed over, in a message box; nothing when it passed over none.
    void ShowPassedOver();

    const Clock& clock_;
    char startDrive_ = 0;  // the drive chosen at start-up (upper case), 0 for none
    FormDialogs dialogs_;
    std::unique_ptr<MessageBox> ownMessages_;
    std::unique_ptr<OpenDialog> ownOpenDialog_;
    std::unique_ptr<PrintDialog> ownPrintDialog_;
    // The name print jobs take: the result log's file name after a Start, the loaded log's after
    // a past-log load.
    std::string documentName_;
    std::unique_ptr<QtProgressBar> progress_;
    std::unique_ptr<QtScrollBar> scroll_;
};

}  // namespace kirafu
