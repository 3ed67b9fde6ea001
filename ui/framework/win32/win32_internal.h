// What the Win32 backend's files share: text conversion at the seam, the
// in-memory dialog template, window subclassing and per-dialog state. Only
// files in this folder include it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/utf16.h"
#include "ui/framework/template.h"

namespace afx_win32 {

// Texts cross the seam as UTF-8 and reach the window system as UTF-16.
using ovalith::platform::Narrow;
using ovalith::platform::Widen;

/// An extended dialog template in memory, DWORD-aligned, built from `tmpl`
/// without WS_VISIBLE (the framework shows the dialog itself).
std::vector<DWORD> BuildDialogTemplate(const DialogTemplate& tmpl);

/// Routes the window's messages through the framework's wrappers (a bound
/// window's message map first) with a Unicode window procedure.
void Subclass(HWND hWnd);
/// The window system's handling of a message, as before Subclass.
LRESULT CallOriginal(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

/// State of one dialog between its creation and destruction.
struct DialogState {
    bool inLoop = false;          ///< its modal loop is running
    bool endRequested = false;    ///< EndModalLoop ran
    int result = 0;               ///< EndModalLoop's result
    HWND pendingFocus = nullptr;  ///< focus to give once the dialog shows
    std::vector<HWND> disabled;   ///< windows its modal run disabled
    SIZE minTrack{};              ///< smallest window size of a resizable dialog, else 0 x 0
};

/// The state of a dialog made by CreateDialogWindow, or null.
DialogState* StateOf(HWND hDlg);
/// Starts the state of a new dialog.
void AddState(HWND hDlg);
/// Re-enables the windows a modal run disabled and forgets the dialog.
void DropState(HWND hDlg);
/// Re-enables the windows the dialog's modal run disabled.
void ReleaseModal(HWND hDlg);
/// The innermost dialog whose modal loop runs, or null.
HWND ActiveModalDialog();

/// Registers the list-view class, loading the common-control library on first
/// use only: a program without list views never loads it. False when it cannot.
bool EnsureListViewClass();
/// Gives the list views of a new dialog their report manners (whole-row selection).
void PrepareListViews(HWND hDlg);
/// Sends a list-view message that carries a byte text (LVM_INSERTITEM,
/// LVM_SETITEMTEXT, LVM_INSERTCOLUMN) as its UTF-16 form; false for other messages.
bool SendListText(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
/// Answers an owner-data list's UTF-16 questions to the window `h` that owns it: a cell's
/// text (LVN_GETDISPINFOW) through the owner's byte-text handler, and the row a typed
/// prefix finds (LVN_ODFINDITEMW) from those texts; false for other notifications.
bool AnswerOwnerDataList(HWND h, WPARAM wParam, LPARAM lParam, LRESULT* result);

}  // namespace afx_win32
