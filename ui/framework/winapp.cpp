/*
 * Holds the process's application object, takes it from start-up to exit status, and gives the
 * backend its way back into the framework. AfxWinMain settles the names, connects the window
 * system, hands over the arguments and then runs InitApplication, InitInstance and Run, with
 * ExitInstance giving the status. Quit requests from the program and from the window system meet
 * in g_quit, which both Run and ExitInstance consult through AfxQuitRequested. Window messages
 * from the backend enter through BackendHost and go to the CWnd bound to the handle.
 */
#include "ui/framework/winapp.h"

#include <cstdio>
#include <vector>

#include "ui/framework/backend.h"
#include "ui/framework/msgmap.h"
#include "ui/framework/resources.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

namespace {

CWinApp* g_pApp = nullptr;

// The one record of a quit request: set when the program posts one through
// the framework or when the window system reports one posted past it.
struct QuitRequest {
    bool pending = false;
    int exitCode = 0;
};
QuitRequest g_quit;

// The framework as its backend sees it: the backend's only way back in.
class BackendHost final : public afx_backend::Framework {
public:
    bool Dispatch(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
        if (wnd == nullptr) return false;
        *result = wnd->WindowProc(msg, wParam, lParam);
        return true;
    }
    void WindowDestroyed(HWND hWnd) override { AfxWindowDestroyed(hWnd); }
    const char* AppName() override { return AfxGetAppName(); }
    IconRenderer FindIcon(UINT id) override { return AfxFindIcon(id); }
};
// Trivially destructible, so it stays usable while static objects are destroyed.
BackendHost g_host;

// The directory is cut first, so a dot in a folder name does not count. "/opt/v1.2/planner.exe"
// gives "planner", "a.b.c" gives "a.b", and ".planner" stays whole because its only dot is at
// position 0.
std::string StemOf(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot != 0) name.erase(dot);
    return name;
}

}  // namespace

CWinApp::CWinApp(LPCTSTR appName) {
    if (appName != nullptr) {
        m_strAppName = appName;
        // The public pointer refers to the string's own buffer, so it must be set again whenever
        // the string changes. Being non-null, it also tells InitNames to keep this name.
        m_pszAppName = m_strAppName.c_str();
    }
    g_pApp = this;
}

CWinApp::~CWinApp() {
    // If a later object has taken over, the end of this one must leave it registered.
    if (g_pApp == this) g_pApp = nullptr;
}

void CWinApp::InitNames(const char* argv0) {
    std::string path = AfxGetModuleFileName();
    if (path.empty() && argv0 != nullptr) path = argv0;
    m_strExeName = StemOf(path);
    m_pszExeName = m_strExeName.c_str();
    if (m_pszAppName == nullptr) {
        m_strAppName = m_strExeName;
        m_pszAppName = m_strAppName.c_str();
    }
}

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
    // InitInstance may already have led to a quit request, for instance from a modal dialog; the
    // loop is then not entered at all.
    if (!AfxQuitRequested(nullptr)) afx_backend::RunMessageLoop();
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    int code = 0;
    return AfxQuitRequested(&code) ? code : 0;
}

void CWinApp::SetRegistryKey(LPCTSTR key) {
    m_strRegistryKey = key == nullptr ? "" : key;
    m_pszRegistryKey = m_strRegistryKey.c_str();
}

HICON CWinApp::LoadIcon(UINT id) const { return afx_backend::LoadIcon(id); }

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr; }

const char* AfxGetAppName() {
    if (g_pApp != nullptr && g_pApp->m_pszAppName != nullptr) return g_pApp->m_pszAppName;
    // Worked out once, on the first call that finds no application name; being static, it keeps
    // the returned pointer valid.
    static const std::string stem = StemOf(AfxGetModuleFileName());
    return stem.c_str();
}

std::string AfxGetModuleFileName() { return afx_backend::ModuleFileName(); }

std::string_view AfxDigitGroupSeparator() { return afx_backend::DigitGroupSeparator(); }

bool AfxInitWindowSystem(std::string* error) {
    afx_backend::Connect(g_host);
    if (afx_backend::IsInitialised()) return true;
    return afx_backend::Init(error);
}

void AfxPostQuitMessage(int exitCode) {
    // Recorded before the backend is told, so a loop that checks during PostQuit already sees the
    // request and its code.
    g_quit = {true, exitCode};
    afx_backend::PostQuit(exitCode);
}

bool AfxQuitRequested(int* exitCode) {
    int posted = 0;
    // The backend is asked only while nothing is recorded, so a posted quit cannot replace a
    // recorded exit code. Without a request, the caller's exitCode is left untouched.
    if (!g_quit.pending && afx_backend::QuitPosted(&posted)) g_quit = {true, posted};
    if (g_quit.pending && exitCode != nullptr) *exitCode = g_quit.exitCode;
    return g_quit.pending;
}

void AfxClearQuitRequest() {
    // Both places must be cleared: a quit still posted in the backend would be recorded again by
    // the next AfxQuitRequested.
    afx_backend::WithdrawQuit();
    g_quit = {};
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    const char* argv0 = argc > 0 ? argv[0] : nullptr;
    // The names come before the window system, so that the error line below can carry the
    // application's name.
    if (app != nullptr) app->InitNames(argv0);
    std::string error;
    if (!AfxInitWindowSystem(&error)) {
        std::fprintf(stderr, "%s: %s\n", AfxGetAppName(), error.c_str());
        return 1;
    }
    if (app != nullptr) app->SetArguments(afx_backend::CommandLineArguments(argc, argv));
    int status = 0;
    if (app == nullptr) {
        status = 1;
    } else if (!app->InitApplication() || !app->InitInstance()) {
        // Either step returning FALSE ends up here, and a failed InitApplication means
        // InitInstance is not called. ExitInstance still gives the status, so a quit code posted
        // during start-up is kept.
        status = app->ExitInstance();
    } else {
        status = app->Run();
    }
    afx_backend::Shutdown();
    return status;
}
