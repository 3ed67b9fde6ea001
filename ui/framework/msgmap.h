// Message-map entries. A class declares DECLARE_MESSAGE_MAP() in its body and
// lists its entries between BEGIN_MESSAGE_MAP(Class, Base) and
// END_MESSAGE_MAP(); the most derived class's entries win.
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_PAINT()
//       ON_CBN_SELCHANGE(IDC_LIST, &CMyDlg::OnSelchangeList)
//   END_MESSAGE_MAP()
#pragma once

#include "ui/framework/gdi.h"
#include "ui/framework/wnd.h"

/// Marks a message handler in a class body; expands to nothing.
#define afx_msg

/// The OnCtlColor kind (CTLCOLOR_*) of a WM_CTLCOLOR* message.
constexpr UINT AfxCtlColorKind(UINT msg) {
    switch (msg) {
        case WM_CTLCOLOREDIT:
            return CTLCOLOR_EDIT;
        case WM_CTLCOLORLISTBOX:
            return CTLCOLOR_LISTBOX;
        case WM_CTLCOLORBTN:
            return CTLCOLOR_BTN;
        case WM_CTLCOLORDLG:
            return CTLCOLOR_DLG;
        default:
            return CTLCOLOR_STATIC;
    }
}

/// Entry for WM_COMMAND with notification `code` from control or command `id`.
template <class T>
AFX_MSGMAP_ENTRY AfxCommandEntry(UINT code, int id, void (T::*fn)()) {
    const UINT uid = static_cast<WORD>(id);
    return {WM_COMMAND, code, uid, uid, [fn](CCmdTarget* t, UINT, WPARAM, LPARAM) -> LRESULT {
                (static_cast<T*>(t)->*fn)();
                return 0;
            }};
}

/// Entry for WM_COMMAND with notification `code` from any control `first` ... `last`.
template <class T>
AFX_MSGMAP_ENTRY AfxCommandRangeEntry(UINT code, int first, int last, void (T::*fn)()) {
    return {WM_COMMAND, code, static_cast<WORD>(first), static_cast<WORD>(last),
            [fn](CCmdTarget* t, UINT, WPARAM, LPARAM) -> LRESULT {
                (static_cast<T*>(t)->*fn)();
                return 0;
            }};
}

/// Entry for WM_SYSCOMMAND: fn(command, lParam).
template <class T>
AFX_MSGMAP_ENTRY AfxSysCommandEntry(void (T::*fn)(UINT, LPARAM)) {
    return {WM_SYSCOMMAND, 0, 0, 0, [fn](CCmdTarget* t, UINT, WPARAM w, LPARAM l) -> LRESULT {
                (static_cast<T*>(t)->*fn)(static_cast<UINT>(w), l);
                return 0;
            }};
}

/// Entry for WM_PAINT.
template <class T>
AFX_MSGMAP_ENTRY AfxPaintEntry(void (T::*fn)()) {
    return {WM_PAINT, 0, 0, 0, [fn](CCmdTarget* t, UINT, WPARAM, LPARAM) -> LRESULT {
                (static_cast<T*>(t)->*fn)();
                return 0;
            }};
}

/// Entry for WM_QUERYDRAGICON: returns the drag icon.
template <class T>
AFX_MSGMAP_ENTRY AfxQueryDragIconEntry(HCURSOR (T::*fn)()) {
    return {WM_QUERYDRAGICON, 0, 0, 0, [fn](CCmdTarget* t, UINT, WPARAM, LPARAM) -> LRESULT {
                return reinterpret_cast<LRESULT>((static_cast<T*>(t)->*fn)());
            }};
}

