// The seam between the portable framework and a window system. The
// framework's classes reach the window system only through the functions
// below; exactly one backend defines them in a build: Win32 (win32/) when
// building for Windows, Qt 6 (qt/) everywhere else. The seam is one-way: a
// backend reaches the framework only through the one Framework interface the
// framework hands it with Connect. Nothing here names a toolkit type.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/framework/filedialog.h"
#include "ui/framework/resources.h"
#include "ui/framework/template.h"

namespace afx_backend {

/// What a backend may ask of the framework; the framework implements it once.
class Framework {
public:
    /// Delivers a message to the framework object bound to `hWnd` (its message map
    /// first) and stores the result; false when no object is bound to the window.
    virtual bool Dispatch(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
    /// Called just before a window disappears, so that no wrapper keeps its handle.
    virtual void WindowDestroyed(HWND hWnd) = 0;
    /// The application's name: caption of prompts, program name given to the window system.
    virtual const char* AppName() = 0;
    /// The renderer of icon resource `id`, or null when the program registered none.
    virtual IconRenderer FindIcon(UINT id) = 0;

protected:
    ~Framework() = default;
};

namespace detail {
inline Framework* g_framework = nullptr;
}  // namespace detail

/// Hands the backend its way back into the framework; done before Init.
inline void Connect(Framework& framework) { detail::g_framework = &framework; }
/// The interface given to Connect.
inline Framework& Host() { return *detail::g_framework; }

/// Connects to the window system; on failure says why in `error` and returns false.
bool Init(std::string* error);
/// Whether Init has succeeded.
bool IsInitialised();
/// Releases the window system connection.
void Shutdown();
/// Full path of the running executable, UTF-8; empty when it cannot be found.
std::string ModuleFileName();
/// The character, in UTF-8, this window system's dialog faces show between groups of
/// digits when a language names none.
std::string_view DigitGroupSeparator();

/// Creates a hidden dialog window and its controls from `tmpl`, owned by `owner`.
HWND CreateDialogWindow(const DialogTemplate& tmpl, HWND owner);
/// Destroys a window and its children, telling the framework about each.
void DestroyWindow(HWND hWnd);
/// Whether `hWnd` names a live window.
bool IsWindow(HWND hWnd);
/// Centres the dialog over its owner, or the screen without one, and shows it;
/// `modal` blocks input to every other window while it is shown.
void ShowCentered(HWND hDlg, HWND owner, bool modal);
/// Runs the dialog's modal loop until EndModalLoop or a quit request and
/// returns EndModalLoop's result; the framework keeps the quit state and
/// starts no loop while a quit request stands.
int RunModalLoop(HWND hDlg);
/// Ends the dialog's modal loop (also when called before the loop starts).
void EndModalLoop(HWND hDlg, int result);
/// Runs the application's own loop until a quit request.
void RunMessageLoop();
/// Ends every running loop for a quit request with `exitCode`.
void PostQuit(int exitCode);
/// A quit request posted to the window system past the framework (the
/// platform's own PostQuitMessage), with its code; it stays posted.
bool QuitPosted(int* exitCode);
/// Withdraws a quit request posted to the window system.
void WithdrawQuit();

/// GW_CHILD / GW_HWNDNEXT in creation order.
HWND GetRelative(HWND hWnd, UINT cmd);
/// The child of `hDlg` with identifier `id`, or null.
HWND GetDlgItem(HWND hDlg, int id);
/// The identifier of a control; 0 for a dialog.
int GetDlgCtrlID(HWND hWnd);
/// Parent of a control, owner of a dialog.
HWND GetParent(HWND hWnd);
/// The window system's handling of a message (texts, lists, fonts, close, ...).
LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
/// Sends a message whose texts are the framework's bytes (UTF-8) and returns
/// the result; texts are converted where the window system holds another form.
/// A bound window's message map sees the message first. 0 for a null window.
/// Texts are read with WindowText and ItemText; the messages that copy a text
/// out (WM_GETTEXT, WM_GETTEXTLENGTH, CB_GETLBTEXT, CB_GETLBTEXTLEN) copy nothing here.
LRESULT Send(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
/// The window's text as bytes; a drop-down list gives its selected entry, or "".
std::string WindowText(HWND hWnd);
/// The text of entry `index` of a list as bytes; nothing when there is no such entry.
std::optional<std::string> ItemText(HWND hWnd, int index);

/// Gives the keyboard focus to `hWnd` (nothing when it is disabled or hidden).
void SetFocus(HWND hWnd);
/// The window with the keyboard focus.
HWND GetFocus();
/// Focuses the first visible, enabled tab stop of the dialog.
void FocusFirstTabStop(HWND hDlg);
/// Enables or disables input.
void EnableWindow(HWND hWnd, bool enable);
/// Whether the window takes input.
bool IsEnabled(HWND hWnd);
/// Shows or hides a window.
void ShowWindow(HWND hWnd, bool show);
/// Whether the window and its parents are visible.
bool IsVisible(HWND hWnd);
/// Whether the window is minimised.
bool IsIconic(HWND hWnd);
/// Client area in pixels.
RECT ClientRect(HWND hWnd);
/// A control: places it at `rect` in its parent's client pixels. A dialog:
/// keeps its place and makes its client area rect's size, never smaller than
/// a resizable template's; the dialog then gets WM_SIZE with its client size.
void MoveWindow(HWND hWnd, const RECT& rect, bool repaint);
/// The system menu of a dialog, null for a control.
HMENU SystemMenu(HWND hWnd);
/// Appends an item (MF_STRING with `text`, or MF_SEPARATOR) to a system menu;
/// choosing it sends WM_SYSCOMMAND with `id` to the menu's window. A text
/// "Label\tCtrl+P" gives the item a shortcut: where the backend shows the
/// menu itself (Qt), the keys are shown beside the item and choose it while
/// the window is active; where the window system's own menu stays (Win32),
/// only the label is shown. False for keys that are not one key combination.
bool AppendMenuItem(HMENU menu, UINT flags, UINT id, const std::string& text);
/// Text of cell (`item`, `subItem`) of a list view; nothing when there is no such cell.
std::optional<std::string> ListItemText(HWND hWnd, int item, int subItem);
/// Heading of column `column` of a list view; nothing past the last column.
std::optional<std::string> ListColumnText(HWND hWnd, int column);
/// Replaces every row of a list view by `rows` (cells from the first column) in one update,
/// without notifications; false, changing nothing, when a row has more cells than there
/// are columns (more than one without columns) or `hWnd` is no list view.
bool ListSetAllItems(HWND hWnd, std::vector<std::vector<std::string>> rows);
/// Shows the open or save dialog `request` describes over `owner`; the
/// chosen path (UTF-8), or nothing when the user cancelled.
std::optional<std::string> FileDialog(HWND owner, const AfxFileDialogRequest& request);
/// Schedules a repaint.
void Invalidate(HWND hWnd);

/// Parameters of CreateFontA.
struct FontSpec {
    int height = 0, width = 0, weight = 0;
    bool italic = false, underline = false, strikeOut = false;
    std::string faceName;
};
/// Creates a font object.
HFONT CreateFont(const FontSpec& spec);
/// Deletes a drawing object made by CreateFont; false for unknown handles.
bool DeleteObject(void* object);
/// Opens a paint context on a window that is painting now, else a context that draws nothing.
HDC BeginPaint(HWND hWnd);
/// Closes a paint context from BeginPaint.
void EndPaint(HWND hWnd, HDC hdc);
/// Sets the text colour of a context; returns the previous one.
COLORREF SetTextColor(HDC hdc, COLORREF color);
/// Draws an icon at x, y in a paint context.
bool DrawIcon(HDC hdc, int x, int y, HICON icon);
/// The icon resource `id`, or null.
HICON LoadIcon(UINT id);
/// The program's arguments after its own name as UTF-8, from what main() received (on
/// Windows from the process's UTF-16 command line, so any script survives).
std::vector<std::string> CommandLineArguments(int argc, char** argv);
/// Opens the file at `path` (UTF-8) with the desktop's program for its kind (a web page in
/// the browser) without waiting; false when nothing could be started.
bool OpenWithDesktop(const std::string& path);
/// Shows a modal message box over `owner` and returns the button pressed.
int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);
/// Screen metrics by GetSystemMetrics index.
int SystemMetric(int index);

}  // namespace afx_backend
