#include "ui/ovalith_app.h"

#include "ui/framework/msgmap.h"
#include "ui/framework/winapi.h"
#include "ui/ovalith_dlg.h"

BEGIN_MESSAGE_MAP(COvalithApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL COvalithApp::InitInstance() {
    // 1. Common controls: every control class exists from the start on the
    //    Qt backend, so this call only keeps the order of the steps.
    INITCOMMONCONTROLSEX init{};
    init.dwSize = sizeof(init);
    init.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&init);
    // 2. Framework initialisation: no resource library is redirected here.
    CWinApp::InitInstance();
    // 3. No dialog hosts embedded component controls; a documented no-op.
    AfxEnableControlContainer();
    // 4. The key is recorded only; settings live in Config.ini beside the program.
    SetRegistryKey(kOvalithRegistryKey);
    // 5.-8. The calculator as the main window, run modally, destroyed at scope end.
    COvalithDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // 9. No application loop follows: the framework ends the program.
    return FALSE;
}
