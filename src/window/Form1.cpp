#include "window/Form1.h"

#include <QKeySequence>
#include <QShortcut>
#include <cctype>
#include <type_traits>

#include "platform/DriveTable.h"
#include "platform/Folders.h"
#include "platform/NameCodec.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtPrinter.h"
#include "present/MarkColor.h"
#include "present/ResultScreen.h"
#include "tables/WorkingTables.h"
#include "window/FormIcon.h"
#include "window/FormLayout.h"

namespace kirafu {

TForm1::TForm1(const Clock& clock, const FormDialogs& dialogs) : clock_(clock), dialogs_(dialogs) {
    if (!dialogs_.messages) {
        ownMessages_ = std::make_unique<QtMessageBox>(this);
        dialogs_.messages = ownMessages_.get();
    }
    if (!dialogs_.openDialog) {
        ownOpenDialog_ = std::make_unique<QtOpenDialog>(this);
        dialogs_.openDialog = ownOpenDialog_.get();
    }
    if (!dialogs_.printDialog) {
        ownPrintDialog_ = std::make_unique<QtPrintDialog>(this);
        dialogs_.printDialog = ownPrintDialog_.get();
    }

    const FormGeometry& form = FormLayout();
    setWindowTitle(ToQString(form.caption));
    setWindowIcon(FormIcon());
    resize(form.clientWidth, form.clientHeight);
    move(form.left, form.top);

    MakeControls(this, new ResultScreenWidget(this));
    FindControls();
    progress_ = std::make_unique<QtProgressBar>(ProgressBar1);
    scroll_ = std::make_unique<QtScrollBar>(ScrollBar1);
    ProgressBar1->setRange(0, 1000);
    ProgressBar1->setValue(0);
    ScrollBar1->setRange(0, 100);
    ScrollBar1->setValue(0);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(5);
    startDrive_ = StartUpDrive();
    FillDriveChooser();
    ConnectEvents();
    RunStartUpSteps();
    Button1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::FindControls() {
    auto find = [this](auto*& control, const char* name) {
        control =
            findChild<std::remove_reference_t<decltype(*control)>*>(QString::fromLatin1(name));
        Q_ASSERT(control);
    };
    find(Button1, "Button1");
    find(Button2, "Button2");
    find(Button3, "Button3");
    find(Button4, "Button4");
    find(Button5, "Button5");
    find(DriveComboBox1, "DriveComboBox1");
    find(Label1, "Label1");
    find(Label2, "Label2");
    find(Label3, "Label3");
    find(Label4, "Label4");
    find(Label5, "Label5");
    find(Label6, "Label6");
    find(Label7, "Label7");
    find(Label8, "Label8");
    find(Label9, "Label9");
    find(CheckBox1, "CheckBox1");
    find(ScrollBar1, "ScrollBar1");
    find(Image1, "Image1");
    find(ProgressBar1, "ProgressBar1");
}

void TForm1::ConnectEvents() {
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(DriveComboBox1, &QComboBox::currentIndexChanged, this,
            [this] { DriveComboBox1Change(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    // Button2 is the window's cancel button: Esc clicks it, whichever control has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, Button2, &QPushButton::click);
}

// The drive the window starts on: the current folder's, or the table's first when the current
// folder lies on none, so that the drive the list shows is the drive Start surveys. The current
// folder is read only here; the window then leaves it, so that it keeps no drive in use.
char TForm1::StartUpDrive() {
    const std::string here = CurrentFolder();
    LeaveCurrentFolder();
    if (!here.empty()) return here[0];
    const auto& drives = TheDrives().drives();
    return drives.empty() ? '\0' : drives.front().letter;
}

// The drive table, one item a drive: the letter in lower case and its host folder, as in
// "c: [/media/usb]", the item's value the letter in upper case; the start-up drive is chosen.
// Filled before the change event is connected, so choosing it is no drive choice.
void TForm1::FillDriveChooser() {
    for (const Drive& d : TheDrives().drives()) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(d.letter)));
        std::string item(1, lower);
        item += ": [";
        item += HostNameToText(d.root);
        item += "]";
        DriveComboBox1->addItem(ToQString(item), QChar::fromLatin1(d.letter));
        if (d.letter == startDrive_) DriveComboBox1->setCurrentIndex(DriveComboBox1->count() - 1);
    }
}

void TForm1::RunStartUpSteps() {
    Button5->hide();
    struct Legend {
        QLabel* label;
        Color color;
        const char* caption;  // UTF-8 in the source, Shift-JIS on the window
    };
    const Legend legends[] = {
        {Label1, kGreen, "緑＝フォルダー"},
        {Label3, kRed, "赤＝削除されたファイル"},
        {Label4, kBlue, "青＝上書きされた新ファイル"},
        {Label6, kMaroon, "茶＝上書きにより失われたファイル"},
        {Label2, kBlack, "黒＝増えたファイル"},
    };
    for (const Legend& l : legends) {
        QPalette palette = l.label->palette();
        palette.setColor(QPalette::WindowText, ToQColor(l.color));
        l.label->setPalette(palette);
        SetCaption(l.label, Sjis(l.caption));
    }
    SetCaption(Label5, Sjis("上書き前のファイルは検出しない"));
    SetCaption(Label7, "");
    SetCaption(Label8, "");
    SetCaption(Label9, " ");

    WorkingTables& t = TheTables();
    const LocalMoment now = clock_.Now();
    t.SurveyDate = DateText(now);
    t.SurveyTime = TimeText(now);
    t.DriveLetter = startDrive_ == 0 ? Text() : Text(1, startDrive_);
    ClearResultScreen(Screen());
}

void TForm1::SetCaption(QLabel* label, const std::string& caption) {
    label->setText(ToQString(caption));
    label->resize(label->sizeHint().width(), label->height());
}

}  // namespace kirafu
