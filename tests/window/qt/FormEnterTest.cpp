// Enter on the Qt window: the focused push button is clicked by Enter and by the keypad's Enter,
// as on Windows; with the focus elsewhere Enter clicks nothing, since no button is the default.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <string_view>
#include <vector>

#include "support/FormFixture.h"
#include "support/RowName.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

struct EnterCase {
    const char* label;
    const char* focused;  // the control with the focus
    Qt::Key key;          // Return, or the keypad's Enter
    const char* clicked;  // the button clicked; nullptr: none
};

class EnterTest : public FormTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterTest, EnterClicksTheFocusedButtonOnly) {
    const EnterCase& c = GetParam();
    MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Button5->show();  // shown as after a Start, so that it can have the focus
    openDialog.answer.reset();
    printDialog.confirm = false;
    std::vector<std::pair<QPushButton*, std::unique_ptr<QSignalSpy>>> spies;
    for (QPushButton* b :
         {form->Button1, form->Button2, form->Button3, form->Button4, form->Button5})
        spies.emplace_back(b, std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
    auto* focused = form->findChild<QWidget*>(QString::fromLatin1(c.focused));
    ASSERT_TRUE(focused);
    focused->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focused);
    QTest::keyClick(focused, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    for (const auto& [button, spy] : spies) {
        const bool expected = c.clicked && button->objectName() == QString::fromLatin1(c.clicked);
        EXPECT_EQ(spy->count(), expected ? 1 : 0) << button->objectName().toStdString();
    }
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EnterTest,
    ::testing::Values(EnterCase{"StartByReturn", "Button1", Qt::Key_Return, "Button1"},
                      EnterCase{"StartByKeypadEnter", "Button1", Qt::Key_Enter, "Button1"},
                      EnterCase{"CloseByReturn", "Button2", Qt::Key_Return, "Button2"},
                      EnterCase{"UpdateByReturn", "Button3", Qt::Key_Return, "Button3"},
                      EnterCase{"UpdateByKeypadEnter", "Button3", Qt::Key_Enter, "Button3"},
                      EnterCase{"PastLogByReturn", "Button4", Qt::Key_Return, "Button4"},
                      EnterCase{"PrintByKeypadEnter", "Button5", Qt::Key_Enter, "Button5"},
                      EnterCase{"NothingOnTheCheckBox", "CheckBox1", Qt::Key_Return, nullptr},
                      EnterCase{"NothingOnTheScrollBar", "ScrollBar1", Qt::Key_Enter, nullptr},
                      EnterCase{"NothingOnTheDriveList", "DriveComboBox1", Qt::Key_Return,
                                nullptr}),
    RowName());

}  // namespace
}  // namespace kirafu::test
