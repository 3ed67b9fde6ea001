// Process-level parts of the Qt backend: connecting to the display, loops,
// quit requests, message boxes and screen metrics.
#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/executable_path.h"
#include "ui/framework/backend.h"
#include "ui/framework/qt/handles.h"

namespace {

// Deleted by Shutdown only: destroying it during static destruction, after
// parts of Qt are gone, crashes; a process that never shuts down (a test
// program) leaves it to the operating system.
QApplication* g_app = nullptr;
QEventLoop* g_appLoop = nullptr;

std::unordered_set<HWND__*>& Live() {
    static std::unordered_set<HWND__*> live;
    return live;
}
std::unordered_map<const QWidget*, HWND__*>& ByWidget() {
    static std::unordered_map<const QWidget*, HWND__*> map;
    return map;
}

// Qt reports a display it cannot open as a fatal message and then aborts.
// While connecting, its messages are held back; a fatal one becomes our
// single line and a clean exit instead of a core dump.
QtMessageHandler g_previousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>> g_heldMessages;

void ConnectingHandler(QtMsgType type, const QMessageLogContext& /*ctx*/, const QString& msg) {
    if (type != QtFatalMsg) {
        g_heldMessages.emplace_back(type, msg);
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    std::fprintf(stderr,
                 "%s: cannot open a display (DISPLAY=%s): no window system could be reached\n",
                 afx_backend::Host().AppName(), display.isEmpty() ? "unset" : display.constData());
    std::fflush(stderr);
    _exit(1);
}

bool DisplayConfigured(std::string* error) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool wantsX = platform.isEmpty() || platform.startsWith("xcb");
    if (!wantsX) return true;
    if (qEnvironmentVariableIsEmpty("DISPLAY") &&
        (!platform.isEmpty() || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))) {
        *error =
            "cannot open a display: DISPLAY is not set (no window system to show the dialog on)";
        return false;
    }
    return true;
}

// Template faces that are not installed here are matched to installed ones
// of the same design: the Song face to a CJK serif, Arial to its metric twin.
void InstallFontSubstitutes() {
    const QStringList song{"Noto Serif CJK SC", "Noto Sans CJK SC", "AR PL UMing CN",
                           "WenQuanYi Zen Hei"};
    QFont::insertSubstitutions(QString::fromUtf8("宋体"), QStringList{"SimSun"} + song);
    QFont::insertSubstitutions("SimSun", song);
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo"});
    QFont::insertSubstitutions("MS Shell Dlg", {"Liberation Sans", "DejaVu Sans"});
}

}  // namespace

