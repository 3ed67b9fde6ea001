#include "ui/framework/msgbox.h"

#include "ui/framework/backend.h"
#include "ui/framework/winapp.h"

namespace {

AfxPromptHandler& Handler() {
    static AfxPromptHandler handler;
    return handler;
}

}  // namespace

AfxPromptHandler AfxSetPromptHandler(AfxPromptHandler handler) {
    AfxPromptHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT /*helpId*/) {
    const std::string body = text == nullptr ? "" : text;
    const std::string caption = AfxGetAppName();
    if (Handler()) return Handler()(body, caption, type);
    // The backend places the box over the active modal dialog, else the main window.
    CWnd* main = AfxGetMainWnd();
    return afx_backend::MessageBox(main != nullptr ? main->m_hWnd : nullptr, body, caption, type);
}
