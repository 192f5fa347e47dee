// The window's past-log and print commands, with the dialogs answered by the test.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QSignalSpy>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/Error.h"
#include "platform/qt/QtPrinter.h"
#include "support/FormFixture.h"
#include "support/Pdf.h"
#include "support/ResultExamples.h"
#include "support/RowName.h"
#include "tables/WorkingTables.h"

namespace kirafu::test {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;  // rows show by name

// The band of the screen's first row, where the refusal message goes.
QImage FirstRow(const QImage& screen) {
    return screen.copy(1, 10, 543, 12);
}

class PastLogTest : public FormTest {
  protected:
    // Puts a log on the drive and chooses it in the dialog.
    void Choose(const std::string& relative, const std::string& bytes) {
        drive.MakeFile(relative, bytes);
        openDialog.answer = drive.Host(relative);
    }
};

struct ChoiceCase {
    const char* label;
    const char* path;  // relative to the drive's root; "/" first: outside every drive
    bool accepted;
};

class LogChoiceTest : public PastLogTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LogChoiceTest, TheNameTestOfTheChosenPath) {
    const ChoiceCase& c = GetParam();
    MakeForm();
    const std::string host =
        c.path[0] == '/' ? fs::temp_directory_path().string() + c.path : drive.Host(c.path);
    fs::create_directories(fs::path(host).parent_path());
    { std::ofstream(host, std::ios::binary) << ExampleLogBytes(); }
    openDialog.answer = host;
    form->Button4->click();
    EXPECT_EQ(TheTables().PastLogShown, c.accepted ? 1 : 0);
    EXPECT_EQ(TheTables().ListCount, c.accepted ? 15 : 0);
    EXPECT_EQ(form->Button5->isVisibleTo(form.get()), c.accepted);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(HasInk(Screen(), 10, 22));  // the log's first line, or the refusal message
    if (c.path[0] == '/') fs::remove(host);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LogChoiceTest,
    ::testing::Values(ChoiceCase{"LogInTheDataFolder", "Kirafu/KF99013090507.log", true},
                      ChoiceCase{"Baseline", "Kirafu/zenkaidt.txt", false},
                      ChoiceCase{"UpperCaseExtension", "Kirafu/KF99013090507.LOG", false},
                      ChoiceCase{"LongerFolderName", "oldlogs/KF99013090507.log", false},
                      ChoiceCase{"OneFolderDeeper", "Kirafu/old/KF99013090507.log", false},
                      ChoiceCase{"AnySixLetterFolder", "abcdef/KF.log", true},
                      ChoiceCase{"NoFolderAtAll", "abcdefgKF.log", true},
                      ChoiceCase{"OutsideEveryDrive", "/kirafu-outside/KF99013090507.log", false}),
    RowName());

// What a past-log command must leave as it was when it loads nothing.
struct WindowState {
    bool button5;
    QString label7, label8, label9;
    int scrollMin, scrollMax, scrollPosition;
    int32_t listCount, displayLineCount, pastLogShown;
    bool operator==(const WindowState&) const = default;
};

WindowState StateOf(const QtForm1& form) {
    const WorkingTables& t = TheTables();
    return {form.Button5->isVisibleTo(&form),
            form.Label7->text(),
            form.Label8->text(),
            form.Label9->text(),
            form.ScrollBar1->minimum(),
            form.ScrollBar1->maximum(),
            form.ScrollBar1->value(),
            t.ListCount,
            t.DisplayLineCount,
            t.PastLogShown};
}

void PrintTo(const WindowState& s, std::ostream* out) {
    *out << "Button5 " << (s.button5 ? "shown" : "hidden") << ", labels \""
         << s.label7.toStdString() << "\" \"" << s.label8.toStdString() << "\" \""
         << s.label9.toStdString() << "\", scroll bar " << s.scrollMin << ".." << s.scrollMax
         << " at " << s.scrollPosition << ", ListCount " << s.listCount << ", DisplayLineCount "
         << s.displayLineCount << ", PastLogShown " << s.pastLogShown;
}

struct CancelCase {
    const char* label;
    bool afterStart;  // a Start with changes first; else a fresh window
};

