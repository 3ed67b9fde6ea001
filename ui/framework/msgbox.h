// Modal prompts: message boxes titled with the program's name, and the hook
// through which tests answer them without a window.
#pragma once

#include <functional>
#include <string>

#include "ui/framework/wintypes.h"

/// Answers a prompt instead of showing it: gets text, caption and type, returns the button.
using AfxPromptHandler =
    std::function<int(const std::string& text, const std::string& caption, UINT type)>;

/// Shows a modal message box over the active dialog, captioned with AfxGetAppName().
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
/// Routes every later prompt to `handler` (empty: show real boxes); returns the previous one.
AfxPromptHandler AfxSetPromptHandler(AfxPromptHandler handler);
