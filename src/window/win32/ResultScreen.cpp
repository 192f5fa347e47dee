/*
 * Provides the Win32 result screen's window class and procedure. ShowCanvas stores the canvas
 * pointer in the window's user data and ties the canvas's changes to invalidation. ScreenProc then
 * copies from the canvas's DC when asked to paint or print, and paints white while no canvas is
 * set. The class must be registered before MakeFormChildren creates the screen.
 */
#include "window/win32/ResultScreen.h"

#include "window/win32/FormChildren.h"

namespace kirafu {

const wchar_t kResultScreenClass[] = L"KirafuResultScreen";

namespace {

LRESULT CALLBACK ScreenProc(HWND screen, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* canvas = reinterpret_cast<Win32Canvas*>(GetWindowLongPtrW(screen, GWLP_USERDATA));
    switch (message) {
        case WM_ERASEBKGND:
            return 1;           // the paint covers it all
        case WM_PRINTCLIENT: {  // a copy of the screen asked for (PrintWindow, a test)
            RECT r;
            GetClientRect(screen, &r);
            if (canvas)
                BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, r.right, r.bottom, canvas->Dc(), 0, 0,
                       SRCCOPY);
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(screen, &paint);
            const RECT& r = paint.rcPaint;
            if (canvas) {
                // Only the invalid rectangle is copied, taken from the same place in the canvas.
                BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, canvas->Dc(), r.left,
                       r.top, SRCCOPY);
            } else {
                FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            }
            EndPaint(screen, &paint);
            return 0;
        }
        default:
            return DefWindowProcW(screen, message, wParam, lParam);
    }
}

}  // namespace

void RegisterResultScreenClass() {
    // The function-local static makes the class register once per process, however often this is
    // called.
    static const ATOM atom = [] {
        WNDCLASSEXW wc;
        ZeroMemory(&wc, sizeof wc);
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ScreenProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kResultScreenClass;
        return RegisterClassExW(&wc);
    }();
    (void)atom;
}

void ShowCanvas(HWND screen, Win32Canvas* canvas) {
    SetWindowLongPtrW(screen, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(canvas));
    // A null canvas clears the stored pointer, after which the screen paints white.
    if (canvas) canvas->OnChange([screen] { InvalidateRect(screen, nullptr, FALSE); });
    InvalidateRect(screen, nullptr, FALSE);
}

}  // namespace kirafu
