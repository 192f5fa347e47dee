#include "form/Form1.h"

#include <cctype>

#include "platform/DriveTable.h"
#include "platform/FileSystem.h"
#include "platform/Folders.h"
#include "platform/HostPaths.h"
#include "platform/NameCodec.h"
#include "present/MarkColor.h"
#include "present/ResultScreen.h"
#include "tables/WorkingTables.h"

namespace kirafu {

TForm1::TForm1(const Clock& clock, const Form1Controls& controls)
    : Form1Controls(controls), clock_(clock) {
    startDrive_ = StartUpDrive();
    FillDriveChooser();
    RunStartUpSteps();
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

namespace {

// A host folder as the list shows it: each part as HostNameToText gives it, the separators
// between them kept as they are ("C:\data", not "C:%5Cdata": a separator is no byte of a name).
std::string HostFolderText(std::string_view folder) {
    std::string text;
    size_t start = 0;
    for (size_t i = 0; i <= folder.size(); ++i) {
        if (i < folder.size() && !IsHostSeparator(folder[i])) continue;
        text += HostNameToText(folder.substr(start, i - start));
        if (i < folder.size()) text += folder[i];
        start = i + 1;
    }
    return text;
}

}  // namespace

// The drive table, one item a drive: the letter in lower case and its host folder, as in
// "c: [/media/usb]" or "c: [C:\]", the item's letter in upper case; the start-up drive is
// chosen.
void TForm1::FillDriveChooser() {
    for (const Drive& d : TheDrives().drives()) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(d.letter)));
        std::string item(1, lower);
        item += ": [";
        item += HostFolderText(d.root);
        item += "]";
        DriveComboBox1.AddItem(item, d.letter);
    }
    DriveComboBox1.Choose(startDrive_);
}

void TForm1::RunStartUpSteps() {
    Button5.Hide();
    struct Legend {
        Label& label;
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
        l.label.SetFontColor(l.color);
        l.label.SetCaption(Sjis(l.caption));
    }
    Label5.SetCaption(Sjis("上書き前のファイルは検出しない"));
    Label7.SetCaption("");
    Label8.SetCaption("");
    Label9.SetCaption(" ");

    WorkingTables& t = TheTables();
    const LocalMoment now = clock_.Now();
    t.SurveyDate = DateText(now);
    t.SurveyTime = TimeText(now);
    t.DriveLetter = startDrive_ == 0 ? Text() : Text(1, startDrive_);
    ClearResultScreen(Image1);
}

}  // namespace kirafu
