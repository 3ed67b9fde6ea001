// Wrappers of the standard controls a dialog binds to members.
#pragma once

#include <string>

#include "ui/framework/wnd.h"

/// A combo box; for a drop-down list, code changes never raise CBN_SELCHANGE.
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    /// Appends an entry (unsorted); returns its index.
    int AddString(LPCTSTR text);
    /// Selects entry `index`; out of range clears the selection and returns CB_ERR.
    int SetCurSel(int index);
    /// The selected index, or CB_ERR (-1) when none.
    int GetCurSel() const;
    /// Removes every entry.
    void ResetContent();
    /// Number of entries.
    int GetCount() const;
    /// Text of entry `index` into `text`; returns its length or CB_ERR.
    int GetLBText(int index, std::string& text) const;
};

/// An edit field bound to a member object.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
};
