// Dialog templates as plain data: what a resource compiler would produce, in
// a form the backends turn into windows. Positions are in dialog units.
#pragma once

#include <span>

#include "ui/framework/wintypes.h"

/// The window class of a template control.
enum class ControlKind { Button, Static, Edit, ComboBox, ListView };

/// One control of a dialog template; controls are created in template order.
struct ControlTemplate {
    ControlKind kind = ControlKind::Static;  ///< window class
    int id = IDC_STATIC;                     ///< control identifier, IDC_STATIC when none
    const char* text = "";                   ///< initial text (bytes, shown as UTF-8)
    int x = 0, y = 0, cx = 0, cy = 0;        ///< place and size in dialog units
    DWORD style = 0;                         ///< WS_/ES_/BS_/SS_/CBS_/LVS_ flags
    DWORD exStyle = 0;                       ///< extended style flags
    UINT imageId = 0;                        ///< icon resource shown by an SS_ICON static
};

/// A dialog template: window properties, font and controls.
struct DialogTemplate {
    UINT id = 0;                                ///< template resource identifier
    const char* caption = "";                   ///< window caption
    int x = 0, y = 0, cx = 0, cy = 0;           ///< place and size in dialog units
    DWORD style = 0;                            ///< WS_/DS_ flags; WS_THICKFRAME: resizable,
                                                ///< never smaller than cx x cy
    DWORD exStyle = 0;                          ///< WS_EX_ flags
    int pointSize = 9;                          ///< font size in points
    const char* faceName = "";                  ///< font face name as written in the template
    int weight = 0;                             ///< font weight, 0 = default
    bool italic = false;                        ///< italic font
    BYTE charSet = DEFAULT_CHARSET;             ///< font character set
    std::span<const ControlTemplate> controls;  ///< the controls, in template order
};
