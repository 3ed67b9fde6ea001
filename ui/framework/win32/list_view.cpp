// The Win32 backend's list view: the common control SysListView32. Its
// library is loaded when the first dialog with a list view is created, so the
// calculator, which has none, starts without it. Texts cross as UTF-8 and
// reach the control as UTF-16.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include "ui/framework/backend.h"
#include "ui/framework/listview_defs.h"
#include "ui/framework/win32/win32_internal.h"

namespace afx_win32 {

namespace {

using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);

bool IsListView(HWND h) {
    wchar_t name[32] = {};
    return GetClassNameW(h, name, 32) > 0 && lstrcmpiW(name, WC_LISTVIEWW) == 0;
}

// The width that shows `heading` whole in the list's header: its text in the
// header's font and the header's margins on both sides, as the Qt backend does.
int HeadingWidth(HWND list, const std::wstring& heading) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    HWND measured = header != nullptr ? header : list;
    HDC dc = GetDC(measured);
    if (dc == nullptr) return 0;
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(measured, WM_GETFONT, 0, 0));
    HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    SIZE size{};
    GetTextExtentPoint32W(dc, heading.c_str(), static_cast<int>(heading.size()), &size);
    if (previous != nullptr) SelectObject(dc, previous);
    ReleaseDC(measured, dc);
    const int margin = 3 * GetSystemMetrics(SM_CXEDGE);
    return static_cast<int>(size.cx) + 2 * margin + 8;
}

// The caller's byte text, or the callback marker that asks the owner for it.
bool IsCallbackText(LPCSTR text) { return text == LPSTR_TEXTCALLBACKA; }

}  // namespace

bool EnsureListViewClass() {
    static const bool ready = [] {
        HMODULE comctl = LoadLibraryW(L"comctl32.dll");
        if (comctl == nullptr) return false;
        auto init = reinterpret_cast<InitFn>(
            reinterpret_cast<void*>(GetProcAddress(comctl, "InitCommonControlsEx")));
        INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
        return init != nullptr && init(&icc) != FALSE;
    }();
    return ready;
}

void PrepareListViews(HWND hDlg) {
    for (HWND c = ::GetWindow(hDlg, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (!IsListView(c)) continue;
        SendMessageW(c, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    }
}

bool SendListText(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == LVM_INSERTITEMA || msg == LVM_SETITEMTEXTA) {
        const auto* in = reinterpret_cast<const LVITEMA*>(lParam);
        if (in == nullptr) return false;
        // The two records differ only in the type of their text pointer.
        LVITEMW item{};
        static_assert(sizeof(item) == sizeof(*in));
        std::memcpy(&item, in, sizeof(item));
        std::wstring text;
        const bool hasText = msg == LVM_SETITEMTEXTA || (in->mask & LVIF_TEXT) != 0;
        if (hasText && !IsCallbackText(in->pszText)) {
            text = Widen(in->pszText != nullptr ? in->pszText : "");
            item.pszText = text.data();
        }
        const UINT wide = msg == LVM_INSERTITEMA ? LVM_INSERTITEMW : LVM_SETITEMTEXTW;
        *result = SendMessageW(hWnd, wide, wParam, reinterpret_cast<LPARAM>(&item));
        return true;
    }
    if (msg == LVM_INSERTCOLUMNA) {
        const auto* in = reinterpret_cast<const LVCOLUMNA*>(lParam);
        if (in == nullptr) return false;
        LVCOLUMNW column{};
        static_assert(sizeof(column) == sizeof(*in));
        std::memcpy(&column, in, sizeof(column));
        std::wstring text;
        if ((in->mask & LVCF_TEXT) != 0) {
            text = Widen(in->pszText != nullptr ? in->pszText : "");
            column.pszText = text.data();
        }
        *result = SendMessageW(hWnd, LVM_INSERTCOLUMNW, wParam, reinterpret_cast<LPARAM>(&column));
        // Without a width the column fits its heading. The control's own
        // LVSCW_AUTOSIZE_USEHEADER cannot do it here: on the last column, which a
        // column being appended is, it fills the rest of the list and pushes every
        // later column out of view.
        if (*result >= 0 && (in->mask & LVCF_WIDTH) == 0) {
            SendMessageW(hWnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(*result),
                         MAKELPARAM(HeadingWidth(hWnd, text), 0));
        }
        return true;
    }
    return false;
}

namespace {

// The text of cell (`item`, `subItem`) as the control holds it; none past its rows or
// columns.
std::optional<std::wstring> WideItemText(HWND hWnd, int item, int subItem) {
    if (!::IsWindow(hWnd) || item < 0 || subItem < 0) return {};
    if (item >= static_cast<int>(SendMessageW(hWnd, LVM_GETITEMCOUNT, 0, 0))) return {};
    if (subItem > 0) {
        HWND header = reinterpret_cast<HWND>(SendMessageW(hWnd, LVM_GETHEADER, 0, 0));
        if (header == nullptr ||
            subItem >= static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)))
            return {};
    }
    std::wstring text(256, L'\0');
    for (;;) {
        LVITEMW cell{};
        cell.iSubItem = subItem;
        cell.pszText = text.data();
        cell.cchTextMax = static_cast<int>(text.size());
        const auto got = static_cast<std::size_t>(SendMessageW(
            hWnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell)));
        if (got + 1 < text.size()) {
            text.resize(got);
            return text;
        }
        text.resize(text.size() * 2);  // it may have been cut: ask again with more room
    }
}

