// Texts for Qt: control characters shown as pictures, and in a message box's text a line feed
// starts a new line.
#include <gtest/gtest.h>

#include "platform/NameCodec.h"
#include "platform/qt/QtConvert.h"

namespace kirafu {
namespace {

TEST(QtConvert, AMessageKeepsItsLinesAndShowsOtherControlsAsPictures) {
    const std::string text = Sjis("一行目") + "\n" + Sjis("二行目") + "\x1b\r";
    EXPECT_EQ(ToQLines(text), QString::fromUtf8("一行目\n二行目␛␍"));
    EXPECT_EQ(ToQString(text), QString::fromUtf8("一行目␊二行目␛␍"));
    EXPECT_EQ(ToQLines("\n"), QStringLiteral("\n"));
}

}  // namespace
}  // namespace kirafu
