// The Qt widget behind a framework window, for the walks' Qt drivers.
#pragma once

#include <QApplication>
#include <QWidget>
#include <cstdint>

#include "ui/framework/wnd.h"

namespace ovalith::walk {

/// The widget the Qt backend made for `wnd`; nullptr when there is none.
inline QWidget* WidgetOf(const CWnd* wnd) {
    if (wnd == nullptr) return nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->property("ovalith_hwnd").toULongLong() ==
            reinterpret_cast<std::uintptr_t>(wnd->m_hWnd)) {
            return w;
        }
    }
    return nullptr;
}

}  // namespace ovalith::walk