class PastLogCancelTest : public PastLogTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(PastLogCancelTest, CancelChangesNothing) {
    MakeForm();
    if (GetParam().afterStart) {
        StartThenChange();
        form->Button1->click();
    }
    form->ScrollBar1->setValue(3);
    const QImage screen = Screen();
    const WindowState before = StateOf(*form);
    EXPECT_EQ(before.button5, GetParam().afterStart);
    openDialog.answer.reset();
    form->Button4->click();
    EXPECT_EQ(openDialog.shown, 1);
    EXPECT_EQ(StateOf(*form), before);
    EXPECT_EQ(Screen(), screen);
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, PastLogCancelTest,
                         ::testing::Values(CancelCase{"FreshWindow", false},
                                           CancelCase{"AfterAStart", true}),
                         RowName());

struct RefusalCase {
    const char* label;
    const char* path;  // relative to the drive's root
};

class PastLogRefusalTest : public PastLogTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refused file changes nothing but the screen's first row: the labels of the Start before,
// its lines, the scroll bar and Button5 stay.
TEST_P(PastLogRefusalTest, TheLabelsAndTheLinesStay) {
    MakeForm();
    StartThenChange();
    form->Button1->click();
    form->ScrollBar1->setValue(2);
    const WindowState before = StateOf(*form);
    ASSERT_NE(before.label7, QString());
    Choose(GetParam().path, ExampleLogBytes());
    form->Button4->click();
    EXPECT_EQ(StateOf(*form), before);
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PastLogRefusalTest,
    ::testing::Values(RefusalCase{"Baseline", "Kirafu/zenkaidt.txt"},
                      RefusalCase{"UpperCaseExtension", "Kirafu/KF99013090507.LOG"},
                      RefusalCase{"OneFolderDeeper", "Kirafu/old/KF99013090507.log"}),
    RowName());

struct ScrollCase {
    const char* label;
    int before;        // the position before the load; the range is 0 to 100
    int after;         // the position after loading the 15 lines of the example
    int changeEvents;  // redraws through the scroll bar's change event
};

class PastLogScrollTest : public PastLogTest, public ::testing::WithParamInterface<ScrollCase> {};

// Only the maximum is set: a position above it comes down (one redraw through the change
// event), one at or below it stays where it is, without that event.
TEST_P(PastLogScrollTest, OnlyAPositionAboveTheNewMaximumMoves) {
    const ScrollCase& c = GetParam();
    MakeForm();
    form->ScrollBar1->setValue(c.before);
    QSignalSpy changes(form->ScrollBar1, &QScrollBar::valueChanged);
    Choose("Kirafu/KF99013090507.log", ExampleLogBytes());
    form->Button4->click();
    EXPECT_EQ(form->ScrollBar1->minimum(), 0);
    EXPECT_EQ(form->ScrollBar1->maximum(), 15);
    EXPECT_EQ(form->ScrollBar1->value(), c.after);
    EXPECT_EQ(changes.count(), c.changeEvents);
    // The screen shows the lines from that position, as a redraw there does.
    const QImage shown = Screen();
    form->CheckBox1->click();
    form->CheckBox1->click();
    EXPECT_EQ(Screen(), shown);
}

INSTANTIATE_TEST_SUITE_P(Positions, PastLogScrollTest,
                         ::testing::Values(ScrollCase{"AboveComesDown", 40, 15, 1},
                                           ScrollCase{"AtTheMaximumStays", 15, 15, 0},
                                           ScrollCase{"BelowStays", 10, 10, 0},
                                           ScrollCase{"AtTheTopStays", 0, 0, 0}),
                         RowName());

TEST_F(PastLogTest, TheExampleLogShowsFifteenLines) {
    MakeForm();
    form->ScrollBar1->setValue(40);  // start-up range 0 to 100
    Choose("Kirafu/KF99013090507.log", ExampleLogBytes());
    form->Button4->click();
    const WorkingTables& t = TheTables();
    EXPECT_EQ(t.ListCount, 15);
    EXPECT_EQ(t.DisplayLines[0], Sjis("99/01/23 10:15:30から 99/01/30 9:05:07まで"));
    EXPECT_EQ(t.DisplayLines[13], "");
    EXPECT_EQ(t.DisplayLines[14], "");
    EXPECT_EQ(t.PastLogShown, 1);
    EXPECT_EQ(form->ScrollBar1->maximum(), 15);
    EXPECT_EQ(form->ScrollBar1->value(), 15);  // came down from 40
    EXPECT_FALSE(HasInk(Screen()));            // an empty screen from line 15 on
    EXPECT_TRUE(form->Button5->isVisibleTo(form.get()));
    EXPECT_EQ(form->Label7->text(), QString());
    EXPECT_EQ(form->Label8->text(), QString());
    EXPECT_EQ(form->Label9->text(), QStringLiteral(" "));
    form->ScrollBar1->setValue(0);
    EXPECT_TRUE(HasColor(Screen(), qRgb(128, 0, 0)));  // the lost old version
}

