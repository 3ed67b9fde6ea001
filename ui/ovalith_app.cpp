#include "ui/ovalith_app.h"

#include "ui/framework/msgmap.h"
#include "ui/framework/winapi.h"
#include "ui/ovalith_dlg.h"

BEGIN_MESSAGE_MAP(COvalithApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL COvalithApp::InitInstance() {
    // 1. Common controls: does nothing on either platform, as every control
    //    the dialogs use is a basic class that exists from the start.
    INITCOMMONCONTROLSEX init{};
    init.dwSize = sizeof(init);
    init.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&init);
    // 2. Framework initialisation: does nothing, as no resource library is redirected.
    CWinApp::InitInstance();
    // 3. Embedded component controls: does nothing, as no dialog hosts one.
    AfxEnableControlContainer();
    // 4. The key is only recorded: the settings live in Config.ini, beside the
    //    program when this process may create files there, else in the user's
    //    own settings folder (SettingsFile::ForProgramIn).
    SetRegistryKey(kOvalithRegistryKey);
    // 5.-8. The calculator as the main window, run modally, destroyed at scope end.
    COvalithDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // 9. No application loop follows: the framework ends the program.
    return FALSE;
}
