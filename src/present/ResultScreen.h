// The result screen: the display lines drawn 26 at a time on the window's 545 x 337 bitmap,
// from the scroll bar's position on, each in the colour of its change mark.
//
// ClearResultScreen fills the canvas white with a one-pixel black frame. DrawResultScreen
// clears, then draws DisplayLines[top], [top+1], ... at x = 10, y = 10 + 12 * row, passing over
// hidden lines ("!" while lost files are hidden) without using a row, until 26 rows are drawn
// or the lines run out. It reads no slot at or past DisplayLinesInUse() (the lines written, cut
// to ListCount after an Update, and to the table). When fewer than 26 lines were drawn the font
// colour is left black, otherwise at the last line's colour, so that a message drawn afterwards
// without a colour of its own takes it.
#pragma once

#include "platform/Controls.h"

namespace kirafu {

constexpr int kScreenWidth = 545;
constexpr int kScreenHeight = 337;
constexpr int kScreenRows = 26;
constexpr int kScreenLeft = 10;
constexpr int kScreenTop = 10;
constexpr int kScreenRowPitch = 12;

void ClearResultScreen(Canvas& screen);
// top: the scroll bar's position; hideLost: the check box is checked.
void DrawResultScreen(Canvas& screen, int top, bool hideLost);
// A message over the screen as it is (the past log's refusal): drawn at (10, 10) on a white band
// of one row's height across the screen inside its frame, so that it is not mixed with the first
// line's text; the rows below keep their lines. In the font colour the screen used last.
void DrawScreenMessage(Canvas& screen, std::string_view message);

}  // namespace kirafu