/// Entry for every WM_CTLCOLOR* message: fn(context, control, CTLCOLOR_ kind) returns a brush.
template <class T>
AFX_MSGMAP_ENTRY AfxCtlColorEntry(HBRUSH (T::*fn)(CDC*, CWnd*, UINT)) {
    return {WM_CTLCOLOR, 0, 0, 0, [fn](CCmdTarget* t, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
                CDC dc(reinterpret_cast<HDC>(w));
                CWnd* control = CWnd::FromHandle(reinterpret_cast<HWND>(l));
                return reinterpret_cast<LRESULT>(
                    (static_cast<T*>(t)->*fn)(&dc, control, AfxCtlColorKind(msg)));
            }};
}

/// Entry for WM_NOTIFY with `code` from control `id`: fn(header, result).
template <class T>
AFX_MSGMAP_ENTRY AfxNotifyEntry(UINT code, int id, void (T::*fn)(NMHDR*, LRESULT*)) {
    const UINT uid = static_cast<UINT>(id);
    return {WM_NOTIFY, code, uid, uid, [fn](CCmdTarget* t, UINT, WPARAM, LPARAM l) -> LRESULT {
                LRESULT result = 0;
                (static_cast<T*>(t)->*fn)(reinterpret_cast<NMHDR*>(l), &result);
                return result;
            }};
}

/// Entry for WM_SIZE: fn(SIZE_ kind, client width, client height).
template <class T>
AFX_MSGMAP_ENTRY AfxSizeEntry(void (T::*fn)(UINT, int, int)) {
    return {WM_SIZE, 0, 0, 0, [fn](CCmdTarget* t, UINT, WPARAM w, LPARAM l) -> LRESULT {
                (static_cast<T*>(t)->*fn)(static_cast<UINT>(w), LOWORD(static_cast<DWORD>(l)),
                                          HIWORD(static_cast<DWORD>(l)));
                return 0;
            }};
}

/// A menu or accelerator command, or a button click (same code).
#define ON_COMMAND(id, memberFxn) AfxCommandEntry<ThisClass>(BN_CLICKED, id, memberFxn),
/// A button's click notification.
#define ON_BN_CLICKED(id, memberFxn) AfxCommandEntry<ThisClass>(BN_CLICKED, id, memberFxn),
/// A combo box's selection change by the user.
#define ON_CBN_SELCHANGE(id, memberFxn) AfxCommandEntry<ThisClass>(CBN_SELCHANGE, id, memberFxn),
/// An edit field's text change.
#define ON_EN_CHANGE(id, memberFxn) AfxCommandEntry<ThisClass>(EN_CHANGE, id, memberFxn),
/// A selection change in any combo box `first` ... `last`.
#define ON_CBN_SELCHANGE_RANGE(first, last, memberFxn) \
    AfxCommandRangeEntry<ThisClass>(CBN_SELCHANGE, first, last, memberFxn),
/// A text change in any edit field `first` ... `last`.
#define ON_EN_CHANGE_RANGE(first, last, memberFxn) \
    AfxCommandRangeEntry<ThisClass>(EN_CHANGE, first, last, memberFxn),
/// A WM_NOTIFY `code` from control `id` to fn(NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn) AfxNotifyEntry<ThisClass>(code, id, memberFxn),
/// WM_SIZE to OnSize(UINT, int, int).
#define ON_WM_SIZE() AfxSizeEntry<ThisClass>(&ThisClass::OnSize),
/// WM_SYSCOMMAND to OnSysCommand(UINT, LPARAM).
#define ON_WM_SYSCOMMAND() AfxSysCommandEntry<ThisClass>(&ThisClass::OnSysCommand),
/// WM_PAINT to OnPaint().
#define ON_WM_PAINT() AfxPaintEntry<ThisClass>(&ThisClass::OnPaint),
/// WM_QUERYDRAGICON to OnQueryDragIcon().
#define ON_WM_QUERYDRAGICON() AfxQueryDragIconEntry<ThisClass>(&ThisClass::OnQueryDragIcon),
/// WM_CTLCOLOR* to OnCtlColor(CDC*, CWnd*, UINT).
#define ON_WM_CTLCOLOR() AfxCtlColorEntry<ThisClass>(&ThisClass::OnCtlColor),
