/*
 * Keeps one process-wide handler that can answer file dialogs in place of the window system. The
 * CFileDialog constructor turns its arguments into m_request, and DoModal passes that request to
 * the handler if one is set, else to the backend. The chosen path is kept in m_strPathName, from
 * which GetFileName derives its result. Changes made to m_request between construction and DoModal
 * therefore take effect.
 */
#include "ui/framework/filedialog.h"

#include <cstring>

#include "ui/framework/backend.h"
#include "ui/framework/winapp.h"

namespace {

AfxFileDialogHandler& Handler() {
    static AfxFileDialogHandler handler;
    return handler;
}

}  // namespace

AfxFileDialogHandler AfxSetFileDialogHandler(AfxFileDialogHandler handler) {
    // Moving out leaves the stored handler unspecified, so the assignment below must follow before
    // anyone tests it.
    AfxFileDialogHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

std::vector<std::pair<std::string, std::string>> AfxParseFileFilter(const char* filter) {
    std::vector<std::string> parts;
    if (filter != nullptr) {
        std::string part;
        for (const char* p = filter; *p != '\0'; ++p) {
            if (*p == '|') {
                parts.push_back(std::move(part));
                part.clear();
            } else {
                part += *p;
            }
        }
        if (!part.empty()) parts.push_back(std::move(part));
    }
    // An empty label ends the list ("...||"), as in the platform's filter strings.
    std::vector<std::pair<std::string, std::string>> out;
    // "A|*.a||" splits into "A", "*.a" and "", so the loop stops at i = 2 with one pair. In
    // "A||B|*.b" the label A has empty patterns and is skipped, but B is kept.
    for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
        if (!parts[i + 1].empty()) out.emplace_back(parts[i], parts[i + 1]);
    }
    return out;
}

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parentWnd)
    : m_pParentWnd(parentWnd) {
    m_request.open = openFileDialog != FALSE;
    m_request.defaultExt = defExt != nullptr ? defExt : "";
    if (!m_request.defaultExt.empty() && m_request.defaultExt.front() == '.')
        m_request.defaultExt.erase(0, 1);
    m_request.fileName = fileName != nullptr ? fileName : "";
    m_request.filters = AfxParseFileFilter(filter);
    // Each flag counts for one kind of dialog only, so the default OFN_OVERWRITEPROMPT has no
    // effect on an open dialog.
    m_request.overwritePrompt = !m_request.open && (flags & OFN_OVERWRITEPROMPT) != 0;
    m_request.fileMustExist = m_request.open && (flags & OFN_FILEMUSTEXIST) != 0;
}

INT_PTR CFileDialog::DoModal() {
    // Cleared first so that a cancel after an earlier IDOK doesn't leave the old path readable.
    m_strPathName.clear();
    std::optional<std::string> chosen;
    if (Handler()) {
        chosen = Handler()(m_request);
    } else {
        CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
        chosen = afx_backend::FileDialog(owner != nullptr ? owner->m_hWnd : nullptr, m_request);
    }
    // An empty path counts as Cancel, so IDOK guarantees a non-empty one.
    if (!chosen || chosen->empty()) return IDCANCEL;
    m_strPathName = std::move(*chosen);
    return IDOK;
}

std::string CFileDialog::GetFileName() const {
    const std::size_t slash = m_strPathName.find_last_of("/\\");
    return slash == std::string::npos ? m_strPathName : m_strPathName.substr(slash + 1);
}
