// <windows.h>, with the common controls (<commctrl.h>) and dialogs (<commdlg.h>) that need it
// included after it, for the window's files, without the macros that would rename the program's own
// names: the API's TextOut and MessageBox are macros for TextOutW and MessageBoxW (or their A
// versions), and would turn Canvas::TextOut and class MessageBox into other names in every file
// that includes this one. These files call the W functions by their own names. NOMINMAX keeps
// std::min and std::max usable. The targets that build these files define UNICODE, so that the
// API's resource names (IDC_WAIT, ...) are wide.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After <windows.h>, which they need.
#include <commctrl.h>
#include <commdlg.h>
#undef TextOut
#undef MessageBox