TEST_F(PastLogTest, TheRefusalIsDrawnOverTheLinesUntilTheNextRedraw) {
    MakeForm();
    Choose("Kirafu/KF99013090507.log", ExampleLogBytes());
    form->Button4->click();
    const QImage shown = Screen();
    openDialog.answer = drive.Host("Kirafu/zenkaidt.txt");
    form->Button4->click();
    EXPECT_NE(FirstRow(Screen()), FirstRow(shown));
    EXPECT_EQ(Screen().copy(0, 23, 545, 314), shown.copy(0, 23, 545, 314));  // nothing else
    EXPECT_EQ(TheTables().ListCount, 15);
    form->CheckBox1->click();
    form->CheckBox1->click();
    EXPECT_EQ(Screen(), shown);
}

// The refusal stands on a white band of its own row: the first line's text is gone from the
// row, so the message can be read; the message's own ink is there.
TEST_F(PastLogTest, TheRefusalIsReadableOnAWhiteBand) {
    MakeForm();
    Choose("Kirafu/KF99013090507.log", ExampleLogBytes());
    form->Button4->click();
    // Beyond where the message ends, the period header still has ink.
    const QImage beyondTheMessage = Screen().copy(180, 0, 545 - 180, 337);
    ASSERT_TRUE(HasInk(beyondTheMessage, 10, 21));
    openDialog.answer = drive.Host("Kirafu/zenkaidt.txt");
    form->Button4->click();
    const QImage refused = Screen();
    EXPECT_FALSE(HasInk(refused.copy(180, 0, 545 - 180, 337), 10, 21));
    EXPECT_TRUE(HasInk(refused.copy(0, 0, 180, 337), 10, 21));
    EXPECT_EQ(refused.pixel(0, 15), qRgb(0, 0, 0));    // the frame stays
    EXPECT_EQ(refused.pixel(544, 15), qRgb(0, 0, 0));  // on both sides
}

TEST_F(PastLogTest, TheRefusalTakesTheColourTheScreenUsedLast) {
    MakeForm();
    // 26 lines fill the screen; the last one drawn is red, so the font colour stays red.
    std::string log;
    for (int i = 0; i < 25; ++i) log += " a" + std::to_string(i) + "+\r\n";
    log += " deleted-\r\n ";
    Choose("Kirafu/KFred.log", log);
    form->Button4->click();
    EXPECT_FALSE(HasColor(FirstRow(Screen()), qRgb(255, 0, 0)));
    openDialog.answer = drive.Host("Kirafu/zenkaidt.txt");
    form->Button4->click();
    EXPECT_TRUE(HasColor(FirstRow(Screen()), qRgb(255, 0, 0)));
}

struct LogCase {
    const char* label;
    std::string bytes;
    int32_t listCount;
    QRgb colorShown;  // a colour the screen then shows; white: nothing at all
};

class LogContentTest : public PastLogTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(LogContentTest, LoadsAndShows) {
    const LogCase& c = GetParam();
    MakeForm();
    Choose("Kirafu/KFcase.log", c.bytes);
    form->Button4->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(TheTables().ListCount, c.listCount);
    if (c.colorShown == qRgb(255, 255, 255))
        EXPECT_FALSE(HasInk(Screen()));
    else
        EXPECT_TRUE(HasColor(Screen(), c.colorShown));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LogContentTest,
    ::testing::Values(LogCase{"EmptyFile", "", 0, qRgb(255, 255, 255)},
                      LogCase{"FourthLineIsTheEndMarker", "h\r\n a>\r\n b-\r\n*\r\n c\r\n ", 4,
                              qRgb(0, 0, 255)},  // "*" is shown last, in blue
                      LogCase{"ALineOfAnyLengthComesBackWhole",
                              " C:<Drive>\r\n " + std::string(400, 'x') + "-\r\n ", 3,
                              qRgb(255, 0, 0)}),
    RowName());

