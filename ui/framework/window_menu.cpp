/*
 * Keeps one CMenu object per menu handle and appends items through the backend, after checking
 * that a command identifier is fit for a system menu.
 */
#include "ui/framework/window_menu.h"

#include <memory>
#include <unordered_map>

#include "ui/framework/backend.h"

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (hMenu == nullptr) return nullptr;
    static std::unordered_map<HMENU, std::unique_ptr<CMenu>> wrappers;
    auto& wrapper = wrappers[hMenu];
    if (!wrapper) {
        wrapper = std::make_unique<CMenu>();
        wrapper->m_hMenu = hMenu;
    }
    return wrapper.get();
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text) {
    if (m_hMenu == nullptr) return FALSE;
    // The window system keeps the low four bits of a system command for itself.
    const bool separator = (flags & MF_SEPARATOR) != 0;
    // 0x0010 passes; 0x0012 fails on its low bits, and 0xF060 fails because it lies in the
    // system's own range, as SC_CLOSE.
    if (!separator && (id == 0 || id >= 0xF000 || (id & 0xF) != 0)) return FALSE;
    return afx_backend::AppendMenuItem(m_hMenu, flags, static_cast<UINT>(id),
                                       text == nullptr ? "" : text)
               ? TRUE
               : FALSE;
}
