/*
 * Lets a test act on a dialog while that dialog's own message loop has control. Queued actions
 * wait in one list shared by the whole process until a thread timer fires inside a loop. The key,
 * pump and text helpers work on live windows.
 */
#include "tests/win32/dialog_run.h"

#include <vector>

namespace ovalith_test {

namespace {

std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

void CALLBACK RunPending(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    // The list is emptied before anything runs, because an action may call InsideLoop again; its
    // entry then waits for its own timer.
    auto actions = std::move(Pending());
    Pending().clear();
    for (auto& action : actions) action();
}

}  // namespace

void InsideLoop(std::function<void()> action) {
    Pending().push_back(std::move(action));
    SetTimer(nullptr, 0, 0, &RunPending);
}

void PressKey(UINT virtualKey) {
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, virtualKey, 1);
    PostMessageW(focus, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u));
}

void Pump() {
    MSG m{};
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

std::wstring WideText(HWND hWnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace ovalith_test