TEST_F(PastLogTest, AFileThatCannotBeReadEndsInAMessageBox) {
    MakeForm();
    openDialog.answer = drive.Host("Kirafu/KFmissing.log");
    form->Button4->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], Sjis("T:\\Kirafu\\KFmissing.log を開くことができません（"
                                      "ファイルまたはフォルダーがありません）。"));
    EXPECT_EQ(TheTables().PastLogShown, 0);
    EXPECT_FALSE(form->Button5->isVisibleTo(form.get()));
    // The window goes on.
    Choose("Kirafu/KF99013090507.log", ExampleLogBytes());
    form->Button4->click();
    EXPECT_EQ(TheTables().ListCount, 15);
}

TEST_F(PastLogTest, ALogLongerThanTheTableShowsItsFirstLinesAndSaysSo) {
    MakeForm();
    std::string log;
    for (int i = 0; i < 10005; ++i) log += " line" + std::to_string(i) + "\r\n";
    Choose("Kirafu/KFlong.log", log);
    form->Button4->click();
    EXPECT_EQ(TheTables().ListCount, 10000);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], Sjis("T:\\Kirafu\\KFlong.log は 10000 行を超えているため、"
                                      "最初の 10000 行だけを読み込みました。"));
    EXPECT_TRUE(HasInk(Screen()));
}

TEST_F(PastLogTest, TheReaderNeverWritesTheFile) {
    MakeForm();
    Choose("Kirafu/KF99013090507.log", ExampleLogBytes());
    fs::permissions(drive.Host("Kirafu/KF99013090507.log"), fs::perms::owner_read);
    const auto before = fs::last_write_time(drive.Host("Kirafu/KF99013090507.log"));
    form->Button4->click();
    EXPECT_EQ(TheTables().ListCount, 15);
    EXPECT_EQ(drive.ReadAll("Kirafu/KF99013090507.log"), ExampleLogBytes());
    EXPECT_EQ(fs::last_write_time(drive.Host("Kirafu/KF99013090507.log")), before);
}

// Printing: what reaches the printer comes from the printing tests; here, the command around it.
class PrintCommandTest : public FormTest {};

TEST_F(PrintCommandTest, AfterAStartThePeriodHeaderIsPrintedAndTheJobNamedAfterTheLog) {
    MakeForm();
    StartThenChange();
    form->Button1->click();
    form->Button5->click();
    ASSERT_EQ(printDialog.documentNames, (std::vector<std::string>{"KF26121190607.log"}));
    ASSERT_EQ(printDialog.printer.pages.size(), 1u);
    const auto& page = printDialog.printer.pages[0];
    EXPECT_EQ(page[6].text, TheTables().PeriodHeader);
    EXPECT_EQ(page[7].text, TheTables().DisplayLines[0]);
    EXPECT_EQ(printDialog.printer.calls.back(), "end");
}

TEST_F(PrintCommandTest, APastLogPrintsWithoutTheCurrentPeriodHeader) {
    MakeForm();
    form->Button1->click();  // a Start: PeriodHeader is that of this comparison
    drive.MakeFile("Kirafu/KF99013090507.log", ExampleLogBytes());
    openDialog.answer = drive.Host("Kirafu/KF99013090507.log");
    form->Button4->click();
    form->Button5->click();
    EXPECT_EQ(printDialog.documentNames.back(), "KF99013090507.log");
    const auto& page = printDialog.printer.pages.at(0);
    for (const auto& printed : page) EXPECT_NE(printed.text, TheTables().PeriodHeader);
    EXPECT_EQ(page[6].text, Sjis("99/01/23 10:15:30から 99/01/30 9:05:07まで"));  // line 0
}

TEST_F(PrintCommandTest, CancelPrintsNothing) {
    MakeForm();
    form->Button1->click();
    printDialog.confirm = false;
    form->Button5->click();
    EXPECT_EQ(printDialog.documentNames.size(), 1u);
    EXPECT_TRUE(printDialog.printer.calls.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrintCommandTest, APrinterErrorEndsInAMessageBoxAndTheWindowGoesOn) {
    MakeForm();
    form->Button1->click();
    printDialog.failAtTheEnd = true;
    form->Button5->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "printer on fire");
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
    printDialog.failAtTheEnd = false;
    form->Button5->click();
    EXPECT_EQ(printDialog.printer.calls.back(), "end");
}

