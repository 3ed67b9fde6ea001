// The planner's layout at any size: the template gives the smallest window;
// the extra width goes to the group list (the right part moves along), the
// extra height to the group list and the site figures (what is below them
// moves down).
#include "ui/planner_dlg.h"
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace {

// In the template's dialog units: where the right part begins, and the bottoms of the two
// lists that grow.
constexpr int kRightPartX = 404;
constexpr int kGroupListBottom = 150;
constexpr int kFiguresBottom = 302;

int Scale(int units, int pixels, int templateUnits) {
    return (units * pixels + templateUnits / 2) / templateUnits;
}

}  // namespace

void CPlannerDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    if (m_nMinCx <= 0 || m_nMinCy <= 0 || nType == SIZE_MINIMIZED) return;
    const DialogTemplate& tmpl = PlannerDialogTemplate();
    const int dx = cx > m_nMinCx ? cx - m_nMinCx : 0;
    const int dy = cy > m_nMinCy ? cy - m_nMinCy : 0;
    // The children are in template order.
    CWnd* child = GetWindow(GW_CHILD);
    for (const ControlTemplate& c : tmpl.controls) {
        if (child == nullptr) break;
        int x = Scale(c.x, m_nMinCx, tmpl.cx);
        int y = Scale(c.y, m_nMinCy, tmpl.cy);
        int w = Scale(c.cx, m_nMinCx, tmpl.cx);
        int h = Scale(c.cy, m_nMinCy, tmpl.cy);
        if (c.id == IDC_PL_GROUPS) {
            w += dx;
            h += dy;
        } else if (c.x >= kRightPartX) {
            x += dx;
            if (c.id == IDC_PL_FIGURES) h += dy;
            if (c.y >= kFiguresBottom) y += dy;
        } else if (c.y >= kGroupListBottom) {
            y += dy;
        }
        child->MoveWindow(x, y, w, h, TRUE);
        child = child->GetWindow(GW_HWNDNEXT);
    }
    Invalidate();
}
