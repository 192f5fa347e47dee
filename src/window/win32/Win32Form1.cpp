/*
 * Builds the form's main window and connects its child windows to TForm1, the form's logic. The
 * constructor registers the window classes, creates the window and its children from the layout,
 * wraps the children as abstract controls, and builds TForm1 over them last; until then form1_ is
 * null, and every handler that needs it does nothing. The message loop sends each message to
 * ScreenMessage (result-screen keys and wheel), then to IsDialogMessageW. IsDialogMessageW turns
 * Enter and Esc into WM_COMMAND, and Command maps a control id back to its layout entry and to a
 * click handler. WindowProc finds the instance through GWLP_USERDATA and forwards to Handle.
 */
#include "window/win32/Win32Form1.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "form/Form1.h"
#include "form/FormLayout.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32Font.h"
#include "platform/win32/Win32Text.h"
#include "window/win32/FormChildren.h"
#include "window/win32/Resources.h"
#include "window/win32/ResultScreen.h"

namespace kirafu {
namespace {

constexpr wchar_t kFormClass[] = L"KirafuForm1";
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

// Linear search of the layout table; a name it lacks throws at once, so a misspelled name fails
// while the form is being built rather than later.
const ControlPlace& PlaceOf(std::string_view name) {
    for (const ControlPlace& c : FormControls())
        if (name == c.name) return c;
    throw std::logic_error("the layout has no control " + std::string(name));
}

// The handlers a click reaches, by the control clicked.
struct ClickHandler {
    const char* control;
    void (TForm1::*handler)();
};
// Click looks up the clicked control's name here; a button or check box not listed is ignored.
constexpr ClickHandler kClickHandlers[] = {
    {"Button1", &TForm1::Button1Click}, {"Button2", &TForm1::Button2Click},
    {"Button3", &TForm1::Button3Click}, {"Button4", &TForm1::Button4Click},
    {"Button5", &TForm1::Button5Click}, {"CheckBox1", &TForm1::CheckBox1Click},
};

// The keys that move the result screen.
std::optional<TForm1::Key> ScreenKeyOf(WPARAM virtualKey) {
    // Any other key returns nullopt, so the message goes on to the dialog keys and the control.
    switch (virtualKey) {
        case VK_UP:
            return TForm1::Key::kUp;
        case VK_DOWN:
            return TForm1::Key::kDown;
        case VK_PRIOR:
            return TForm1::Key::kPageUp;
        case VK_NEXT:
            return TForm1::Key::kPageDown;
        case VK_HOME:
            return TForm1::Key::kHome;
        case VK_END:
            return TForm1::Key::kEnd;
        default:
            return std::nullopt;
    }
}

// The size comes from a pair of system metrics: SM_CXICON/SM_CYICON for the large icon and
// SM_CXSMICON/SM_CYSMICON for the small one.
HICON LoadFormIcon(int metricX, int metricY) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(KIRAFU_ICON),
                                         IMAGE_ICON, GetSystemMetrics(metricX),
                                         GetSystemMetrics(metricY), LR_DEFAULTCOLOR));
}

void RegisterFormClass(WNDPROC procedure) {
    // A function-local static runs the lambda on the first call only; later calls register
    // nothing, whatever procedure they pass.
    static const ATOM atom = [procedure] {
        WNDCLASSEXW wc;
        ZeroMemory(&wc, sizeof wc);
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = procedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hIcon = LoadFormIcon(SM_CXICON, SM_CYICON);
        wc.hIconSm = LoadFormIcon(SM_CXSMICON, SM_CYSMICON);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A system colour brush is given as its colour index plus one, as window classes require.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        wc.lpszClassName = kFormClass;
        return RegisterClassExW(&wc);
    }();
    (void)atom;
}

}  // namespace

// The abstract controls over the child windows, as the form's logic sees them.
struct Win32Form1::Controls {
    // Members are initialised in declaration order, so children (declared first) is filled before
    // the Get calls in the later initialisers use it. A name that was not created gives a null
    // handle.
    Controls(HWND form, FormChildren made)
        : children(std::move(made)),
          window(form),
          button1(Get("Button1")),
          button2(Get("Button2")),
          button3(Get("Button3")),
          button4(Get("Button4")),
          button5(Get("Button5")),
          driveComboBox1(Get("DriveComboBox1")),
          label1(Get("Label1")),
          label2(Get("Label2")),
          label3(Get("Label3")),
          label4(Get("Label4")),
          label5(Get("Label5")),
          label6(Get("Label6")),
          label7(Get("Label7")),
          label8(Get("Label8")),
          label9(Get("Label9")),
          checkBox1(Get("CheckBox1")),
          scrollBar1(Get("ScrollBar1"), PlaceOf("ScrollBar1").smallStep,
                     PlaceOf("ScrollBar1").largeStep),
          progressBar1(Get("ProgressBar1")) {}

