// Dialog windows of the Win32 backend: creation from the template, showing
// centred, the modal loop with its end and quit requests, and destruction.
#include <map>

#include "ui/framework/backend.h"
#include "ui/framework/win32/win32_internal.h"

namespace afx_win32 {

namespace {

std::map<HWND, DialogState>& States() {
    static std::map<HWND, DialogState> states;
    return states;
}
std::vector<HWND>& ModalStack() {
    static std::vector<HWND> stack;
    return stack;
}

// The dialog manager calls this for every message after our subclass passed
// it on; FALSE leaves each message to the dialog's default handling. The
// framework sends its own WM_INITDIALOG once the wrapper is bound.
INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A loop that retrieves the quit request posts it again before it ends, so
// that the request stands for the loops outside it and for the framework.
void Repost(const MSG& quit) { PostQuitMessage(static_cast<int>(quit.wParam)); }

// Disables every other enabled top-level window of this thread while the
// dialog runs modally: input goes to the dialog alone.
BOOL CALLBACK DisableOther(HWND h, LPARAM param) {
    auto* dlg = reinterpret_cast<HWND>(param);
    DialogState* state = StateOf(dlg);
    if (h != dlg && state != nullptr && IsWindowVisible(h) && IsWindowEnabled(h)) {
        EnableWindow(h, FALSE);
        state->disabled.push_back(h);
    }
    return TRUE;
}

RECT CentreArea(HWND owner) {
    RECT area{};
    if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner)) {
        GetWindowRect(owner, &area);
        return area;
    }
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

}  // namespace

DialogState* StateOf(HWND hDlg) {
    auto it = States().find(hDlg);
    return it == States().end() ? nullptr : &it->second;
}

void AddState(HWND hDlg) { States()[hDlg] = DialogState{}; }

void ReleaseModal(HWND hDlg) {
    DialogState* state = StateOf(hDlg);
    if (state == nullptr) return;
    for (HWND h : state->disabled) {
        if (IsWindow(h)) EnableWindow(h, TRUE);
    }
    state->disabled.clear();
}

void DropState(HWND hDlg) {
    ReleaseModal(hDlg);
    States().erase(hDlg);
}

HWND ActiveModalDialog() { return ModalStack().empty() ? nullptr : ModalStack().back(); }

}  // namespace afx_win32

namespace afx_backend {

using afx_win32::StateOf;

HWND CreateDialogWindow(const DialogTemplate& tmpl, HWND owner) {
    for (const ControlTemplate& c : tmpl.controls) {
        if (c.kind == ControlKind::ListView && !afx_win32::EnsureListViewClass()) return nullptr;
    }
    const std::vector<DWORD> data = afx_win32::BuildDialogTemplate(tmpl);
    HWND h = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                        reinterpret_cast<LPCDLGTEMPLATEW>(data.data()), owner,
                                        &afx_win32::DialogProc, 0);
    if (h == nullptr) return nullptr;
    afx_win32::AddState(h);
    if ((tmpl.style & WS_THICKFRAME) != 0) {
        // The template's size is the smallest the window may be made.
        RECT box{};
        GetWindowRect(h, &box);
        StateOf(h)->minTrack = SIZE{box.right - box.left, box.bottom - box.top};
    }
    afx_win32::PrepareListViews(h);
    afx_win32::Subclass(h);
    for (HWND c = ::GetWindow(h, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT)) {
        afx_win32::Subclass(c);
    }
    for (const ControlTemplate& c : tmpl.controls) {
        if (c.imageId == 0) continue;
        if (HICON icon = LoadIcon(c.imageId)) {
            SendMessageW(::GetDlgItem(h, c.id), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        }
    }
    return h;
}

void DestroyWindow(HWND hWnd) {
    if (!::IsWindow(hWnd)) return;
    // Owners take their input back before the dialog goes, so activation
    // returns to them rather than to another program.
    afx_win32::ReleaseModal(hWnd);
    ::DestroyWindow(hWnd);
}

bool IsWindow(HWND hWnd) { return hWnd != nullptr && ::IsWindow(hWnd) != FALSE; }

void ShowCentered(HWND hDlg, HWND owner, bool modal) {
    afx_win32::DialogState* state = StateOf(hDlg);
    if (state == nullptr) return;
    RECT box{};
    GetWindowRect(hDlg, &box);
    const RECT area = afx_win32::CentreArea(owner);
    const int x = area.left + ((area.right - area.left) - (box.right - box.left)) / 2;
    const int y = area.top + ((area.bottom - area.top) - (box.bottom - box.top)) / 2;
    SetWindowPos(hDlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (modal) {
        EnumThreadWindows(GetCurrentThreadId(), &afx_win32::DisableOther,
                          reinterpret_cast<LPARAM>(hDlg));
    }
    ::ShowWindow(hDlg, SW_SHOW);
    SetForegroundWindow(hDlg);
    if (HWND focus = state->pendingFocus) {
        state->pendingFocus = nullptr;
        if (::IsWindow(focus)) ::SetFocus(focus);
    }
}

int RunModalLoop(HWND hDlg) {
    if (StateOf(hDlg) == nullptr) return -1;
    afx_win32::ModalStack().push_back(hDlg);
    StateOf(hDlg)->inLoop = true;
    bool quit = false;
    MSG m{};
    while (StateOf(hDlg) != nullptr && !StateOf(hDlg)->endRequested) {
        const BOOL got = GetMessageW(&m, nullptr, 0, 0);
        if (got == 0) {
            afx_win32::Repost(m);
            quit = true;
            break;
        }
        if (got < 0) break;
        if (!IsDialogMessageW(hDlg, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    afx_win32::ModalStack().pop_back();
    afx_win32::DialogState* state = StateOf(hDlg);
    if (state == nullptr) return -1;
    state->inLoop = false;
    state->endRequested = false;
    afx_win32::ReleaseModal(hDlg);
    ::ShowWindow(hDlg, SW_HIDE);
    return quit ? -1 : state->result;
}

void EndModalLoop(HWND hDlg, int result) {
    afx_win32::DialogState* state = StateOf(hDlg);
    if (state == nullptr) return;
    state->result = result;
    state->endRequested = true;
    if (state->inLoop) {
        PostMessageW(hDlg, WM_NULL, 0, 0);  // wakes the loop to see the request
    } else {
        ::ShowWindow(hDlg, SW_HIDE);  // a modeless dialog simply disappears
    }
}

void RunMessageLoop() {
    MSG m{};
    for (;;) {
        const BOOL got = GetMessageW(&m, nullptr, 0, 0);
        if (got == 0) afx_win32::Repost(m);
        if (got <= 0) break;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

void PostQuit(int exitCode) { PostQuitMessage(exitCode); }

bool QuitPosted(int* exitCode) {
    MSG m{};
    if (!PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) return false;
    if (exitCode != nullptr) *exitCode = static_cast<int>(m.wParam);
    return true;
}

void WithdrawQuit() {
    MSG m{};
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

}  // namespace afx_backend
