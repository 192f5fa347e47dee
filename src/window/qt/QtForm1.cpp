/*
 * Builds the Qt window around TForm1 in a fixed order. Dialogs come first, then the widgets from
 * the layout table; FindWidgets fills the named pointers, Controls wraps them as abstract
 * controls, and TForm1 is made over those. Only then are the widgets' signals connected to
 * TForm1's handlers, since the lambdas hold its raw pointer. Navigation keys reach ScreenKey
 * either directly or, through the event filter, from the buttons and the check box. The wheel is
 * taken by wheelEvent here, or by Image1's callback; both call ScreenWheel.
 */
#include "window/qt/QtForm1.h"

#include <QKeySequence>
#include <QShortcut>
#include <type_traits>

#include "form/FormLayout.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtDialogs.h"
#include "window/qt/FocusShown.h"
#include "window/qt/FormIcon.h"
#include "window/qt/FormWidgets.h"

namespace kirafu {

// The abstract controls over the widgets, as the form's logic sees them.
struct QtForm1::Controls {
    // Each member is built from a widget pointer that FindWidgets has already set, so this must
    // run after FindWidgets.
    explicit Controls(QtForm1& w)
        : window(&w),
          button1(w.Button1),
          button2(w.Button2),
          button3(w.Button3),
          button4(w.Button4),
          button5(w.Button5),
          driveComboBox1(w.DriveComboBox1),
          label1(w.Label1),
          label2(w.Label2),
          label3(w.Label3),
          label4(w.Label4),
          label5(w.Label5),
          label6(w.Label6),
          label7(w.Label7),
          label8(w.Label8),
          label9(w.Label9),
          checkBox1(w.CheckBox1),
          scrollBar1(w.ScrollBar1),
          progressBar1(w.ProgressBar1) {}

    QtWindow window;
    QtButton button1, button2, button3, button4, button5;
    QtDriveChooser driveComboBox1;
    QtLabel label1, label2, label3, label4, label5, label6, label7, label8, label9;
    QtCheckBox checkBox1;
    QtScrollBar scrollBar1;
    QtProgressBar progressBar1;
};

// MakeDialogs runs first because the Form1Controls below dereferences all three dialogs_ pointers,
// and it fills any that are null.
QtForm1::QtForm1(const Clock& clock, const FormDialogs& dialogs) {
    MakeDialogs(dialogs);
    const FormGeometry& form = FormLayout();
    setWindowTitle(ToQString(form.caption));
    setWindowIcon(FormIcon());
    resize(form.clientWidth, form.clientHeight);
    move(form.left, form.top);

    // The result screen is made here, before TForm1, so that Image1->canvas() exists when the form
    // is handed it; MakeControls only places it.
    QWidget* firstTabStop = MakeControls(this, new ResultScreenWidget(this));
    FindWidgets();
    // Kept on the heap for the window's lifetime, because TForm1 is handed its members.
    controls_ = std::make_unique<Controls>(*this);
    Controls& c = *controls_;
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
                                                           .Image1 = Image1->canvas(),
                                                           .ProgressBar1 = c.progressBar1,
                                                           .OpenDialog1 = *dialogs_.openDialog,
                                                           .PrintDialog1 = *dialogs_.printDialog,
                                                           .Messages = *dialogs_.messages});
    // Connected only after form1_ exists, since every lambda captures its pointer.
    ForwardEvents();
    ShowFocusAlways({Button1, Button2, Button3, Button4, Button5, CheckBox1, ScrollBar1});
    // The drive list and the scroll bar get no filter, so their arrow keys keep their own meaning.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Button1, Button2, Button3, Button4, Button5, CheckBox1})
        w->installEventFilter(this);
    // The wheel over the screen is routed straight to the form, as wheelEvent does for the rest of
    // the window.
    Image1->OnWheel([f = form1_.get()](int delta) { f->ScreenWheel(delta); });
    if (firstTabStop) firstTabStop->setFocus();
}