constexpr int kOwnerTextMax = 1024;  // bytes an owner may write into the buffer it is given

// A cell's text from the owner's byte-text handler, into the control's UTF-16 buffer.
LRESULT AnswerText(HWND h, WPARAM wParam, NMLVDISPINFOW* wide) {
    if ((wide->item.mask & LVIF_TEXT) == 0 || wide->item.pszText == nullptr ||
        wide->item.cchTextMax <= 0) {
        return 0;
    }
    std::string buffer(kOwnerTextMax + 1, '\0');
    NMLVDISPINFOA narrow{};
    static_assert(sizeof(narrow) == sizeof(*wide));
    std::memcpy(&narrow, wide, sizeof(narrow));  // they differ only in the text's type
    narrow.hdr.code = LVN_GETDISPINFOA;
    narrow.item.pszText = buffer.data();
    narrow.item.cchTextMax = kOwnerTextMax;
    LRESULT result = 0;
    afx_backend::Host().Dispatch(h, WM_NOTIFY, wParam, reinterpret_cast<LPARAM>(&narrow), &result);
    // The owner wrote into the buffer, or pointed to a text of its own.
    const char* text = narrow.item.pszText;
    std::wstring answer;
    if (text == buffer.data()) {
        answer = Widen(std::string(text, strnlen(text, kOwnerTextMax)));
    } else if (text != nullptr && text != LPSTR_TEXTCALLBACKA) {
        answer = Widen(text);
    }
    const std::size_t room = static_cast<std::size_t>(wide->item.cchTextMax) - 1;
    const std::size_t n = std::min(answer.size(), room);
    std::wmemcpy(wide->item.pszText, answer.data(), n);
    wide->item.pszText[n] = L'\0';
    return result;
}

