#include "ui/ovalith_app.h"

#include <string>
#include <vector>

#include "ui/framework/msgmap.h"
#include "ui/framework/winapi.h"
#include "ui/ovalith_dlg.h"
#include "ui/planner_dlg.h"

BEGIN_MESSAGE_MAP(COvalithApp, CWinApp)
END_MESSAGE_MAP()

BOOL COvalithApp::InitInstance() {
    // No common controls to register (the dialogs use the basic window classes that
    // exist from the start; the list view loads its library when first used), no
    // resource library to redirect, no embedded component control to host.
    // The key is only recorded: the settings live in Config.ini, beside the program
    // when this process may create files there, else in the user's own settings
    // folder (SettingsFile::ForProgramIn).
    SetRegistryKey(kOvalithRegistryKey);
    // With --planner [PLAN.csv], the site planner takes the calculator's place.
    const std::vector<std::string>& args = GetArguments();
    if (!args.empty() && args[0] == "--planner") {
        CPlannerDlg planner(nullptr, args.size() > 1 ? args[1] : std::string());
        m_pMainWnd = &planner;
        planner.DoModal();
        m_pMainWnd = nullptr;
        return FALSE;
    }
    // The calculator as the main window, run modally, destroyed at scope end.
    COvalithDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // No application loop follows: the framework ends the program.
    return FALSE;
}
