/*
 * Steps a real planner window and a PlannerModel through the same actions and compares the two
 * after each one. RunPlannerWalk opens one copied plan in both, then loops: Read turns the window
 * into a PlannerSnapshot, the model checks it, and the next action is chosen from that same
 * snapshot, applied to the model and handed to the window by Give. Input that differs between
 * window systems goes through PlannerDriver, while reading uses the framework's own calls.
 */
#include "tests/walk/planner_runner.h"

#include <filesystem>
#include <ostream>

#include "planning/group/group_fields.h"
#include "planning/site/site_options.h"
#include "ui/framework/controls.h"
#include "ui/planner_controls.h"
#include "ui/planner_group_list.h"
#include "ui/res/resource.h"

namespace ovalith::walk {

namespace pl = ovalith::planning;

namespace {

// Goes through u8string because a path built from a plain std::string is read in the platform's
// narrow encoding, which on Windows need not be UTF-8.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A control that does not exist reads as empty text, so it surfaces as a difference wherever the
// model expects some.
std::string TextOf(const CWnd& dlg, int id) {
    std::string text;
    if (CWnd* control = dlg.GetDlgItem(id)) control->GetWindowText(text);
    return text;
}

bool Enabled(const CWnd& dlg, int id) {
    CWnd* control = dlg.GetDlgItem(id);
    return control != nullptr && control->IsWindowEnabled();
}

PlannerSnapshot Read(PlannerWalkDlg& dlg) {
    PlannerSnapshot s;
    CListCtrl& groups = dlg.Groups();
    for (int r = 0; r < groups.GetItemCount(); ++r) {
        std::vector<std::string> cells;
        for (std::size_t c = 0; c < planner::GroupListCells().size(); ++c)
            cells.push_back(groups.GetItemText(r, static_cast<int>(c)));
        s.rows.push_back(std::move(cells));
    }
    s.selected = groups.GetSelectionMark();
    for (std::size_t f = 0; f < pl::kFieldCount; ++f) {
        const auto field = static_cast<pl::Field>(f);
        const int id = planner::ControlOf(field);
        if (planner::IsListField(field)) {
            auto* list = static_cast<CComboBox*>(dlg.GetDlgItem(id));
            const int selected = list->GetCurSel();
            // Stays empty when nothing is selected, so such a list reads "-1/" and its count.
            // Entry 19 of 30 with the text "20" reads "19/30:20"; the count exposes a list of the
            // wrong length even when its selection is right.
            std::string entry;
            if (selected >= 0) list->GetLBText(selected, entry);
            s.form[f] =
                std::to_string(selected) + "/" + std::to_string(list->GetCount()) + ":" + entry;
        } else {
            s.form[f] = TextOf(dlg, id);
        }
        s.enabled += Enabled(dlg, id) ? '1' : '0';
    }
    // Appended after the fields' flags, so a button's place in the string is kFieldCount plus its
    // place in this list.
    for (int id : {IDC_PL_DUPLICATE, IDC_PL_REMOVE, IDC_PL_MOVE_UP, IDC_PL_MOVE_DOWN, IDC_PL_UNDO,
                   IDC_PL_REDO})
        s.enabled += Enabled(dlg, id) ? '1' : '0';
    s.groupProblem = TextOf(dlg, IDC_PL_GROUP_PROBLEM);
    // Relies on the option controls having consecutive ids in option order.
    for (std::size_t i = 0; i < pl::kSiteOptionCount; ++i)
        s.options[i] = TextOf(dlg, IDC_PL_OPTION_FIRST + static_cast<int>(i));
    s.optionProblem = TextOf(dlg, IDC_PL_OPTION_PROBLEM);
    CListCtrl& figures = dlg.Figures();
    for (int r = 0; r < figures.GetItemCount(); ++r)
        s.figures.emplace_back(figures.GetItemText(r, 0), figures.GetItemText(r, 1));
    s.warning = TextOf(dlg, IDC_PL_WARNING);
    dlg.GetWindowText(s.title);
    return s;
}

// The meaning of a.number depends on the kind: a row, a ListKey value or a list entry.
void Give(const PlannerAction& a, PlannerWalkDlg& dlg, PlannerDriver& driver) {
    switch (a.kind) {
        case PlannerActionKind::Row:
            // A click on a row selects it, as the list's own selection call does.
            dlg.Groups().SetSelectionMark(a.number);
            break;
        case PlannerActionKind::Key:
            driver.Key(static_cast<ListKey>(a.number));
            break;
        case PlannerActionKind::Click:
            driver.Click(a.control);
            break;
        case PlannerActionKind::Type:
            driver.Type(a.control, a.text);
            break;
        case PlannerActionKind::Clear:
            driver.Clear(a.control);
            break;
        case PlannerActionKind::Pick:
            driver.Pick(a.control, a.number);
            break;
    }
    // A driver may only have queued the input, so it must be handled here before the window is
    // read again.
    driver.Settle();
}

}  // namespace

PlannerWalkResult RunPlannerWalk(const PlannerWalkPlan& plan, const std::string& programDir,
                                 std::ostream* trace) {
    namespace fs = std::filesystem;
    PlannerWalkResult result;
    const std::string planPath = programDir + "site-plan.csv";
    std::error_code error;
    fs::copy_file(fs::path(OVALITH_DOCS_DIR) / "site-plan.csv", PathOf(planPath),
                  fs::copy_options::overwrite_existing, error);
    PlannerModel model;
    if (error) {
        result.failures.push_back("cannot copy the sample plan: " + error.message());
        return result;
    }
    // The model reads the same copy the window is about to open, so both start from equal content.
    if (std::string problem = model.Start(planPath); !problem.empty()) {
        result.failures.push_back("the model cannot open the sample plan: " + problem);
        return result;
    }
    PlannerWalkDlg dlg(nullptr, planPath, programDir);
    if (!dlg.Create(IDD_PLANNER)) {
        result.failures.push_back("the planner window was not created");
        return result;
    }
    std::unique_ptr<PlannerDriver> driver = MakePlannerDriver(dlg);
    driver->Settle();
    PlannerActionGenerator generator(plan.seed);
    std::size_t replayed = 0;
    std::string last = "start";
    // Step 0 checks the freshly opened window, so 100 actions make 101 checked snapshots. The loop
    // ends only after a check, which means the last action's effect is checked too.
    for (std::int64_t step = 0;; ++step) {
        const PlannerSnapshot s = Read(dlg);
        const auto failures = model.Check(s);
        if (trace != nullptr)
            *trace << step << '\t' << last << '\t' << FormatPlannerSnapshot(s) << '\n';
        // Stored before the failure test below, so a refuted window is also kept as the last one.
        result.last = s;
        for (const std::string& f : failures)
            result.failures.push_back("step " + std::to_string(step) + " (" + last + "): " + f);
        if (!failures.empty()) break;
        const PlannerContext context = ContextOf(s);
        std::optional<PlannerAction> next;
        if (plan.actions.empty()) {
            if (result.actions < plan.count) next = generator.Next(context);
        } else {
            // Actions that are not possible in the window as it now stands are counted and passed
            // over without using up a step.
            while (!next && replayed < plan.actions.size()) {
                const PlannerAction& a = plan.actions[replayed++];
                if (PlannerActionPossible(a, context)) {
                    next = a;
                } else {
                    ++result.skipped;
                }
            }
        }
        if (!next) break;
        model.Apply(*next);
        Give(*next, dlg, *driver);
        result.done.push_back(*next);
        ++result.actions;
        last = FormatPlannerAction(*next);
    }
    result.checks = model.Checks();
    // The driver holds a reference to the dialog, so it goes first.
    driver.reset();
    dlg.DestroyWindow();
    fs::remove(PathOf(planPath), error);
    return result;
}

}  // namespace ovalith::walk