namespace afx_qt {

HWND__* Lookup(HWND hWnd) { return Live().count(hWnd) != 0 ? hWnd : nullptr; }

void Register(HWND__* h) {
    Live().insert(h);
    if (!h->widget) return;
    ByWidget()[h->widget.data()] = h;
    // Lets tools and tests find the widget of a handle.
    h->widget->setProperty("ovalith_hwnd",
                           QVariant::fromValue<qulonglong>(reinterpret_cast<std::uintptr_t>(h)));
}

void Unregister(HWND__* h) {
    Live().erase(h);
    for (auto it = ByWidget().begin(); it != ByWidget().end();) {
        it = it->second == h ? ByWidget().erase(it) : std::next(it);
    }
}

std::vector<HWND__*> OwnedDialogs(const HWND__* owner) {
    std::vector<HWND__*> owned;
    for (HWND__* h : Live()) {
        if (h->isDialog && h->parent == owner) owned.push_back(h);
    }
    return owned;
}

HWND__* FromWidget(const QWidget* w) {
    auto it = ByWidget().find(w);
    return it == ByWidget().end() ? nullptr : it->second;
}

QString ToQt(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace afx_qt

namespace afx_backend {

bool Init(std::string* error) {
    if (g_app) return true;
    if (!DisplayConfigured(error)) return false;
    static int argc = 1;
    static std::string name = Host().AppName();
    static char* argv[] = {name.data(), nullptr};
    g_heldMessages.clear();
    g_previousHandler = qInstallMessageHandler(ConnectingHandler);
    g_app = new QApplication(argc, argv);
    qInstallMessageHandler(g_previousHandler);
    for (const auto& [type, msg] : g_heldMessages) {
        qt_message_output(type, QMessageLogContext(), msg);
    }
    g_heldMessages.clear();
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutes();
    return true;
}

bool IsInitialised() { return g_app != nullptr || QApplication::instance() != nullptr; }

void Shutdown() {
    delete g_app;
    g_app = nullptr;
}

std::string ModuleFileName() { return ovalith::platform::ExecutablePath(); }

// A thin space: Qt finds it in a fallback face when the dialog's own face lacks it.
std::string_view DigitGroupSeparator() { return "\xE2\x80\x89"; }

bool IsWindow(HWND hWnd) { return afx_qt::Lookup(hWnd) != nullptr; }

int RunModalLoop(HWND hDlg) {
    HWND__* h = afx_qt::Lookup(hDlg);
    if (h == nullptr) return -1;
    if (!h->endRequested) {
        QEventLoop loop;
        h->loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        h = afx_qt::Lookup(hDlg);
        if (h == nullptr) return -1;
        h->loop = nullptr;
    }
    h->endRequested = false;
    if (h->widget) h->widget->hide();
    return h->modalResult;
}

void EndModalLoop(HWND hDlg, int result) {
    HWND__* h = afx_qt::Lookup(hDlg);
    if (h == nullptr) return;
    h->modalResult = result;
    h->endRequested = true;
    if (h->loop != nullptr) {
        h->loop->exit(result);
    } else if (h->widget) {
        h->widget->hide();  // a modeless dialog simply disappears
    }
}

void RunMessageLoop() {
    QEventLoop loop;
    g_appLoop = &loop;
    loop.exec();
    g_appLoop = nullptr;
}

void PostQuit(int exitCode) {
    for (HWND__* h : Live()) {
        if (h->loop != nullptr) h->loop->exit(-1);
    }
    if (g_appLoop != nullptr) g_appLoop->exit(exitCode);
}

// Quit requests reach this window system only through PostQuit.
bool QuitPosted(int* /*exitCode*/) { return false; }

void WithdrawQuit() {}

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr) {
        if (HWND__* h = afx_qt::Lookup(owner)) parent = h->widget;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type & 0xF0) {
        case 0x10:
            icon = QMessageBox::Critical;
            break;
        case 0x20:
            icon = QMessageBox::Question;
            break;
        case 0x30:
            icon = QMessageBox::Warning;
            break;
        case 0x40:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    // The button set of the low four bits; Esc and the close box give the
    // platform's answer: Cancel where there is one, else the only button.
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (type & 0x0F) {
        case MB_YESNOCANCEL:
            buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case MB_YESNO:
            buttons = QMessageBox::Yes | QMessageBox::No;
            break;
        default:
            break;
    }
    QMessageBox box(icon, afx_qt::ToQt(caption), QString(), buttons, parent);
    // The text is shown as it is: a file name or a language's text that looks like markup
    // ("<h1>", "<img src=...>") is never rendered, as the platform's own boxes never do.
    box.setTextFormat(Qt::PlainText);
    box.setText(afx_qt::ToQt(text));
    if ((type & 0x0F) == MB_YESNOCANCEL) box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        case QMessageBox::Cancel:
            return IDCANCEL;
        default:
            return IDOK;
    }
}

int SystemMetric(int index) {
    const QScreen* screen = QApplication::primaryScreen();
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        case SM_CXSCREEN:
            return screen != nullptr ? screen->geometry().width() : 0;
        case SM_CYSCREEN:
            return screen != nullptr ? screen->geometry().height() : 0;
        default:
            return 0;
    }
}

}  // namespace afx_backend