bool QtForm1::ScreenKey(const QKeyEvent& event) {
    using Key = TForm1::Key;
    // The keys that scroll the result screen, paired with the form's names for them.
    static const std::pair<int, Key> keys[] = {
        {Qt::Key_Up, Key::kUp},         {Qt::Key_Down, Key::kDown},
        {Qt::Key_PageUp, Key::kPageUp}, {Qt::Key_PageDown, Key::kPageDown},
        {Qt::Key_Home, Key::kHome},     {Qt::Key_End, Key::kEnd},
    };
    // Any modifier other than the keypad's lets the key pass: Shift+Down is not taken, while Down
    // from the numeric keypad is.
    if (event.modifiers() != Qt::NoModifier && event.modifiers() != Qt::KeypadModifier)
        return false;
    for (const auto& [qtKey, key] : keys) {
        if (event.key() != qtKey) continue;
        form1_->ScreenKey(key);
        return true;
    }
    return false;
}

// A key that ScreenKey declines goes to QWidget's default handling, which passes it on to the
// parent.
void QtForm1::keyPressEvent(QKeyEvent* event) {
    if (ScreenKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// The buttons and the check box would take the arrows to move the focus; here they move the
// screen, as on the window itself.
bool QtForm1::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the key before the watched button or check box sees it.
    if (event->type() == QEvent::KeyPress && ScreenKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void QtForm1::wheelEvent(QWheelEvent* event) {
    form1_->ScreenWheel(event->angleDelta().y());
    // Always accepted, so the wheel never propagates to a parent.
    event->accept();
}

// Defaulted here, where Controls is a complete type, as unique_ptr needs it to delete. form1_ is
// declared last, so it is destroyed before controls_ and the owned dialogs.
QtForm1::~QtForm1() = default;

QtProgressBar& QtForm1::Progress() {
    return controls_->progressBar1;
}

void QtForm1::ShowNotices(const std::vector<std::string>& lines) {
    form1_->ShowNotices(lines);
}

// Each dialog the caller gives is used as it is; each left null is made here over this window and
// owned by the matching own* pointer.
void QtForm1::MakeDialogs(const FormDialogs& given) {
    dialogs_ = given;
    if (!dialogs_.messages) {
        ownMessages_ = std::make_unique<QtMessageBox>(this);
        dialogs_.messages = ownMessages_.get();
    }
    if (!dialogs_.openDialog) {
        ownOpenDialog_ = std::make_unique<QtOpenDialog>(this);
        dialogs_.openDialog = ownOpenDialog_.get();
    }
    if (!dialogs_.printDialog) {
        ownPrintDialog_ = std::make_unique<QtPrintDialog>(this);
        dialogs_.printDialog = ownPrintDialog_.get();
    }
}

void QtForm1::FindWidgets() {
    auto find = [this](auto*& widget, const char* name) {
        // The pointer's own type chooses the findChild type, so a widget of another class under
        // that name yields null and trips the assertion.
        widget = findChild<std::remove_reference_t<decltype(*widget)>*>(QString::fromLatin1(name));
        Q_ASSERT(widget);
    };
    find(Button1, "Button1");
    find(Button2, "Button2");
    find(Button3, "Button3");
    find(Button4, "Button4");
    find(Button5, "Button5");
    find(DriveComboBox1, "DriveComboBox1");
    find(Label1, "Label1");
    find(Label2, "Label2");
    find(Label3, "Label3");
    find(Label4, "Label4");
    find(Label5, "Label5");
    find(Label6, "Label6");
    find(Label7, "Label7");
    find(Label8, "Label8");
    find(Label9, "Label9");
    find(CheckBox1, "CheckBox1");
    find(ScrollBar1, "ScrollBar1");
    find(Image1, "Image1");
    find(ProgressBar1, "ProgressBar1");
}

void QtForm1::ForwardEvents() {
    TForm1* f = form1_.get();
    connect(Button1, &QPushButton::clicked, this, [f] { f->Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [f] { f->Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [f] { f->Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [f] { f->Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [f] { f->Button5Click(); });
    // currentIndexChanged fires on any index change, including one set by code, not only on a
    // user's choice.
    connect(DriveComboBox1, &QComboBox::currentIndexChanged, this,
            [f] { f->DriveComboBox1Change(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [f] { f->ScrollBar1Change(); });
    // toggled fires in both directions and also for setChecked, not only for clicks.
    connect(CheckBox1, &QCheckBox::toggled, this, [f] { f->CheckBox1Click(); });
    // Esc clicks the cancel button, whichever control has the focus.
    auto* cancel = findChild<QPushButton*>(QString::fromLatin1(FormLayout().cancelButton));
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // WindowShortcut confines it to this window, so Esc in a dialog the window opens does not
    // trigger it.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, cancel, &QPushButton::click);
}

}  // namespace kirafu
