/*
 * Binds window handles to CWnd objects and carries messages from the backend to their handlers.
 * Objects attached by the program stand in the permanent map, while FromHandle makes and owns
 * temporary wrappers for other windows. WindowProc notes the message on a stack and tries the
 * message map through OnWndMsg; what is not handled goes to the backend's default, which a handler
 * can also reach through Default. UpdateData raises a lockout that OnCommand and OnNotify check.
 * When a window ends, AfxWindowDestroyed must run so that no object keeps a dead handle.
 */
#include "ui/framework/wnd.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "ui/framework/backend.h"
#include "ui/framework/dataexchange.h"
#include "ui/framework/listview_defs.h"
#include "ui/framework/msgbox.h"
#include "ui/framework/send.h"
#include "ui/framework/winapi.h"
#include "ui/framework/winapp.h"
#include "ui/framework/window_menu.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// Does not own its objects. Attach keeps it to one object per window, and the object's m_hWnd must
// match its key.
std::unordered_map<HWND, CWnd*>& PermanentMap() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}
// Owns its wrappers: erasing an entry destroys the object, so a pointer from FromHandle is for use
// at once, not for keeping.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& TemporaryMap() {
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

// The message each nested WindowProc is handling, for Default().
struct CurrentMessage {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};
// A stack is needed because a handler may send further messages before it returns; the last entry
// belongs to the innermost WindowProc.
std::vector<CurrentMessage>& MessageStack() {
    static std::vector<CurrentMessage> stack;
    return stack;
}

// Relies on the colour messages having neighbouring numbers, 0x0133 to 0x0138; WM_CTLCOLORDLG,
// 0x0136, falls inside.
bool IsCtlColorMessage(UINT msg) { return msg >= WM_CTLCOLOREDIT && msg <= WM_CTLCOLORSTATIC; }

}  // namespace

void AfxWindowDestroyed(HWND hWnd) {
    // The main window's end leaves the application without one.
    if (CWinApp* app = AfxGetApp();
        app != nullptr && app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd == hWnd) {
        app->m_pMainWnd = nullptr;
    }
    auto& perm = PermanentMap();
    if (auto it = perm.find(hWnd); it != perm.end()) {
        // The object may outlive its window. With the handle cleared, its destructor has nothing
        // to detach, and Attach can bind it again.
        it->second->m_hWnd = nullptr;
        perm.erase(it);
    }
    TemporaryMap().erase(hWnd);
}

CWnd::~CWnd() {
    // A wrapper that dies before its window only lets go of it; the window
    // belongs to whoever created it.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    auto it = PermanentMap().find(hWnd);
    return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (hWnd == nullptr || !afx_backend::IsWindow(hWnd)) return nullptr;
    // The program's own object comes first, so callers get the one with the handlers and not a
    // plain CWnd.
    if (CWnd* perm = FromHandlePermanent(hWnd)) return perm;
    auto& temp = TemporaryMap()[hWnd];
    if (!temp) {
        temp = std::make_unique<CWnd>();
        temp->m_hWnd = hWnd;
    }
    return temp.get();
}

BOOL CWnd::Attach(HWND hWnd) {
    // Refuses a null handle, an object that already has a window, and a window that already has an
    // object; nothing has changed by then.
    if (hWnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWnd) != nullptr) return FALSE;
    // A temporary wrapper ends here, and pointers to it with it; FromHandle returns this object
    // from now on.
    TemporaryMap().erase(hWnd);
    PermanentMap()[hWnd] = this;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h != nullptr) PermanentMap().erase(h);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND h = afx_backend::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    // A control that does not exist comes back as a null handle, which Attach answers with FALSE.
    return Attach(h);
}

void CWnd::SetWindowText(LPCTSTR text) {
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text == nullptr ? "" : text));
}

