// What the Qt backend keeps behind each opaque handle. Only files in this
// folder see these definitions.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/framework/template.h"

class QEventLoop;
class QPainter;

struct HWND__;

/// A dialog's system menu: the items the program appended, in order.
struct HMENU__ {
    struct Item {
        UINT id = 0;           ///< WM_SYSCOMMAND identifier, 0 for a separator
        std::string text;      ///< label as bytes
        std::string shortcut;  ///< its keys ("Ctrl+P"), empty for none
    };
    std::vector<Item> items;   ///< appended items
    HWND__* window = nullptr;  ///< the dialog whose menu this is
};

/// A dialog or control: its widget, template identity and creation order.
struct HWND__ {
    QPointer<QWidget> widget;  ///< the Qt widget; null once Qt destroyed it
    bool isDialog = false;     ///< top-level dialog rather than control
    ControlKind kind = ControlKind::Static;
    int id = 0;                     ///< control identifier
    DWORD style = 0;                ///< template style flags
    HWND__* parent = nullptr;       ///< dialog of a control, owner of a dialog
    std::vector<HWND__*> children;  ///< controls in template order (dialogs only)
    std::string text;               ///< the text as bytes, as last set or typed
    HFONT font = nullptr;           ///< font given by WM_SETFONT, null for the dialog font
    bool painting = false;          ///< inside the widget's paint event
    QEventLoop* loop = nullptr;     ///< running modal loop (dialogs only)
    bool endRequested = false;      ///< EndDialog ran (dialogs only)
    int modalResult = 0;            ///< EndDialog's result (dialogs only)
    HMENU__ systemMenu;             ///< items appended to the system menu (dialogs only)
};

/// A font created by CreateFontA.
struct HFONT__ {
    QFont font;
};

/// A paint or colour context.
struct HDC__ {
    QPainter* painter = nullptr;  ///< open painter while painting, else null
    QColor textColor;             ///< colour set by SetTextColor
    bool textColorSet = false;    ///< whether SetTextColor ran
};

/// A brush; the Qt backend makes only the default brush.
struct HBRUSH__ {};

/// An icon resource at the sizes the backend draws.
struct HICON__ {
    QIcon icon;
};

namespace afx_qt {

/// The handle record of a live window, or null.
HWND__* Lookup(HWND hWnd);
/// Registers a new record as live.
void Register(HWND__* h);
/// Forgets a record (it is deleted by the caller).
void Unregister(HWND__* h);
/// The live dialogs owned by `owner`.
std::vector<HWND__*> OwnedDialogs(const HWND__* owner);
/// The handle of the control or dialog whose widget is `w`, or null.
HWND__* FromWidget(const QWidget* w);
/// Bytes to a Qt string and back; texts are UTF-8 on this platform.
QString ToQt(const std::string& bytes);
/// Renders the template text of a label: "&&" shows "&", a single "&" marks a mnemonic.
QString LabelText(const std::string& bytes, DWORD style);
/// Recomputes the accessible names that come from labels (after a label's text changed).
void RefreshAccessibleNames(HWND__* dialog);
/// Delivers a control notification to the control's dialog.
void Notify(HWND__* control, UINT code);

}  // namespace afx_qt