// The first row from iStart whose first cell begins with the typed text, ignoring case,
// as the control finds it in a list that holds its texts.
LRESULT FindRow(const NMLVFINDITEMW* find) {
    const LVFINDINFOW& what = find->lvfi;
    if ((what.flags & (LVFI_STRING | LVFI_PARTIAL)) == 0 || what.psz == nullptr) return -1;
    HWND list = find->hdr.hwndFrom;
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    const int typed = lstrlenW(what.psz);
    const bool partial = (what.flags & LVFI_PARTIAL) != 0;
    const int start = std::clamp(find->iStart, 0, std::max(count, 1) - 1);
    for (int k = 0; k < count; ++k) {
        const int row = start + k;
        if (row >= count && (what.flags & LVFI_WRAP) == 0) break;
        const std::wstring text = WideItemText(list, row % count, 0).value_or(std::wstring());
        // A partial search compares the typed length of a text at least as long; a whole
        // one, texts of the typed length.
        const auto length = static_cast<int>(text.size());
        if ((partial ? length >= typed : length == typed) &&
            CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.c_str(), typed, what.psz,
                           typed) == CSTR_EQUAL) {
            return row % count;
        }
    }
    return -1;
}

}  // namespace

bool AnswerOwnerDataList(HWND h, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // A list that holds its texts asks only for those set as callbacks, which the framework
    // never sets: its questions go unanswered, as before.
    if (header == nullptr ||
        (header->code != LVN_GETDISPINFOW && header->code != LVN_ODFINDITEMW) ||
        !IsListView(header->hwndFrom) ||
        (GetWindowLongW(header->hwndFrom, GWL_STYLE) & LVS_OWNERDATA) == 0) {
        return false;
    }
    if (header->code == LVN_GETDISPINFOW) {
        *result = AnswerText(h, wParam, reinterpret_cast<NMLVDISPINFOW*>(lParam));
        return true;
    }
    if (header->code == LVN_ODFINDITEMW) {
        *result = FindRow(reinterpret_cast<const NMLVFINDITEMW*>(lParam));
        return true;
    }
    return false;
}

}  // namespace afx_win32

namespace afx_backend {

std::optional<std::string> ListItemText(HWND hWnd, int item, int subItem) {
    std::optional<std::wstring> text = afx_win32::WideItemText(hWnd, item, subItem);
    if (!text) return {};
    return afx_win32::Narrow(*text);
}

bool ListSetAllItems(HWND hWnd, std::vector<std::vector<std::string>> rows) {
    if (!::IsWindow(hWnd) || !afx_win32::IsListView(hWnd)) return false;
    HWND header = reinterpret_cast<HWND>(SendMessageW(hWnd, LVM_GETHEADER, 0, 0));
    const auto columns =
        header == nullptr ? 0
                          : static_cast<std::size_t>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    const std::size_t cells = columns > 0 ? columns : 1;
    for (const auto& row : rows) {
        if (row.size() > cells) return false;
    }
    // Nothing is drawn while the rows go in, and the control makes room for all of them at
    // once: the list is drawn once, after the last row.
    SendMessageW(hWnd, WM_SETREDRAW, FALSE, 0);
    SendMessageW(hWnd, LVM_DELETEALLITEMS, 0, 0);
    SendMessageW(hWnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows.size()), 0);
    std::wstring text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(r);
        text = rows[r].empty() ? std::wstring() : afx_win32::Widen(rows[r][0]);
        item.pszText = text.data();
        const auto at = SendMessageW(hWnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (std::size_t c = 1; c < rows[r].size(); ++c) {
            if (rows[r][c].empty()) continue;
            LVITEMW cell{};
            cell.iSubItem = static_cast<int>(c);
            text = afx_win32::Widen(rows[r][c]);
            cell.pszText = text.data();
            SendMessageW(hWnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(at),
                         reinterpret_cast<LPARAM>(&cell));
        }
    }
    SendMessageW(hWnd, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(hWnd, nullptr, TRUE);
    return true;
}

std::optional<std::string> ListColumnText(HWND hWnd, int column) {
    if (!::IsWindow(hWnd) || column < 0) return {};
    std::wstring text(260, L'\0');
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT;
    col.pszText = text.data();
    col.cchTextMax = static_cast<int>(text.size());
    if (!SendMessageW(hWnd, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                      reinterpret_cast<LPARAM>(&col))) {
        return {};
    }
    text.resize(wcsnlen(text.c_str(), text.size()));
    return afx_win32::Narrow(text);
}

}  // namespace afx_backend
