// The whole framework in one include, for dialog and application code.
#pragma once

#include "ui/framework/cmdtarget.h"
#include "ui/framework/controls.h"
#include "ui/framework/dataexchange.h"
#include "ui/framework/dialog.h"
#include "ui/framework/filedialog.h"
#include "ui/framework/gdi.h"
#include "ui/framework/listctrl.h"
#include "ui/framework/msgbox.h"
#include "ui/framework/msgmap.h"
#include "ui/framework/resources.h"
#include "ui/framework/shell.h"
#include "ui/framework/winapi.h"
#include "ui/framework/winapp.h"
#include "ui/framework/window_menu.h"
#include "ui/framework/wintypes.h"
#include "ui/framework/wnd.h"
