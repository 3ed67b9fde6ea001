#include "ui/framework/controls.h"

#include <vector>

#include "ui/framework/backend.h"
#include "ui/framework/winapi.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

int CComboBox::AddString(LPCTSTR text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CComboBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0));
}

int CComboBox::GetCurSel() const {
    return static_cast<int>(afx_backend::Send(m_hWnd, CB_GETCURSEL, 0, 0));
}

void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT, 0, 0); }

int CComboBox::GetCount() const {
    return static_cast<int>(afx_backend::Send(m_hWnd, CB_GETCOUNT, 0, 0));
}

int CComboBox::GetLBText(int index, std::string& text) const {
    const auto len = afx_backend::Send(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (len == CB_ERR) return static_cast<int>(CB_ERR);
    std::vector<char> buf(static_cast<std::size_t>(len) + 1, '\0');
    afx_backend::Send(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(buf.data()));
    text.assign(buf.data(), static_cast<std::size_t>(len));
    return static_cast<int>(len);
}

void CEdit::SetSel(int start, int end) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}
