#include "ui/framework/dataexchange.h"

#include <stdexcept>
#include <string>
#include <type_traits>

#include "ui/framework/backend.h"
#include "ui/framework/intscan.h"
#include "ui/framework/msgbox.h"
#include "ui/framework/send.h"
#include "ui/framework/winapi.h"

namespace {

// The exchange reads a field into a 64-byte buffer: at most 63 characters.
constexpr int kReadBufferSize = 64;

template <class T>
void ExchangeInteger(CDataExchange* pDX, int id, T& value) {
    HWND h = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        AfxSetWindowText(h, std::to_string(value).c_str());
        return;
    }
    char buffer[kReadBufferSize] = {};
    AfxSendMessage(h, WM_GETTEXT, kReadBufferSize, reinterpret_cast<LPARAM>(buffer));
    if constexpr (sizeof(T) == 4) {
        auto v = AfxScanInt32(buffer);
        if (!v) {
            AfxMessageBox(kAfxPromptInteger, MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        value = static_cast<T>(*v);
    } else {
        auto v = AfxScanInt64(buffer);
        if (!v) {
            AfxMessageBox(kAfxPromptInteger, MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        value = static_cast<T>(*v);
    }
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
    HWND h = afx_backend::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (h == nullptr) throw std::runtime_error("Internal application error.");
    m_hWndLastControl = h;
    m_bEditLastControl = false;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND h = PrepareCtrl(id);
    m_bEditLastControl = true;
    return h;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        // A disabled field cannot take the focus; its text is still selected.
        if (afx_backend::IsEnabled(m_hWndLastControl)) afx_backend::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) AfxSendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException{};
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    if (control.m_hWnd != nullptr) return;
    HWND h = pDX->PrepareCtrl(id);
    if (!control.Attach(h)) throw std::runtime_error("Internal application error.");
}

void DDX_Text(CDataExchange* pDX, int id, int& value) { ExchangeInteger(pDX, id, value); }
void DDX_Text(CDataExchange* pDX, int id, long long& value) { ExchangeInteger(pDX, id, value); }
void DDX_Text(CDataExchange* pDX, int id, long& value) { ExchangeInteger(pDX, id, value); }

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    const std::string text = AfxFormatString2(
        kAfxPromptIntegerRange, std::to_string(minVal).c_str(), std::to_string(maxVal).c_str());
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

std::string AfxFormatString2(const char* format, const char* arg1, const char* arg2) {
    std::string out;
    for (const char* p = format; *p != '\0'; ++p) {
        if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
            out += p[1] == '1' ? arg1 : arg2;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}
