// COvalithApp: the application object. main() (ui/main.cpp) holds the one
// static instance and hands control to the framework, which calls
// InitInstance; InitInstance runs the calculator dialog modally (or, with
// --planner [PLAN.csv], the site planner) and the program ends when it closes.
#pragma once

#include "ui/framework/winapp.h"

/// The application: prepares the platform and runs the calculator dialog.
class COvalithApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
public:
    COvalithApp() = default;
    ~COvalithApp() override = default;

    /// Runs the calculator dialog modally as the main window, or the site planner when the
    /// first argument is --planner (the second, if any, the plan it opens); always FALSE (no
    /// loop after it).
    BOOL InitInstance() override;
};

/// The settings key the framework is told to use; nothing is stored under it.
inline constexpr const char* kOvalithRegistryKey = "应用程序向导生成的本地应用程序";
