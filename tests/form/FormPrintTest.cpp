// The print command over recording controls: the hourglass while the job runs, whatever becomes
// of it, and the job's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/Form1Fixture.h"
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

}  // namespace
}  // namespace kirafu::test