void CWnd::GetWindowText(std::string& text) const {
    const int len = GetWindowTextLength();
    // The extra byte is for the terminator: a length of 5 gives a buffer of 6, and the count
    // copied, without the terminator, sets the final size.
    std::vector<char> buf(static_cast<std::size_t>(len) + 1, '\0');
    const int got = GetWindowText(buf.data(), len + 1);
    text.assign(buf.data(), static_cast<std::size_t>(got));
}

int CWnd::GetWindowText(char* buffer, int maxCount) const {
    // A negative count would turn into a huge size when cast to WPARAM.
    if (maxCount <= 0) return 0;
    return static_cast<int>(AfxSendMessage(m_hWnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                           reinterpret_cast<LPARAM>(buffer)));
}

int CWnd::GetWindowTextLength() const {
    return static_cast<int>(AfxSendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
}

CWnd* CWnd::GetWindow(UINT cmd) const { return FromHandle(afx_backend::GetRelative(m_hWnd, cmd)); }

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(afx_backend::GetDlgItem(m_hWnd, id)); }

int CWnd::GetDlgCtrlID() const { return afx_backend::GetDlgCtrlID(m_hWnd); }

CWnd* CWnd::GetParent() const { return FromHandle(afx_backend::GetParent(m_hWnd)); }

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return AfxSendMessage(m_hWnd, msg, wParam, lParam);
}

CWnd* CWnd::SetFocus() {
    // Has to be read before the focus moves, or the new window would be returned as the previous
    // one.
    CWnd* previous = GetFocus();
    afx_backend::SetFocus(m_hWnd);
    return previous;
}

CWnd* CWnd::GetFocus() { return FromHandle(afx_backend::GetFocus()); }

BOOL CWnd::EnableWindow(BOOL enable) {
    // The result tells the state before the call, and the other way round from what one may
    // expect: TRUE means the window was disabled.
    const BOOL wasDisabled = !afx_backend::IsEnabled(m_hWnd);
    afx_backend::EnableWindow(m_hWnd, enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return afx_backend::IsEnabled(m_hWnd); }

BOOL CWnd::ShowWindow(int cmdShow) {
    const BOOL wasVisible = afx_backend::IsVisible(m_hWnd);
    afx_backend::ShowWindow(m_hWnd, cmdShow != 0);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return afx_backend::IsVisible(m_hWnd); }

BOOL CWnd::IsIconic() const { return afx_backend::IsIconic(m_hWnd); }

void CWnd::GetClientRect(RECT* rect) const { *rect = afx_backend::ClientRect(m_hWnd); }

void CWnd::Invalidate(BOOL /*erase*/) { afx_backend::Invalidate(m_hWnd); }

void CWnd::MoveWindow(int x, int y, int cx, int cy, BOOL repaint) {
    // Turns a size into exclusive edges: x 10 with cx 200 gives a right edge of 210.
    afx_backend::MoveWindow(m_hWnd, RECT{x, y, x + cx, y + cy}, repaint != FALSE);
}

CMenu* CWnd::GetSystemMenu(BOOL /*revert*/) {
    return CMenu::FromHandle(afx_backend::SystemMenu(m_hWnd));
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr) return FALSE;
    afx_backend::DestroyWindow(m_hWnd);  // clears m_hWnd through AfxWindowDestroyed
    return TRUE;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    // A counter and not a flag, so an inner UpdateData that ends does not lift the lockout of the
    // outer one. It stays up while the prompts below are shown, and the catch-all makes sure the
    // decrement is reached.
    ++m_nNotifyLockout;
    BOOL ok = FALSE;
    try {
        DoDataExchange(&dx);
        // Set only once the whole exchange has returned; an exception from any step leaves FALSE.
        // The base DoDataExchange does nothing, so a plain CWnd gets TRUE.
        ok = TRUE;
    } catch (const CUserException&) {
        // The failing step has prompted and placed the focus already.
    } catch (const std::exception& e) {
        AfxMessageBox(e.what()[0] != '\0' ? e.what() : "Internal application error.",
                      MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        AfxMessageBox("Internal application error.", MB_OK | MB_ICONEXCLAMATION);
    }
    --m_nNotifyLockout;
    return ok;
}

void CWnd::DoDataExchange(CDataExchange* /*pDX*/) {}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    MessageStack().push_back({msg, wParam, lParam});
    LRESULT result = 0;
    // A false from OnWndMsg means no handler took the message. The entry is still on the stack
    // during the default handling and is popped after it.
    if (!OnWndMsg(msg, wParam, lParam, &result)) result = DefWindowProc(msg, wParam, lParam);
    MessageStack().pop_back();
    return result;
}

