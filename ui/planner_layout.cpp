#include "ui/planner_layout.h"

#include "ui/framework/wnd.h"
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace {

// In the template's dialog units: where the right part begins, and the bottom of the group
// list; the site figures' bottom follows the site options above them.
constexpr int kRightPartX = 404;
constexpr int kGroupListBottom = 150;

int FiguresBottom(const DialogTemplate& tmpl) {
    for (const ControlTemplate& c : tmpl.controls) {
        if (c.id == IDC_PL_FIGURES) return c.y + c.cy;
    }
    return tmpl.cy;
}

int Scale(int units, int pixels, int templateUnits) {
    return (units * pixels + templateUnits / 2) / templateUnits;
}

}  // namespace

namespace planner {

void LayOut(CWnd& dlg, int minCx, int minCy, int cx, int cy) {
    const DialogTemplate& tmpl = PlannerDialogTemplate();
    const int dx = cx > minCx ? cx - minCx : 0;
    const int dy = cy > minCy ? cy - minCy : 0;
    const int figuresBottom = FiguresBottom(tmpl);
    // The children are in template order.
    CWnd* child = dlg.GetWindow(GW_CHILD);
    for (const ControlTemplate& c : tmpl.controls) {
        if (child == nullptr) break;
        int x = Scale(c.x, minCx, tmpl.cx);
        int y = Scale(c.y, minCy, tmpl.cy);
        int w = Scale(c.cx, minCx, tmpl.cx);
        int h = Scale(c.cy, minCy, tmpl.cy);
        if (c.id == IDC_PL_GROUPS) {
            w += dx;
            h += dy;
        } else if (c.x >= kRightPartX) {
            x += dx;
            if (c.id == IDC_PL_FIGURES) h += dy;
            if (c.y >= figuresBottom) y += dy;
        } else if (c.y >= kGroupListBottom) {
            y += dy;
        }
        child->MoveWindow(x, y, w, h, TRUE);
        child = child->GetWindow(GW_HWNDNEXT);
    }
}

}  // namespace planner
