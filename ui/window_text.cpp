#include "ui/window_text.h"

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

// A text that translates to itself is left alone: setting it again would
// change nothing the user sees, yet costs a redraw and, in an edit field, a
// change notification.
void TranslateText(CWnd& wnd, const std::string& text) {
    const std::string translated = ovalith::Translate(text);
    if (translated != text) wnd.SetWindowText(translated.c_str());
}

}  // namespace

void TranslateWindow(CWnd* pWnd) {
    const ovalith::TranslationBatch batch;  // the whole window from one reading of the file
    std::string text;
    pWnd->GetWindowText(text);
    if (!text.empty()) TranslateText(*pWnd, text);
    for (CWnd* child = pWnd->GetWindow(GW_CHILD); child != nullptr;
         child = child->GetWindow(GW_HWNDNEXT)) {
        if (IsExcludedClass(*child)) continue;
        // Translated even when empty: the empty text has its own translation.
        child->GetWindowText(text);
        TranslateText(*child, text);
    }
}