    HWND Get(std::string_view name) const {
        const auto found = children.byName.find(name);
        return found == children.byName.end() ? nullptr : found->second;
    }
    // Returns null for a static window that is none of the nine labels; WM_CTLCOLORSTATIC then
    // falls through to the default colours.
    const Win32Label* LabelOf(HWND w) const {
        for (const Win32Label* l :
             {&label1, &label2, &label3, &label4, &label5, &label6, &label7, &label8, &label9})
            if (l->handle() == w) return l;
        return nullptr;
    }

    FormChildren children;
    Win32Window window;
    Win32Button button1, button2, button3, button4, button5;
    Win32DriveChooser driveComboBox1;
    Win32Label label1, label2, label3, label4, label5, label6, label7, label8, label9;
    Win32CheckBox checkBox1;
    Win32ScrollBar scrollBar1;
    Win32ProgressBar progressBar1;
};

// Order matters: the progress-bar class must be initialised before the children are created. The
// dialogs need the window as owner, and TForm1 needs every control, the canvas and the dialogs.
Win32Form1::Win32Form1(const Clock& clock, const Win32FormDialogs& dialogs) {
    INITCOMMONCONTROLSEX common;
    ZeroMemory(&common, sizeof common);
    common.dwSize = sizeof common;
    common.dwICC = ICC_PROGRESS_CLASS;
    InitCommonControlsEx(&common);
    RegisterFormClass(WindowProc);
    RegisterResultScreenClass();

    const FormGeometry& form = FormLayout();
    RECT outer;
    SetRect(&outer, 0, 0, form.clientWidth, form.clientHeight);
    // Turns the layout's client size into the outer window size by adding the frame and caption
    // for this style; no menu is counted.
    AdjustWindowRectEx(&outer, kFormStyle, FALSE, kFormExStyle);
    const std::wstring caption = ToWide(form.caption);
    // The return value is unused: WindowProc stores the handle in window_ during WM_NCCREATE,
    // because `this` is passed as the creation parameter.
    CreateWindowExW(kFormExStyle, kFormClass, caption.c_str(), kFormStyle, form.left, form.top,
                    outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!window_) throw std::runtime_error("the window cannot be made");

    FormChildren children = MakeFormChildren(window_);
    // Taken before children is moved into Controls; at throws if the layout made no Image1.
    const HWND image = children.byName.at("Image1");
    lastFocus_ = children.firstTabStop;
    // The canvas has Image1's layout size, so the screen shows it pixel for pixel.
    screen_ = std::make_unique<Win32Canvas>(PlaceOf("Image1").width, PlaceOf("Image1").height,
                                            WindowFont());
    ShowCanvas(image, screen_.get());
    MakeDialogs(dialogs);
    // Controls takes ownership of the children.
    controls_ = std::make_unique<Controls>(window_, std::move(children));
    Controls& c = *controls_;
    // Built last: its start-up steps run against controls and dialogs that already exist. Until it
    // is set, Command, Click and ScreenMessage ignore every event.
    form1_ = std::make_unique<TForm1>(clock, Form1Controls{.Form = c.window,
                                                           .Button1 = c.button1,
                                                           .Button2 = c.button2,
                                                           .Button3 = c.button3,
                                                           .Button4 = c.button4,
                                                           .Button5 = c.button5,
                                                           .DriveComboBox1 = c.driveComboBox1,
                                                           .Label1 = c.label1,
                                                           .Label2 = c.label2,
                                                           .Label3 = c.label3,
                                                           .Label4 = c.label4,
                                                           .Label5 = c.label5,
                                                           .Label6 = c.label6,
                                                           .Label7 = c.label7,
                                                           .Label8 = c.label8,
                                                           .Label9 = c.label9,
                                                           .CheckBox1 = c.checkBox1,
                                                           .ScrollBar1 = c.scrollBar1,
                                                           .Image1 = *screen_,
                                                           .ProgressBar1 = c.progressBar1,
                                                           .OpenDialog1 = *dialogs_.openDialog,
                                                           .PrintDialog1 = *dialogs_.printDialog,
                                                           .Messages = *dialogs_.messages});
    // The events reach the handlers from now on (clicks through Command, once form1_ is set).
    TForm1* f = form1_.get();
    // The lambdas hold a raw pointer to TForm1; form1_ is declared after controls_, so it is
    // destroyed before the controls that hold these callbacks.
    c.driveComboBox1.OnChange([f] { f->DriveComboBox1Change(); });
    c.scrollBar1.OnChange([f] { f->ScrollBar1Change(); });
    // The focus rectangle shows from the start, not only once a key has been pressed.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    // With no tab stop in the layout, lastFocus_ is null and the focus is left where it is.
    if (lastFocus_) SetFocus(lastFocus_);
}