// Printing through Qt's own printer to a PDF file, as the print dialog's "print to file" does;
// the job can be made to fail at a chosen text, as a printer that fails part way.
class PdfPrintDialog final : public PrintDialog {
  public:
    PrintChoice Execute(std::string_view documentName, int) override {
        auto printer = QtPrinterCanvas::MakePrinter(documentName);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(file));
        auto canvas = std::make_unique<QtPrinterCanvas>(std::move(printer));
        if (failAtText < 0) return {std::move(canvas), {}};
        return {std::make_unique<FailingPart>(std::move(canvas), failAtText), {}};
    }
    std::string file;     // host path of the PDF
    int failAtText = -1;  // the text (counted from 0) at which the job fails; -1: none

  private:
    class FailingPart final : public PrinterCanvas {
      public:
        FailingPart(std::unique_ptr<PrinterCanvas> real, int failAt)
            : real_(std::move(real)), left_(failAt) {}
        void BeginJob() override { real_->BeginJob(); }
        int PageHeight() const override { return real_->PageHeight(); }
        void SetFontColor(Color color) override { real_->SetFontColor(color); }
        void TextOut(int x, int y, std::string_view text) override {
            if (left_-- == 0) throw Failure("printer on fire");
            real_->TextOut(x, y, text);
        }
        void NewPage() override { real_->NewPage(); }
        void EndJob() override { real_->EndJob(); }

      private:
        std::unique_ptr<PrinterCanvas> real_;
        int left_;
    };
};

class PdfPrintTest : public FormTest {
  protected:
    void MakePdfForm() {
        form = std::make_unique<QtForm1>(clock, FormDialogs{&messages, &openDialog, &pdf});
    }
    // A past log of `lines` added files: 72 of them fill page 1.
    void LoadLog(int lines) {
        std::string log;
        for (int i = 0; i < lines; ++i) log += " f" + std::to_string(i) + "+\r\n";
        drive.MakeFile("Kirafu/KFpdf.log", log + " ");
        openDialog.answer = drive.Host("Kirafu/KFpdf.log");
        form->Button4->click();
        ASSERT_EQ(TheTables().ListCount, lines + 1);  // the last lone space is a line too
    }
    PdfPrintDialog pdf;
};

// Qt's printer cannot open a file in a folder that does not exist: a real printer error.
TEST_F(PdfPrintTest, AFileInAMissingFolderEndsInAMessageBoxAndTheWindowGoesOn) {
    MakePdfForm();
    StartThenChange();
    form->Button1->click();
    pdf.file = drive.Host("no-such-folder/print.pdf");
    form->Button5->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              Sjis("プリンター ") + pdf.file + Sjis(" で印刷を始められません。"));
    EXPECT_FALSE(fs::exists(drive.Host("no-such-folder")));
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(form->Button5->isVisibleTo(form.get()));

    pdf.file = drive.Host("print.pdf");
    form->Button5->click();
    EXPECT_EQ(messages.shown.size(), 1u);
    const std::vector<std::string> pages = PdfPages(pdf.file);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("1ページ目"), std::string::npos);
    EXPECT_NE(pages[0].find("new.txt"), std::string::npos);
}

struct FailCase {
    const char* label;
    int failAtText;    // counted from 0 over the whole job; page 2 begins at text 80
    bool earlierFile;  // a file of that name was there before
};

class PartWayTest : public PdfPrintTest, public ::testing::WithParamInterface<FailCase> {};

// A job that fails part way reaches no file: neither a PDF of the pages before the failure nor
// an earlier file emptied by it.
TEST_P(PartWayTest, AJobThatFailsPartWayLeavesNoPdf) {
    const FailCase& c = GetParam();
    MakePdfForm();
    LoadLog(100);
    pdf.file = drive.Host("print.pdf");
    if (c.earlierFile) drive.MakeFile("print.pdf", "earlier");
    pdf.failAtText = c.failAtText;
    form->Button5->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "printer on fire");
    if (c.earlierFile)
        EXPECT_TRUE(drive.ReadAll("print.pdf") == "earlier") << "the earlier file was changed";
    else
        EXPECT_FALSE(fs::exists(pdf.file));
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);

    pdf.failAtText = -1;  // the window goes on: the next job prints whole
    form->Button5->click();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(PdfPages(pdf.file).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Failures, PartWayTest,
                         ::testing::Values(FailCase{"OnPageOne", 5, false},
                                           FailCase{"OnPageTwo", 85, false},
                                           FailCase{"AnEarlierFileStaysAsItWas", 85, true}),
                         RowName());

}  // namespace
}  // namespace kirafu::test
