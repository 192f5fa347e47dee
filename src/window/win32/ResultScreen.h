// Image1: the result screen, a child window that shows a Win32Canvas at exactly its size, with no
// margin, border or scaling, painting from the kept pixels.
#pragma once

#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Canvas.h"

namespace kirafu {

// Registers the window class (kResultScreenClass) once per process.
void RegisterResultScreenClass();
// Shows `canvas` in the screen window `screen` from now on: painted from it, and repainted after
// each drawing call. The canvas must outlive the window or be detached (nullptr) first.
void ShowCanvas(HWND screen, Win32Canvas* canvas);

}  // namespace kirafu