Win32Form1::~Win32Form1() {
    // window_ is already null when the window was closed, because WM_NCDESTROY clears it.
    if (window_) DestroyWindow(window_);
}

HWND Win32Form1::Control(std::string_view name) const {
    // Null while the constructor has not yet built the controls.
    return controls_ ? controls_->Get(name) : nullptr;
}

Win32ProgressBar& Win32Form1::Progress() {
    return controls_->progressBar1;
}

void Win32Form1::ShowNotices(const std::vector<std::string>& lines) {
    form1_->ShowNotices(lines);
}

void Win32Form1::MakeDialogs(const Win32FormDialogs& given) {
    // Each dialog left null is replaced by one owned here with the window as owner. The pointers
    // in dialogs_ then point into the own* members and live as long as this object.
    dialogs_ = given;
    if (!dialogs_.messages) {
        ownMessages_ = std::make_unique<Win32MessageBox>(window_);
        dialogs_.messages = ownMessages_.get();
    }
    if (!dialogs_.openDialog) {
        ownOpenDialog_ = std::make_unique<Win32OpenDialog>(window_);
        dialogs_.openDialog = ownOpenDialog_.get();
    }
    if (!dialogs_.printDialog) {
        ownPrintDialog_ = std::make_unique<Win32PrintDialog>(window_);
        dialogs_.printDialog = ownPrintDialog_.get();
    }
}

bool Win32Form1::HandleKeys(MSG& message) {
    if (!window_) return false;
    if (ScreenMessage(message)) return true;
    // Handles Tab, Alt+letter, Esc (sent as IDCANCEL) and Enter (sent as IDOK) as WM_COMMAND to
    // the window.
    return IsDialogMessageW(window_, &message);
}

// Before the dialog's keys, which would move the focus with the arrows: the screen's keys,
// whatever control has the focus but the drive list and the scroll bar, which use them
// themselves; the wheel over the screen, whatever control has the focus (the drive list would
// take it for a choice of drive).
bool Win32Form1::ScreenMessage(const MSG& message) {
    if (!form1_ || !controls_) return false;
    const HWND to = message.hwnd;
    if (message.message == WM_KEYDOWN) {
        const std::optional<TForm1::Key> key = ScreenKeyOf(message.wParam);
        // Keys sent to other top-level windows, such as an open dialog, are left alone.
        if (!key || (to != window_ && !IsChild(window_, to))) return false;
        for (const char* own : {"DriveComboBox1", "ScrollBar1"}) {
            const HWND control = controls_->Get(own);
            // IsChild also catches a window inside the control, such as a combo box's edit field.
            if (to == control || IsChild(control, to)) return false;
        }
        // GetKeyState is negative while the key is down; Ctrl and Alt combinations go on to the
        // dialog keys.
        if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
        form1_->ScreenKey(*key);
        return true;
    }
    if (message.message == WM_MOUSEWHEEL) {
        // The wheel message carries screen coordinates; casting through short keeps negative ones,
        // so 0xFFF6 becomes -10 on a monitor left of the primary one.
        POINT at{static_cast<short>(LOWORD(message.lParam)),
                 static_cast<short>(HIWORD(message.lParam))};
        // Only a wheel over Image1 itself is taken; over any other control it goes on as usual.
        if (WindowFromPoint(at) != controls_->Get("Image1")) return false;
        form1_->ScreenWheel(GET_WHEEL_DELTA_WPARAM(message.wParam));
        return true;
    }
    return false;
}

void Win32Form1::Show() {
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
}

