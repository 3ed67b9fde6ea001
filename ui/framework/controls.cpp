#include "ui/framework/controls.h"

#include <optional>
#include <utility>

#include "ui/framework/backend.h"
#include "ui/framework/send.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)

int CComboBox::AddString(LPCTSTR text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CComboBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0));
}

int CComboBox::GetCurSel() const {
    return static_cast<int>(AfxSendMessage(m_hWnd, CB_GETCURSEL, 0, 0));
}

void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT, 0, 0); }

int CComboBox::GetCount() const {
    return static_cast<int>(AfxSendMessage(m_hWnd, CB_GETCOUNT, 0, 0));
}

int CComboBox::GetLBText(int index, std::string& text) const {
    std::optional<std::string> item = afx_backend::ItemText(m_hWnd, index);
    if (!item) return static_cast<int>(CB_ERR);
    text = std::move(*item);
    return static_cast<int>(text.size());
}
