// The Qt printer to a PDF file through QPrinter's own PDF output, read back with poppler's
// tools: the pages of the print job as text on the right pages in the right order, each text's
// top at its slot, the colours of the marks.
#include <gtest/gtest.h>

#include <QPrinter>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/NameCodec.h"
#include "platform/qt/QtPrinter.h"
#include "present/Printing.h"
#include "support/Pdf.h"
#include "support/Pixels.h"
#include "support/ResultExamples.h"
#include "support/TempDrive.h"

namespace kirafu::test {
namespace {

class QtPrinterTest : public TablesTest {
  protected:
    // The example's tree and then added files, 82 lines: 71 on page 1, 11 on page 2.
    void SetUp() override {
        TablesTest::SetUp();
        BuildAfterSurvey(std::vector<std::string>(kExampleEntries.begin(), kExampleEntries.end()));
        WorkingTables& t = TheTables();
        for (int i = 0; i < 70; ++i)
            t.DisplayLines[static_cast<size_t>(t.ListCount++)] =
                "extra" + std::to_string(100 + i) + "+";
        t.DisplayLineCount = t.ListCount;
        t.PeriodHeader = Sjis(kExampleHeader);
        t.PastLogShown = 0;
    }

    // Prints to a PDF; the printable area's top and the slot height in points.
    void Print(bool hideLost) {
        auto printer = QtPrinterCanvas::MakePrinter("KF99013090507.log");
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf));
        const double toPoints = 72.0 / printer->resolution();
        paintTop = printer->pageLayout().paintRectPoints().top();
        slot = (printer->height() / 80) * toPoints;
        QtPrinterCanvas canvas(std::move(printer));
        PrintDisplayLines(canvas, hideLost);
        firstSlotTop = 30 * toPoints;
    }

    TempDrive folder;
    std::string pdf = folder.Host("print.pdf");
    double paintTop = 0, slot = 0, firstSlotTop = 0;
};

// Finds each text in turn, each after the one before.
void ExpectInOrder(const std::string& page, const std::vector<std::string>& texts) {
    size_t at = 0;
    for (const std::string& text : texts) {
        size_t found = page.find(text, at);
        EXPECT_NE(found, std::string::npos) << "\"" << text << "\" missing or out of order";
        if (found != std::string::npos) at = found + text.size();
    }
}

TEST_F(QtPrinterTest, PagesOfTextInTheirSlots) {
    Print(false);
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    ExpectInOrder(pages[0], {"1ページ目", "黒(+)＝増えたファイル", "赤(-)＝削除されたファイル",
                             "青(*)＝上書きされた新ファイル", "茶(!)＝上書きにより失われたファイル",
                             "緑(>)＝フォルダー", std::string(kExampleHeader), "C:<Drive>",
                             "AUTOEXEC.BAT", "z.tmp", "extra100+", "extra158+"});
    EXPECT_EQ(pages[0].find("extra159+"), std::string::npos);
    ExpectInOrder(pages[1], {"2ページ目", "extra159+", "extra169+"});

    // The top of each text lies at its slot: the page header in slot 0, the first legend line
    // in slot 2, the period header in slot 8.
    auto topOf = [&](int page, const std::string& start) {
        for (const PdfWord& w : PdfWords(pdf))
            if (w.page == page && w.text.rfind(start, 0) == 0) return w.top;
        ADD_FAILURE() << start << " not found";
        return 0.0;
    };
    const double top = paintTop + firstSlotTop;
    EXPECT_NEAR(topOf(1, "1ページ目"), top, 1.5);
    EXPECT_NEAR(topOf(1, "黒(+)"), top + 2 * slot, 1.5);
    EXPECT_NEAR(topOf(1, "99/01/23"), top + 8 * slot, 1.5);
    EXPECT_NEAR(topOf(2, "2ページ目"), top, 1.5);
    EXPECT_NEAR(topOf(2, "extra159+"), top + 2 * slot, 1.5);
}

TEST_F(QtPrinterTest, LinesInTheColoursOfTheirMarks) {
    Print(false);
    const QImage page = PdfPageImage(pdf, 1, 150);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(HasColor(page, qRgb(255, 0, 0)));  // deleted
    EXPECT_TRUE(HasColor(page, qRgb(0, 0, 255)));  // new version
    EXPECT_TRUE(HasColor(page, qRgb(128, 0, 0)));  // lost old version
    EXPECT_TRUE(HasColor(page, qRgb(0, 128, 0)));  // headings
}

TEST_F(QtPrinterTest, HidingTheLostFilesLeavesOutTheirLinesAndLegend) {
    Print(true);
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].find("茶(!)"), std::string::npos);
    EXPECT_EQ(pages[0].find("16:45:10!"), std::string::npos);
    EXPECT_FALSE(HasColor(PdfPageImage(pdf, 1, 150), qRgb(128, 0, 0)));
}

}  // namespace
}  // namespace kirafu::test
