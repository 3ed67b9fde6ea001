// CFileDialog: the window system's open and save dialogs, returning the
// chosen path as UTF-8, and the hook through which tests answer them without
// a window (as AfxSetPromptHandler does for message boxes).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/framework/cmdtarget.h"

class CWnd;

// CFileDialog flags (the Win32 values, from the platform's headers on
// Windows; only these are honoured).
#if !defined(_WIN32)
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002u;  ///< save: ask before replacing a file
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004u;     ///< no read-only box (always so)
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000u;    ///< open: only an existing file
#endif

/// Everything a file dialog shows and how it behaves, as the backends and the test hook see it.
struct AfxFileDialogRequest {
    bool open = true;   ///< open dialog, else save dialog
    std::string title;  ///< caption; empty: the window system's "Open" / "Save As"
    /// Filters as (label, patterns) pairs, e.g. ("CSV plans (*.csv)", "*.csv").
    std::vector<std::pair<std::string, std::string>> filters;
    std::string defaultExt;        ///< extension added to a name typed without one, no dot
    std::string initialDir;        ///< folder shown first; empty: the window system's choice
    std::string fileName;          ///< name proposed in the name field
    bool overwritePrompt = false;  ///< save: confirm before replacing an existing file
    bool fileMustExist = false;    ///< open: refuse names of files that do not exist
};

/// Answers a file dialog instead of showing it: the chosen path, or nothing for Cancel.
using AfxFileDialogHandler =
    std::function<std::optional<std::string>(const AfxFileDialogRequest& request)>;

/// Routes every later file dialog to `handler` (empty: show real dialogs); returns the previous
/// one.
AfxFileDialogHandler AfxSetFileDialogHandler(AfxFileDialogHandler handler);

/// Splits a filter such as "CSV plans (*.csv)|*.csv|All files (*.*)|*.*||" into
/// (label, patterns) pairs; a label without patterns is dropped.
std::vector<std::pair<std::string, std::string>> AfxParseFileFilter(const char* filter);

/// An open or save dialog.
class CFileDialog : public CObject {
public:
    /// `openFileDialog` TRUE: open, FALSE: save. `defExt` without a dot, `fileName`
    /// the proposed name, `flags` OFN_ values, `filter` as for AfxParseFileFilter.
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defExt = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCTSTR filter = nullptr, CWnd* parentWnd = nullptr);

    /// Shows the dialog modally; IDOK with a path chosen, else IDCANCEL.
    INT_PTR DoModal();
    /// The chosen file's full path (UTF-8) after IDOK, else "".
    std::string GetPathName() const { return m_strPathName; }
    /// The chosen file's name without its folder.
    std::string GetFileName() const;

    AfxFileDialogRequest m_request;  ///< what the dialog shows; title and folder may be set here

private:
    CWnd* m_pParentWnd;
    std::string m_strPathName;
};
