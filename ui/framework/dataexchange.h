// Dialog data exchange: members <-> control texts, one direction per pass,
// with the framework's prompts when a field cannot be read.
#pragma once

#include <cstdint>

#include "ui/framework/wnd.h"

/// Thrown by CDataExchange::Fail to end a pass; UpdateData catches it.
class CUserException {};

/// State of one UpdateData pass.
class CDataExchange {
public:
    /// Starts a pass over `dlgWnd`; `saveAndValidate` TRUE reads, FALSE writes.
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd) {}

    BOOL m_bSaveAndValidate;  ///< TRUE: read and validate; FALSE: write
    CWnd* m_pDlgWnd;          ///< the dialog whose controls are exchanged

    /// The dialog item `id`; remembers it as the field a failure refers to.
    HWND PrepareCtrl(int id);
    /// As PrepareCtrl, for an edit field (Fail then selects its text).
    HWND PrepareEditCtrl(int id);
    /// Puts the focus into the latest prepared field with all its text selected, ends the pass.
    [[noreturn]] void Fail();

private:
    HWND m_hWndLastControl = nullptr;
    bool m_bEditLastControl = false;
};

/// Binds `control` to the dialog item `id` on the first pass; later passes do nothing.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
/// Exchanges a 32-bit integer with an edit field ("%d").
void DDX_Text(CDataExchange* pDX, int id, int& value);
/// Exchanges a 64-bit integer with an edit field ("%I64d").
void DDX_Text(CDataExchange* pDX, int id, long long& value);
/// Exchanges a 64-bit integer held in a `long` (64-bit on this platform).
void DDX_Text(CDataExchange* pDX, int id, long& value);
/// On reading, prompts and fails unless min <= value <= max.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);

/// Replaces "%1" and "%2" in `format` by `arg1` and `arg2`.
std::string AfxFormatString2(const char* format, const char* arg1, const char* arg2);

/// Prompt shown when a field holds no number.
inline constexpr const char* kAfxPromptInteger = "Please enter an integer.";
/// Prompt shown when a number is out of range; %1 and %2 are the bounds.
inline constexpr const char* kAfxPromptIntegerRange = "Please enter an integer between %1 and %2.";
