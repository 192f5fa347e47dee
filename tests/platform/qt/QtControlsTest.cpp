// The Qt controls over their widgets: the drive chooser's letters and change events, a label
// sized to its text in its colour, the cursors of a button and of a window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>
#include <string>

#include "platform/NameCodec.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtConvert.h"
#include "support/RowName.h"

namespace kirafu::test {
namespace {

using test::PrintTo;  // rows show by name

struct ChooserCase {
    const char* label;
    const char* letters;  // one item a letter, in this order
    char choose;          // 0: no choice made
    char chosen;          // then the letter chosen; 0: none
    int changes;          // change events raised by the choice
};

class QtDriveChooserTest : public ::testing::TestWithParam<ChooserCase> {};

TEST_P(QtDriveChooserTest, ChoosesByLetter) {
    const ChooserCase& c = GetParam();
    QComboBox box;
    QtDriveChooser chooser(&box);
    for (const char* l = c.letters; *l; ++l)
        chooser.AddItem(std::string(1, static_cast<char>(*l + 'a' - 'A')) + Sjis(": [/ドライブ]"),
                        *l);
    QSignalSpy changes(&box, &QComboBox::currentIndexChanged);
    if (c.choose) chooser.Choose(c.choose);
    EXPECT_EQ(chooser.ChosenLetter(), c.chosen);
    EXPECT_EQ(changes.count(), c.changes);
    if (box.count() > 0) {
        EXPECT_EQ(box.itemText(0), QString::fromUtf8("t: [/ドライブ]"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, QtDriveChooserTest,
    ::testing::Values(ChooserCase{"TheFirstItemIsChosenAsItIsAdded", "TU", 0, 'T', 0},
                      ChooserCase{"AnotherLetterIsAChange", "TU", 'U', 'U', 1},
                      ChooserCase{"TheLetterChosenIsNoChange", "TU", 'T', 'T', 0},
                      ChooserCase{"AMissingLetterChangesNothing", "TU", 'X', 'T', 0},
                      ChooserCase{"AnEmptyListHasNone", "", 'T', 0, 0}),
    RowName());

TEST(QtLabel, TakesTheWidthOfItsTextInItsColour) {
    QWidget window;
    QLabel label(&window);
    label.setGeometry(10, 20, 5, 12);
    QtLabel caption(&label);
    caption.SetCaption(Sjis("総ファイル数＝12345"));
    caption.SetFontColor(0x00008000);
    EXPECT_EQ(label.text(), QString::fromUtf8("総ファイル数＝12345"));
    EXPECT_EQ(label.width(), label.sizeHint().width());
    EXPECT_GT(label.width(), 5);
    EXPECT_EQ(label.height(), 12);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 128, 0));
}

// The button's hourglass is its own, not the window's shown through it; the default takes it
// off again.
TEST(QtCursors, TheHourglassAndBack) {
    QWidget window;
    QPushButton button(&window);
    QtWindow form(&window);
    QtButton control(&button);
    form.SetCursor(CursorShape::kHourGlass);
    control.SetCursor(CursorShape::kHourGlass);
    EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(button.testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(button.cursor().shape(), Qt::WaitCursor);
    form.SetCursor(CursorShape::kDefault);
    control.SetCursor(CursorShape::kDefault);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(button.testAttribute(Qt::WA_SetCursor));
}

}  // namespace
}  // namespace kirafu::test
