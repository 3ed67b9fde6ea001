// The Win32 backend's open and save dialogs: the common dialogs, whose
// library is loaded on first use only, so that a program that never shows
// one does not pay for it at start-up. windows.h declares them (commdlg.h).
#include "ui/framework/backend.h"
#include "ui/framework/win32/win32_internal.h"

namespace {

using FileFn = BOOL(WINAPI*)(OPENFILENAMEW*);

FileFn Load(const char* name) {
    static HMODULE comdlg = LoadLibraryW(L"comdlg32.dll");
    if (comdlg == nullptr) return nullptr;
    return reinterpret_cast<FileFn>(reinterpret_cast<void*>(GetProcAddress(comdlg, name)));
}

// "label\0patterns\0...\0\0", the form the dialog takes its filters in.
std::wstring FilterList(const AfxFileDialogRequest& request) {
    std::wstring out;
    for (const auto& [label, patterns] : request.filters) {
        out += afx_win32::Widen(label);
        out += L'\0';
        out += afx_win32::Widen(patterns);
        out += L'\0';
    }
    out += L'\0';
    return out;
}

}  // namespace

namespace afx_backend {

std::optional<std::string> FileDialog(HWND owner, const AfxFileDialogRequest& request) {
    FileFn show = Load(request.open ? "GetOpenFileNameW" : "GetSaveFileNameW");
    if (show == nullptr) return {};
    const std::wstring filters = FilterList(request);
    const std::wstring title = afx_win32::Widen(request.title);
    const std::wstring ext = afx_win32::Widen(request.defaultExt);
    const std::wstring dir = afx_win32::Widen(request.initialDir);
    std::wstring file = afx_win32::Widen(request.fileName);
    file.resize(32768, L'\0');  // room for the longest path the system allows
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    HWND modal = afx_win32::ActiveModalDialog();
    ofn.hwndOwner = modal != nullptr ? modal : owner;
    ofn.lpstrFilter = request.filters.empty() ? nullptr : filters.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    if (request.overwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
    if (request.fileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;
    if (!show(&ofn)) return {};
    file.resize(wcsnlen(file.c_str(), file.size()));
    return afx_win32::Narrow(file);
}

}  // namespace afx_backend
