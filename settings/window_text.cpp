#include "settings/window_text.h"

#include <cstring>
#include <string>

#include "settings/language.h"
#include "ui/framework/wnd.h"

namespace {

// Controls bound to these wrappers hold user data, never text keys.
bool IsExcludedClass(const CWnd& child) {
    const CRuntimeClass* cls = child.GetRuntimeClass();
    const char* name =
        cls != nullptr && cls->m_lpszClassName != nullptr ? cls->m_lpszClassName : "";
    return std::strcmp(name, "CEdit") == 0 || std::strcmp(name, "CIPAddressCtrl") == 0;
}

}  // namespace

void TranslateWindow(CWnd* pWnd) {
    std::string text;
    pWnd->GetWindowText(text);
    if (!text.empty()) pWnd->SetWindowText(Translate(text).c_str());
    for (CWnd* child = pWnd->GetWindow(GW_CHILD); child != nullptr;
         child = child->GetWindow(GW_HWNDNEXT)) {
        if (IsExcludedClass(*child)) continue;
        // Set even when empty: the empty text has its own translation.
        child->GetWindowText(text);
        child->SetWindowText(Translate(text).c_str());
    }
}
