// The Qt shell of TForm1 (form/Form1.h): the window whose widgets are made from the layout
// table and keep the layout's names, handed to the form's logic as abstract controls, their
// events forwarded to the form's handlers. It holds no step of a command.
//
// Construction: the dialogs; the window's caption, icon, size and place from the layout; the
// widgets; TForm1 over them, which runs the start-up steps; then the widgets' events forwarded
// (the buttons' clicks, the drive list's, the scroll bar's and the check box's changes), Esc made
// to click the layout's cancel button, and the first tab stop focused. The working tables must
// exist and the drive table be loaded.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "form/Form1.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/qt/QtControls.h"
#include "window/qt/ResultScreenWidget.h"

namespace kirafu {

// The window's dialogs; each one left out is Qt's own over the window.
struct FormDialogs {
    MessageBox* messages = nullptr;      // the errors and notices of the commands
    OpenDialog* openDialog = nullptr;    // OpenDialog1
    PrintDialog* printDialog = nullptr;  // PrintDialog1
};

class QtForm1 final : public QWidget {
  public:
    explicit QtForm1(const Clock& clock, const FormDialogs& dialogs = {});
    ~QtForm1() override;

    // The widgets, by their layout names.
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5;
    QComboBox* DriveComboBox1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    QCheckBox* CheckBox1;
    QScrollBar* ScrollBar1;
    ResultScreenWidget* Image1;
    QProgressBar* ProgressBar1;

    QtProgressBar& Progress();

  protected:
    // The keys and the wheel that no control took (the focused control's own keys stay its
    // own): they move the result screen through the form.
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  public:
    // TForm1::ShowNotices, once the window shows.
    void ShowNotices(const std::vector<std::string>& lines);

  private:
    struct Controls;

    void FindWidgets();
    void MakeDialogs(const FormDialogs& given);
    void ForwardEvents();
    // A key of the result screen handed to the form: true when it is one.
    bool ScreenKey(const QKeyEvent& event);

    FormDialogs dialogs_;
    std::unique_ptr<MessageBox> ownMessages_;
    std::unique_ptr<OpenDialog> ownOpenDialog_;
    std::unique_ptr<PrintDialog> ownPrintDialog_;
    std::unique_ptr<Controls> controls_;
    std::unique_ptr<TForm1> form1_;
};

}  // namespace kirafu
