// CWinApp: the application object and the framework's entry point. The
// program defines exactly one static object of a CWinApp subclass; its
// main() calls AfxWinMain, which runs InitInstance and returns the exit status.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/framework/wnd.h"

/// The application; constructing it makes it the process's application object.
class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
    DECLARE_MESSAGE_MAP()
public:
    /// `appName` null: the name is the executable's file name without extension.
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    /// Once per process, before InitInstance; the base does nothing.
    virtual BOOL InitApplication();
    /// Starts the program; FALSE ends it without running the application loop.
    virtual BOOL InitInstance();
    /// The application loop, when InitInstance returned TRUE; returns ExitInstance().
    virtual int Run();
    /// Last step; returns the exit status: a quit request's code, else 0.
    virtual int ExitInstance();

    /// Names the per-user settings key. The framework keeps no settings of
    /// its own, so the name is only recorded, in m_pszRegistryKey.
    void SetRegistryKey(LPCTSTR key);
    /// The icon resource `id`, or null.
    HICON LoadIcon(UINT id) const;
    /// The arguments the program was started with, after its own name, as UTF-8.
    const std::vector<std::string>& GetArguments() const { return m_arguments; }
    /// Replaces the arguments (AfxWinMain sets them; tests give their own).
    void SetArguments(std::vector<std::string> arguments) { m_arguments = std::move(arguments); }

    CWnd* m_pMainWnd = nullptr;          ///< the main window: owner of prompts and dialogs
    LPCTSTR m_pszAppName = nullptr;      ///< application name, caption of prompts
    LPCTSTR m_pszExeName = nullptr;      ///< executable file name without extension
    LPCTSTR m_pszRegistryKey = nullptr;  ///< key named by SetRegistryKey

private:
    std::string m_strAppName;
    std::string m_strExeName;
    std::string m_strRegistryKey;
    std::vector<std::string> m_arguments;
    friend int AfxWinMain(int argc, char** argv);
    void InitNames(const char* argv0);
};

/// The application object, or null when the program defines none.
CWinApp* AfxGetApp();
/// The application's main window, or null.
CWnd* AfxGetMainWnd();
/// The application name (caption of prompts); the executable's stem when there is no app.
const char* AfxGetAppName();
/// Full path of the running executable, UTF-8; empty when the system cannot tell.
std::string AfxGetModuleFileName();
/// The character (UTF-8) the window system's dialog faces show between groups of digits:
/// for figures grouped in a window when the language names no separator of its own.
std::string_view AfxDigitGroupSeparator();
/// Connects to the window system once; on failure says why in `error`.
bool AfxInitWindowSystem(std::string* error);
/// Requests every loop to end; the exit status becomes `exitCode`.
void AfxPostQuitMessage(int exitCode);
/// Whether a quit request is pending, with its exit code (`exitCode` may be null).
bool AfxQuitRequested(int* exitCode);
/// Forgets a pending quit request.
void AfxClearQuitRequest();
/// The entry point: window system, InitApplication, InitInstance, (Run), ExitInstance.
/// Returns the exit status; 1 with one line on stderr when no display can be reached.
int AfxWinMain(int argc, char** argv);
