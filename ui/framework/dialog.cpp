#include "ui/framework/dialog.h"

#include "ui/framework/backend.h"
#include "ui/framework/msgmap.h"
#include "ui/framework/resources.h"
#include "ui/framework/winapp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT idTemplate, CWnd* parent)
    : m_nIDHelp(idTemplate), m_nIDTemplate(idTemplate), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    if (m_hWnd != nullptr) DestroyWindow();
}

HWND CDialog::CreateFromTemplate(CWnd* parent) {
    const DialogTemplate* tmpl = AfxFindDialogTemplate(m_nIDTemplate);
    if (tmpl == nullptr || m_hWnd != nullptr) return nullptr;
    CWnd* owner = parent;
    if (owner == nullptr && AfxGetMainWnd() != this) owner = AfxGetMainWnd();
    HWND ownerHwnd = owner != nullptr ? owner->m_hWnd : nullptr;
    HWND h = afx_backend::CreateDialogWindow(*tmpl, ownerHwnd);
    Attach(h);
    if (SendMessage(WM_INITDIALOG, 0, 0) != FALSE) afx_backend::FocusFirstTabStop(h);
    return ownerHwnd;
}

INT_PTR CDialog::DoModal() {
    if (AfxFindDialogTemplate(m_nIDTemplate) == nullptr) return -1;
    HWND owner = CreateFromTemplate(m_pParentWnd);
    if (m_hWnd == nullptr) return -1;
    afx_backend::ShowCentered(m_hWnd, owner, true);
    // No loop runs while a quit request stands; one that arrives ends the loop with -1.
    int result = -1;
    if (!AfxQuitRequested(nullptr)) result = afx_backend::RunModalLoop(m_hWnd);
    if (AfxQuitRequested(nullptr)) result = -1;
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT idTemplate, CWnd* parent) {
    m_nIDTemplate = idTemplate;
    if (AfxFindDialogTemplate(idTemplate) == nullptr) return FALSE;
    HWND owner = CreateFromTemplate(parent != nullptr ? parent : m_pParentWnd);
    if (m_hWnd == nullptr) return FALSE;
    if (AfxFindDialogTemplate(idTemplate)->style & WS_VISIBLE) {
        afx_backend::ShowCentered(m_hWnd, owner, false);
    }
    return TRUE;
}

void CDialog::EndDialog(int result) {
    if (m_hWnd != nullptr) afx_backend::EndModalLoop(m_hWnd, result);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

bool CDialog::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_INITDIALOG) {
        *result = OnInitDialog();
        return true;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