void Win32Form1::Run() {
    // Set before the null check. Without Run, closing the window posts no WM_QUIT.
    quitWhenClosed_ = true;
    if (!window_) return;
    MSG message;
    // GetMessageW returns 0 on WM_QUIT and -1 on error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (HandleKeys(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

LRESULT CALLBACK Win32Form1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The first message that carries the creation parameter. Messages that come before it find no
    // instance and get the default handling.
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<Win32Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    // The last message a window receives. Clearing both links stops later calls from reaching a
    // destroyed window, and Handle() then returns null.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

LRESULT Win32Form1::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // The low word is the control id (or IDOK/IDCANCEL); the high word is the notification
            // code.
            Command(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_KEYDOWN:  // the window itself has the focus
            // Reached by keys that ScreenMessage left to the procedure, such as those pressed with
            // Ctrl or Alt while the form itself has the focus.
            if (const std::optional<TForm1::Key> key = ScreenKeyOf(wParam); key && form1_) {
                form1_->ScreenKey(*key);
                return 0;
            }
            break;
        case WM_MOUSEWHEEL:  // sent to the window, or passed up by a child that has no use for it
            // The delta is in multiples of WHEEL_DELTA (120) per notch, positive for rolling away
            // from the user.
            if (form1_) form1_->ScreenWheel(GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        case WM_VSCROLL:
            // lParam is the scroll bar's handle and the low word of wParam is the scroll code.
            if (controls_ && reinterpret_cast<HWND>(lParam) == controls_->Get("ScrollBar1")) {
                controls_->scrollBar1.Scroll(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_CTLCOLORSTATIC:
            if (const Win32Label* label =
                    controls_ ? controls_->LabelOf(reinterpret_cast<HWND>(lParam)) : nullptr) {
                // The label's brush is returned as the result, as WM_CTLCOLORSTATIC expects, after
                // the label has set the DC's colours.
                return reinterpret_cast<LRESULT>(label->Colors(reinterpret_cast<HDC>(wParam)));
            }
            break;
        case WM_SETCURSOR:
            // TRUE stops the default procedure from setting its own cursor.
            if (ShowCursorOver(window_, reinterpret_cast<HWND>(wParam))) return TRUE;
            break;
        case WM_ACTIVATE:
            // The control that had the focus gets it back when the window is active again
            // (after a dialog, or another program).
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                // A focus outside this form, such as in another program, is not remembered.
                if (focus && IsChild(window_, focus)) lastFocus_ = focus;
            } else if (lastFocus_ && IsWindowVisible(lastFocus_)) {
                SetFocus(lastFocus_);
            }
            return 0;
        case WM_CLOSE:
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            // Only Run sets quitWhenClosed_, so a form that only shows never ends the thread's
            // message loop.
            if (quitWhenClosed_) PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void Win32Form1::Command(int id, int code) {
    if (id == IDCANCEL) {
        Click(FormLayout().cancelButton);  // Esc
        return;
    }
    const auto& controls = FormControls();
    if (id == IDOK) {
        // Enter: the dialog keys ask for the default button, and there is none. The push
        // button that has the focus is clicked, as in the system's dialogs; elsewhere nothing.
        const HWND focus = GetFocus();
        // Only direct children count. For example, a focused child with id kFirstControlId + 3
        // gives index 3 in FormControls, and it is clicked only if that entry is a button.
        const int focused = focus && GetParent(focus) == window_ ? GetDlgCtrlID(focus) : 0;
        const int at = focused - kFirstControlId;
        if (at >= 0 && at < static_cast<int>(controls.size()) &&
            controls[static_cast<size_t>(at)].kind == ControlKind::kButton)
            Click(controls[static_cast<size_t>(at)].name);
        return;
    }
    // A control's id is kFirstControlId plus its index in FormControls; other ids are ignored.
    const int index = id - kFirstControlId;
    if (index < 0 || index >= static_cast<int>(controls.size())) return;
    const ControlPlace& c = controls[static_cast<size_t>(index)];
    if (code == BN_CLICKED &&
        (c.kind == ControlKind::kButton || c.kind == ControlKind::kCheckBox)) {
        Click(c.name);
    } else if (code == CBN_SELCHANGE && c.kind == ControlKind::kDriveChooser && controls_) {
        controls_->driveComboBox1.Selected();
    }
}

void Win32Form1::Click(std::string_view control) {
    if (!form1_) return;
    for (const ClickHandler& h : kClickHandlers) {
        // The first entry with the same name wins; its handler is called as a member function of
        // the form.
        if (control == h.control) {
            (form1_.get()->*h.handler)();
            return;
        }
    }
}

}  // namespace kirafu
