// The print command over recording controls: the hourglass while the job runs, whatever becomes
// of it, the job's name, and the pages the dialog offers and the user chooses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/Form1Fixture.h"
#include "platform/NameCodec.h"
#include "support/RowName.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

struct JobCase {
    const char* label;
    bool fails;  // the printer fails as the job is handed on
};

class PrintJobTest : public Form1Test, public ::testing::WithParamInterface<JobCase> {};

// The hourglass on the window and on Button5 once the dialog is confirmed, off again when the
// job is handed on or has failed.
TEST_P(PrintJobTest, TheHourglassIsOnWhileTheJobRuns) {
    const JobCase& c = GetParam();
    MakeForm();
    form->Button1Click();
    printDialog1.failAtTheEnd = c.fails;
    log.clear();
    form->Button5Click();
    EXPECT_EQ(log, (ControlLog{"Form cursor hourglass", "Button5 cursor hourglass",
                               "Form cursor default", "Button5 cursor default"}));
    EXPECT_EQ(printDialog1.documentNames, std::vector<std::string>{"KF26121190507.log"});
    EXPECT_EQ(printDialog1.printer.calls.front(), "begin");
    EXPECT_EQ(messages.shown,
              c.fails ? std::vector<std::string>{"printer on fire"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Jobs, PrintJobTest,
                         ::testing::Values(JobCase{"HandedOn", false},
                                           JobCase{"PrinterFails", true}),
                         RowName());

TEST_F(Form1Test, ACancelledPrintDialogTouchesNoCursor) {
    MakeForm();
    form->Button1Click();
    printDialog1.confirm = false;
    log.clear();
    form->Button5Click();
    EXPECT_EQ(log, ControlLog{});
    EXPECT_TRUE(printDialog1.printer.calls.empty());
    EXPECT_TRUE(messages.shown.empty());
}

struct PageChoiceCase {
    const char* label;
    std::vector<PageRange> chosen;  // as the dialog hands them back; none: the whole job
    std::vector<int> printed;       // the page numbers printed, in order; none: no job at all
};

class PageChoiceTest : public Form1Test, public ::testing::WithParamInterface<PageChoiceCase> {
  protected:
    // A past log of 539 added files and its last lone space: 72 display lines on page 1 and 78
    // on each of pages 2 to 7.
    void LoadSevenPages() {
        std::string lines;
        for (int i = 0; i < kLines - 1; ++i) lines += " f" + std::to_string(i) + "+\r\n";
        drive.MakeFile("Kirafu/KFpages.log", lines + " ");
        openDialog1.answer = drive.Host("Kirafu/KFpages.log");
        form->Button4Click();
    }
    // The first display line page n (from 2) prints.
    static std::string FirstLineOf(int page) {
        return "f" + std::to_string(72 + 78 * (page - 2)) + "+";
    }
    static constexpr int kLines = 72 + 78 * 6;
};

// The dialog is offered the job's page count; the pages chosen print as they are in the whole
// job, each with its own number and its own lines, and only those.
TEST_P(PageChoiceTest, ThePagesChosenPrintWithTheirOwnNumbersAndLines) {
    const PageChoiceCase& c = GetParam();
    MakeForm();
    LoadSevenPages();
    printDialog1.pages = c.chosen;
    form->Button5Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(printDialog1.pageCounts, std::vector<int>{7});
    const RecordingPrinter& printer = printDialog1.printer;
    if (c.printed.empty()) {
        EXPECT_TRUE(printer.calls.empty());
        return;
    }
    std::vector<std::string> calls{"begin"};
    for (size_t i = 1; i < c.printed.size(); ++i) calls.push_back("page");
    calls.push_back("end");
    EXPECT_EQ(printer.calls, calls);
    ASSERT_EQ(printer.pages.size(), c.printed.size());
    for (size_t i = 0; i < c.printed.size(); ++i) {
        const int page = c.printed[i];
        const auto& texts = printer.pages[i];
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, std::to_string(page) + Sjis("ページ目"));
        EXPECT_EQ(texts[1].text, page == 1 ? Sjis("  黒(+)＝増えたファイル") : FirstLineOf(page));
        EXPECT_EQ(texts[1].y, 30 + 2 * 100) << "slot 2 on every page";
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, PageChoiceTest,
                         ::testing::Values(PageChoiceCase{"Whole", {}, {1, 2, 3, 4, 5, 6, 7}},
                                           PageChoiceCase{"ARange", {{5, 7}}, {5, 6, 7}},
                                           PageChoiceCase{"ARangePastTheEnd", {{6, 9}}, {6, 7}},
                                           PageChoiceCase{"ASinglePage", {{3, 3}}, {3}},
                                           PageChoiceCase{"TheFirstPageAlone", {{1, 1}}, {1}},
                                           PageChoiceCase{
                                               "SeveralRanges", {{1, 1}, {4, 5}}, {1, 4, 5}},
                                           PageChoiceCase{"OnlyPagesThatDoNotExist", {{8, 9}}, {}}),
                         RowName());

// The page count offered follows what prints: the lost old versions hidden take no slot.
TEST_F(Form1Test, ThePageCountOfferedLeavesOutHiddenLines) {
    MakeForm();
    std::string lines;
    for (int i = 0; i < 100; ++i)
        lines += std::string(" f") + std::to_string(i) + (i < 50 ? "+" : "!") + "\r\n";
    drive.MakeFile("Kirafu/KFhidden.log", lines + " ");
    openDialog1.answer = drive.Host("Kirafu/KFhidden.log");
    form->Button4Click();
    form->Button5Click();
    checkBox1.checked = true;
    form->Button5Click();
    EXPECT_EQ(printDialog1.pageCounts, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace kirafu::test
