/*
 * Paints the result screen: DrawResultScreen clears it white and draws the visible display lines
 * from the scroll position in their mark colours; DrawScreenMessage overwrites only the first
 * row's band.
 */
#include "present/ResultScreen.h"

#include <algorithm>

#include "present/DisplayLines.h"
#include "present/MarkColor.h"
#include "tables/WorkingTables.h"

namespace kirafu {

void ClearResultScreen(Canvas& screen) {
    screen.SetBrushColor(0x00FFFFFF);
    screen.Rectangle(0, 0, screen.Width(), screen.Height());
}

void DrawResultScreen(Canvas& screen, int top, bool hideLost) {
    const WorkingTables& t = TheTables();
    ClearResultScreen(screen);
    const int32_t end = DisplayLinesInUse();
    int row = 0;
    for (int32_t i = std::max(top, 0); row < kScreenRows && i < end; ++i) {
        const Text& line = t.DisplayLines[static_cast<size_t>(i)];
        if (IsHiddenLine(line, hideLost)) continue;
        screen.SetFontColor(MarkColor(line));
        screen.TextOut(kScreenLeft, kScreenTop + kScreenRowPitch * row, line);
        ++row;
    }
    // A full screen keeps the last line's colour for a later DrawScreenMessage.
    if (row < kScreenRows) screen.SetFontColor(kBlack);
}

void DrawScreenMessage(Canvas& screen, std::string_view message) {
    screen.SetBrushColor(0x00FFFFFF);
    // The band is one 12-pixel row, from y 10 to 22, inside the outermost pixel columns.
    screen.FillRectangle(1, kScreenTop, screen.Width() - 1, kScreenTop + kScreenRowPitch);
    screen.TextOut(kScreenLeft, kScreenTop, message);
}

}  // namespace kirafu
