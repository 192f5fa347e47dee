// Printing the display lines: 80 line slots a page, a numbered header on every page, the colour
// legend on page 1 and, after a Start, the period header; then every display line that is not
// hidden, in the colour of its mark.
//
// Slot n of a page is printed at x = 30, y = 30 + n * h, h = the printable height div 80. Each
// page begins with "Nページ目" in slot 0 and leaves slot 1 blank. Page 1 then holds the legend
// from slot 2 (the maroon line left out while lost files are hidden, one blank slot after the
// green line) and PeriodHeader when PastLogShown is 0. A new page is started only when one
// more line is about to be considered and the page is full; the full-page test comes before the
// hidden-line test, so a page may hold only its header. No slot at or past DisplayLinesInUse()
// is read, so after an Update only the earlier result is printed.
#pragma once

#include <vector>

#include "platform/Controls.h"

namespace kirafu {

constexpr int kPrintSlots = 80;
constexpr int kPrintLeft = 30;
constexpr int kPrintTop = 30;

// The number of pages the display lines on hand take when printed (at least 1).
int PrintedPageCount(bool hideLost);

// Prints on a printer whose job the caller has in hand (between the dialog and the end of the
// job: the job is begun and ended here). Only the pages chosen are printed (none given: all),
// each as it is in the whole job, with its own number and lines; the job begins with the first
// page chosen. When none of the pages chosen exists, no job is begun and false is returned.
bool PrintDisplayLines(PrinterCanvas& printer, bool hideLost,
                       const std::vector<PageRange>& chosen = {});

}  // namespace kirafu
