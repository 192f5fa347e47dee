// The layout table as data: every control the form takes is placed once, the tab stops make one
// chain, and the window's cancel button is a button.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "form/FormLayout.h"

namespace kirafu::test {
namespace {

TEST(FormLayout, EveryControlOnceAndOneTabChain) {
    const std::set<std::string> controls = {
        "Button1", "Button2",   "Button3", "Button4",    "Button5",     "DriveComboBox1", "Label1",
        "Label2",  "Label3",    "Label4",  "Label5",     "Label6",      "Label7",         "Label8",
        "Label9",  "CheckBox1", "Image1",  "ScrollBar1", "ProgressBar1"};
    std::set<std::string> placed;
    std::set<int> tabStops;
    int stops = 0;
    for (const ControlPlace& c : FormControls()) {
        EXPECT_TRUE(placed.insert(c.name).second) << c.name << " placed twice";
        if (c.tabOrder != kNoTabStop) {
            tabStops.insert(c.tabOrder);
            ++stops;
        }
        const bool ranged = c.kind == ControlKind::kScrollBar || c.kind == ControlKind::kProgress;
        EXPECT_EQ(c.max > 0, ranged) << c.name;
    }
    EXPECT_EQ(placed, controls);
    // A tab order given twice would leave a control out of the chain.
    EXPECT_EQ(static_cast<int>(tabStops.size()), stops);
    EXPECT_EQ(*tabStops.begin(), 0);
    EXPECT_EQ(*tabStops.rbegin(), stops - 1);

    int cancelButtons = 0;
    for (const ControlPlace& c : FormControls())
        if (c.name == std::string(FormLayout().cancelButton) && c.kind == ControlKind::kButton)
            ++cancelButtons;
    EXPECT_EQ(cancelButtons, 1);
}

}  // namespace
}  // namespace kirafu::test