LRESULT CWnd::Default() {
    if (MessageStack().empty()) return 0;
    // Copied, not referenced: the default handling may send messages that push onto the stack, and
    // the vector may then move its storage.
    const CurrentMessage m = MessageStack().back();
    return DefWindowProc(m.msg, m.wParam, m.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Notifications from our own controls are dropped while a data exchange
    // writes to them, so a write-back never re-enters the handlers.
    if (lParam != 0 && IsNotifyLockedOut()) return TRUE;
    // The low word is the identifier and the high word the code: 0x03000010 is EN_CHANGE from
    // control 0x10. Commands with no control in lParam, such as menu choices, get here even during
    // an exchange.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
}

BOOL CWnd::OnNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr) return FALSE;
    // As with commands: nothing reaches the handlers while a data exchange runs. A list
    // asking for a text to show is a question, not a change: it is always answered.
    if (IsNotifyLockedOut() && header->code != LVN_GETDISPINFO) return TRUE;
    const AFX_MSGMAP_ENTRY* e =
        FindMessageEntry(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
    // FALSE passes the notification on to the default handling, whereas one muted above counts as
    // handled, with the result 0 set by OnWndMsg.
    if (e == nullptr) return FALSE;
    *result = e->pfn(this, WM_NOTIFY, 0, lParam);
    return TRUE;
}

bool CWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_COMMAND) {
        *result = 0;
        return OnCommand(wParam, lParam) != FALSE;
    }
    if (msg == WM_NOTIFY) {
        *result = 0;
        return OnNotify(wParam, lParam, result) != FALSE;
    }
    // Every kind of colour message shares one map key, so a single entry serves them all. The
    // handler still gets the original msg and can tell the kinds apart.
    const UINT key = IsCtlColorMessage(msg) ? WM_CTLCOLOR : msg;
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(key, 0, 0);
    if (e == nullptr) return false;
    *result = e->pfn(this, msg, wParam, lParam);
    return true;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Goes to the backend's default and not through AfxSendMessage, which would offer the message
    // to this object's map again.
    return afx_backend::DefWindowProc(m_hWnd, msg, wParam, lParam);
}

// Like the other base handlers here, this repeats the message on top of the stack and ignores its
// arguments. An override that calls the base with changed values still gets the default handling
// of the original ones.
void CWnd::OnSysCommand(UINT /*id*/, LPARAM /*lParam*/) { Default(); }

void CWnd::OnPaint() { Default(); }

void CWnd::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) { Default(); }

HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }

HBRUSH CWnd::OnCtlColor(CDC* /*pDC*/, CWnd* /*pWnd*/, UINT /*ctlColor*/) {
    return reinterpret_cast<HBRUSH>(Default());
}

void AfxSetWindowText(HWND hWnd, LPCTSTR text) {
    if (hWnd == nullptr) return;
    const std::string wanted = text == nullptr ? "" : text;
    std::string current;
    if (CWnd* w = CWnd::FromHandle(hWnd)) w->GetWindowText(current);
    // An unchanged text is not sent again, because an edit control reports EN_CHANGE for every
    // WM_SETTEXT, even when the text is the same.
    if (current != wanted)
        AfxSendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wanted.c_str()));
}
