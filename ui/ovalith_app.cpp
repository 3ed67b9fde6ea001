#include "ui/ovalith_app.h"

#include "ui/framework/msgmap.h"
#include "ui/framework/winapi.h"
#include "ui/ovalith_dlg.h"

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
    // The calculator as the main window, run modally, destroyed at scope end.
    COvalithDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // No application loop follows: the framework ends the program.
    return FALSE;
}
