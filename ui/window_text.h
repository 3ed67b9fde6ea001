// Translation of a window's texts through the active language file
// (ovalith::Translate).
#pragma once

class CWnd;

/// Replaces the window's caption (unless it is empty) and the text of each of
/// its direct children, in creation order, by Translate of the current text.
/// Children whose wrapper's run-time class is exactly "CEdit" or
/// "CIPAddressCtrl" keep their texts; a text a control refuses (a drop-down
/// list's) stays as it was. A text that translates to itself is not set
/// again. Setting an edit field's text raises its change notification, so the
/// window's handlers may run during the walk. All lookups of one walk read the
/// language file once, as it was when the walk began.
void TranslateWindow(CWnd* pWnd);
