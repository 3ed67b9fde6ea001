// List-view vocabulary: the messages, notifications, flags and records of a
// report-style list view, with the Win32 numbers. On Windows they come from
// the platform's common-controls header (through wintypes.h); texts in them
// are the framework's bytes (UTF-8) on every backend.
#pragma once

#include "ui/framework/wintypes.h"

#if !defined(_WIN32)

/// A column of a list view (LVM_INSERTCOLUMN).
struct LVCOLUMN {
    UINT mask = 0;            ///< LVCF_ fields that are valid
    int fmt = 0;              ///< LVCFMT_ alignment
    int cx = 0;               ///< width in pixels
    LPSTR pszText = nullptr;  ///< heading
    int cchTextMax = 0;       ///< size of pszText when reading
    int iSubItem = 0;         ///< column index of the data
};

/// An item or sub-item of a list view (LVM_INSERTITEM, LVM_SETITEMTEXT, LVM_SETITEMSTATE).
struct LVITEM {
    UINT mask = 0;            ///< LVIF_ fields that are valid
    int iItem = 0;            ///< row
    int iSubItem = 0;         ///< column, 0 for the item itself
    UINT state = 0;           ///< LVIS_ state bits
    UINT stateMask = 0;       ///< which state bits `state` sets
    LPSTR pszText = nullptr;  ///< text
    int cchTextMax = 0;       ///< size of pszText when reading
    int iImage = 0;           ///< unused
    LPARAM lParam = 0;        ///< the item's data
};

/// LVN_ITEMCHANGED and kin: which item changed and how.
struct NMLISTVIEW {
    NMHDR hdr;           ///< sender and code
    int iItem = 0;       ///< row
    int iSubItem = 0;    ///< column
    UINT uNewState = 0;  ///< LVIS_ state after the change
    UINT uOldState = 0;  ///< LVIS_ state before it
    UINT uChanged = 0;   ///< LVIF_ fields that changed
    struct {
        LONG x = 0, y = 0;
    } ptAction;         ///< unused
    LPARAM lParam = 0;  ///< the item's data
};

/// LVN_KEYDOWN: a key pressed in the list view.
struct NMLVKEYDOWN {
    NMHDR hdr;       ///< sender and code
    WORD wVKey = 0;  ///< virtual-key code
    UINT flags = 0;  ///< unused
};

/// LVN_GETDISPINFO: the owner of an owner-data list is asked for a cell's text.
struct NMLVDISPINFO {
    NMHDR hdr;    ///< sender and code
    LVITEM item;  ///< iItem and iSubItem asked for; pszText/cchTextMax the buffer to fill
};

// List-view styles (report view, one selection, selection shown without focus, rows whose
// texts the owner gives when they are shown).
inline constexpr DWORD LVS_REPORT = 0x0001u;
inline constexpr DWORD LVS_SINGLESEL = 0x0004u;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008u;
inline constexpr DWORD LVS_OWNERDATA = 0x1000u;

// Messages.
inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
inline constexpr UINT LVM_INSERTITEM = LVM_FIRST + 7;
inline constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
inline constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
inline constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
inline constexpr UINT LVM_REDRAWITEMS = LVM_FIRST + 21;
inline constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 27;
inline constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
inline constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
inline constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
inline constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
inline constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
inline constexpr UINT LVM_SETITEMTEXT = LVM_FIRST + 46;
inline constexpr UINT LVM_SETITEMCOUNT = LVM_FIRST + 47;
inline constexpr UINT LVM_GETSELECTIONMARK = LVM_FIRST + 66;
inline constexpr UINT LVM_SETSELECTIONMARK = LVM_FIRST + 67;

// Notifications (negative codes, as unsigned).
inline constexpr UINT LVN_FIRST = 0u - 100u;
inline constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
inline constexpr UINT LVN_GETDISPINFO = LVN_FIRST - 50;
inline constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;

// Field, state, format and search flags.
inline constexpr UINT LVCF_FMT = 0x1;
inline constexpr UINT LVCF_WIDTH = 0x2;
inline constexpr UINT LVCF_TEXT = 0x4;
inline constexpr UINT LVCF_SUBITEM = 0x8;
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
inline constexpr UINT LVIF_TEXT = 0x1;
inline constexpr UINT LVIF_STATE = 0x8;
inline constexpr UINT LVIS_FOCUSED = 0x1;
inline constexpr UINT LVIS_SELECTED = 0x2;
inline constexpr UINT LVNI_ALL = 0x0;
inline constexpr UINT LVNI_FOCUSED = 0x1;
inline constexpr UINT LVNI_SELECTED = 0x2;
inline constexpr DWORD LVSICF_NOINVALIDATEALL = 0x1;
inline constexpr DWORD LVSICF_NOSCROLL = 0x2;

#endif
