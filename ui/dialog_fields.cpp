#include "ui/dialog_fields.h"

#include "ui/framework/wnd.h"

namespace ovalith::ui {

std::string FieldText(const CWnd& dlg, int id) {
    std::string text;
    if (CWnd* control = dlg.GetDlgItem(id)) control->GetWindowText(text);
    return text;
}

void SetField(const CWnd& dlg, int id, const std::string& text) {
    if (CWnd* control = dlg.GetDlgItem(id)) AfxSetWindowText(control->m_hWnd, text.c_str());
}

std::string LabelOf(const CWnd& dlg, int id) {
    std::string label;
    for (CWnd* c = dlg.GetWindow(GW_CHILD); c != nullptr; c = c->GetWindow(GW_HWNDNEXT)) {
        CWnd* next = c->GetWindow(GW_HWNDNEXT);
        if (next != nullptr && next->GetDlgCtrlID() == id) {
            c->GetWindowText(label);
            break;
        }
    }
    return label;
}

}  // namespace ovalith::ui
