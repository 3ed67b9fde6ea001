#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "planning/group/group_columns.h"
#include "planning/site/site_options.h"
#include "ui/framework/listview_defs.h"
#include "ui/res/planner_ids.h"
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace {

// Style sets of the planner's controls.
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kList = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
constexpr DWORD kTable =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
constexpr DWORD kOwnerTable = kTable | LVS_OWNERDATA;  // texts asked for as rows are shown

constexpr ControlKind B = ControlKind::Button;
constexpr ControlKind S = ControlKind::Static;
constexpr ControlKind E = ControlKind::Edit;
constexpr ControlKind L = ControlKind::ComboBox;
constexpr ControlKind V = ControlKind::ListView;

// The left part holds the group list, which grows with the window, and the
// selected group's form below it; the right part the site options and the
// site figures, whose list grows downwards. Each field follows its label, so
// that it is announced by it; the tab order is this order.
const ControlTemplate kPlannerTop[] = {
    {B, IDC_PL_NEW, "Planner.&New", 4, 4, 44, 14, kButton},
    {B, IDC_PL_OPEN, "Planner.&Open...", 50, 4, 54, 14, kButton},
    {B, IDC_PL_SAVE, "Planner.&Save", 106, 4, 44, 14, kButton},
    {B, IDC_PL_SAVE_AS, "Planner.Save &as...", 152, 4, 60, 14, kButton},
    {B, IDC_PL_REPORT, "Planner.Write &report...", 214, 4, 80, 14, kButton},
    {B, IDC_PL_UNDO, "Planner.Undo", 298, 4, 44, 14, kButton},
    {B, IDC_PL_REDO, "Planner.Redo", 344, 4, 44, 14, kButton},
    {S, IDC_STATIC, "Planner.Camera groups", 4, 22, 200, 8, kLabel},
    {V, IDC_PL_GROUPS, "", 4, 32, 396, 118, kOwnerTable},
    {B, IDC_PL_ADD, "Planner.A&dd", 4, 154, 50, 14, kButton},
    {B, IDC_PL_DUPLICATE, "Planner.D&uplicate", 56, 154, 56, 14, kButton},
    {B, IDC_PL_REMOVE, "Planner.R&emove", 114, 154, 50, 14, kButton},
    {B, IDC_PL_MOVE_UP, "Planner.Move u&p", 166, 154, 54, 14, kButton},
    {B, IDC_PL_MOVE_DOWN, "Planner.Move do&wn", 222, 154, 60, 14, kButton},
};

// The form: a row of 16 units for each group column, in the form's left column and then
// its right one, each as the column table places it; the group's problem below the right
// column.
constexpr int kFormTop = 174;
constexpr int kFormRowHeight = 16;
struct FormSide {
    int labelX, labelCx, fieldX, fieldCx;
};
constexpr FormSide kFormLeft = {4, 76, 82, 114};
constexpr FormSide kFormRight = {204, 84, 290, 110};
constexpr int kGroupProblemHeight = 40;

// The site options: a row of 15 units for each, its label, field and unit; the options'
// problem, the site figures and the warning below them.
constexpr int kOptionsTop = 16;
constexpr int kOptionRowHeight = 15;
constexpr int kFiguresHeight = 70;
constexpr int kWarningHeight = 32;

struct PlannerControls {
    std::vector<ControlTemplate> controls;
    std::array<std::string, ovalith::planning::kSiteOptionCount> optionLabels;
    int cy = 0;  ///< the template's height: below the lowest control
};

PlannerControls MakeControls() {
    namespace pl = ovalith::planning;
    PlannerControls made;
    std::vector<ControlTemplate>& c = made.controls;
    c.assign(std::begin(kPlannerTop), std::end(kPlannerTop));
    int rightRows = 0;
    for (const bool right : {false, true}) {
        std::vector<const pl::GroupColumn*> side;
        for (const pl::GroupColumn& column : pl::kGroupColumns) {
            if (column.form.right == right) side.push_back(&column);
        }
        std::sort(side.begin(), side.end(),
                  [](const auto* a, const auto* b) { return a->form.row < b->form.row; });
        const FormSide& at = right ? kFormRight : kFormLeft;
        for (const pl::GroupColumn* column : side) {
            const int y = kFormTop + kFormRowHeight * column->form.row;
            const bool list = column->form.listHeight > 0;
            c.push_back({S, IDC_STATIC, column->form.label.data(), at.labelX, y + 2, at.labelCx, 8,
                         kLabel});
            c.push_back({list ? L : E, planner::ControlOf(column->field), "", at.fieldX, y,
                         at.fieldCx, list ? column->form.listHeight : 12, list ? kList : kField});
            if (right) rightRows = std::max(rightRows, column->form.row + 1);
        }
    }
    const int problemY = kFormTop + kFormRowHeight * rightRows + 2;
    c.push_back({S, IDC_PL_GROUP_PROBLEM, "", kFormRight.labelX, problemY, 196, kGroupProblemHeight,
                 kLabel});

    c.push_back({S, IDC_STATIC, "Planner.Site options", 408, 4, 200, 8, kLabel});
    for (std::size_t i = 0; i < pl::kSiteOptionCount; ++i) {
        const int y = kOptionsTop + kOptionRowHeight * static_cast<int>(i);
        const int n = static_cast<int>(i);
        made.optionLabels[i] = "Report." + std::string(pl::kSiteOptionSpecs[i].label);
        c.push_back({S, IDC_STATIC, made.optionLabels[i].c_str(), 408, y + 2, 112, 8, kLabel});
        c.push_back({E, IDC_PL_OPTION_FIRST + n, "", 522, y, 40, 12, kField});
        c.push_back({S, IDC_PL_UNIT_FIRST + n, "", 566, y + 2, 70, 8, kLabel});
    }
    const int optionProblemY =
        kOptionsTop + kOptionRowHeight * static_cast<int>(pl::kSiteOptionCount) + 1;
    c.push_back({S, IDC_PL_OPTION_PROBLEM, "", 408, optionProblemY, 264, 24, kLabel});
    c.push_back({S, IDC_STATIC, "Planner.Site figures", 408, optionProblemY + 25, 200, 8, kLabel});
    c.push_back({V, IDC_PL_FIGURES, "", 408, optionProblemY + 35, 264, kFiguresHeight, kTable});
    const int warningY = optionProblemY + 35 + kFiguresHeight + 3;
    c.push_back({S, IDC_PL_WARNING, "", 408, warningY, 264, kWarningHeight, kLabel});
    made.cy = std::max(problemY + kGroupProblemHeight, warningY + kWarningHeight) + 3;
    return made;
}

}  // namespace

const DialogTemplate& PlannerDialogTemplate() {
    static const PlannerControls controls = MakeControls();
    static const DialogTemplate tmpl{
        .id = IDD_PLANNER,
        .caption = "Planner.Site planner",
        .x = 0,
        .y = 0,
        .cx = 676,
        .cy = controls.cy,
        .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
        .exStyle = WS_EX_APPWINDOW,
        .pointSize = 9,
        .faceName = "宋体",
        .weight = 0,
        .italic = false,
        .charSet = DEFAULT_CHARSET,
        .controls = controls.controls,
    };
    return tmpl;
}
