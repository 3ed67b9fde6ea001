/*
 * Drives the calculator dialog through a fixed or generated sequence of user actions and checks it
 * after each one. RunWalk queues the first Step and enters the modal loop. A step reads a
 * Snapshot, checks it against the model, chooses the next action, tells the model what to expect,
 * and gives the action to the driver with the following step as its continuation. The chain ends
 * with Finish, which has no continuation, and Ended makes the last check once the modal loop has
 * returned.
 */
#include "tests/walk/walk_runner.h"

#include <memory>
#include <ostream>

#include "ui/res/resource.h"
#include "ui/framework/winapi.h"
#include "ui/framework/winapp.h"

namespace ovalith::walk {

// An identifier without a case of its own gets the frame-rate list, so callers must pass one of
// kWalkLists.
CComboBox& WalkDlg::List(int control) {
    switch (control) {
        case IDC_ENCODE_MODE:
            return m_cmbEncodeMode;
        case IDC_VIDEO_STANDARD:
            return m_cmbVideoStandard;
        case IDC_RESOLUTION:
            return m_cmbResolution;
        case IDC_QUALITY:
            return m_cmbQuality;
        case IDC_CAMERA_NUM:
            return m_cmbCameraNum;
        default:
            return m_cmbFrameRate;
    }
}

namespace {

std::string TextOf(const WalkDlg& dlg, int id) {
    std::string text;
    if (CWnd* control = dlg.GetDlgItem(id)) control->GetWindowText(text);
    return text;
}

// Whether a user could take `a` on the dialog shown in `s`: replayed
// sequences may hold actions that only made sense before they were shortened.
bool Possible(const Action& a, const Snapshot& s) {
    const bool modal = !s.modals.empty();
    if (a.kind == ActionKind::Finish) return false;  // the walk ends the dialog itself
    if (a.kind == ActionKind::ModalKey) return modal;
    if (modal) return false;
    if (a.kind == ActionKind::ListPick) {
        for (std::size_t i = 0; i < s.lists.size(); ++i) {
            // The snapshot's lists stand in the order of kWalkLists, so one index serves both.
            // With 25 entries, picks 0 to 24 are possible and 29 is not.
            if (kWalkLists[i] == a.control)
                return a.number >= 0 && a.number < static_cast<int>(s.lists[i].entries.size());
        }
        return false;
    }
    return true;
}

// One walk: a step reads and checks the dialog, then hands over the next action.
class Walker : public std::enable_shared_from_this<Walker> {
public:
    Walker(const WalkPlan& plan, WalkDlg& dlg, WalkDriver& driver, std::ostream* trace)
        : m_plan(plan), m_dlg(dlg), m_driver(driver), m_trace(trace), m_gen(plan.seed) {}

    // The check here judges the action of the step before. The model therefore needs Start before
    // its first Check, and Expect only after Check has used the earlier expectation.
    void Step() {
        const Snapshot s = Read();
        if (m_nStep == 0) m_model.Start(s);
        const auto failures = m_model.Check(s);
        if (m_trace != nullptr) {
            *m_trace << m_nStep << '\t' << (m_nStep == 0 ? "start" : FormatAction(m_last)) << '\t'
                     << FormatSnapshot(s) << '\n';
        }
        for (const std::string& f : failures) {
            m_result.failures.push_back("step " + std::to_string(m_nStep) + " (" +
                                        FormatAction(m_last) + "): " + f);
        }
        // Set before NextAction runs, so a broken rule stops the planned actions at once and this
        // same step begins to wind down.
        if (!failures.empty()) m_bFinishing = true;
        ++m_nStep;
        m_last = NextAction(s);
        // The model gets the snapshot from before ClickInto, so its focus and selection are those
        // the dialog had before the click.
        m_model.Expect(m_last, s);
        if (m_last.kind != ActionKind::Finish) m_result.done.push_back(m_last);
        // Counts the closing Esc keys and Finish too, so the total can exceed the planned count;
        // `done` leaves out Finish alone.
        ++m_result.actions;
        ClickInto(m_last);
        // The continuation waits in the driver's queue and holds only a weak pointer, so it
        // neither keeps the walker alive nor runs on one that is gone.
        std::weak_ptr<Walker> self = weak_from_this();
        std::function<void()> next;
        if (m_last.kind != ActionKind::Finish) {
            next = [self] {
                if (auto walker = self.lock()) walker->Step();
            };
        }
        m_driver.Apply(m_last, std::move(next));
    }

    /// The check after the calculator has ended.
    void Ended() {
        // Only `alive` is filled in; the other fields keep their defaults, as there should be no
        // window left to read.
        Snapshot s;
        s.alive = m_dlg.m_hWnd != nullptr;
        for (const std::string& f : m_model.Check(s))
            m_result.failures.push_back("after the walk: " + f);
        m_result.checks = m_model.Checks();
    }

    WalkResult m_result;

private:
    Snapshot Read() {
        Snapshot s;
        s.alive = m_dlg.m_hWnd != nullptr;
        if (!s.alive) return s;
        for (int id : kWalkLists) {
            CComboBox& list = m_dlg.List(id);
            ListView view;
            for (int i = 0; i < list.GetCount(); ++i) {
                std::string entry;
                list.GetLBText(i, entry);
                view.entries.push_back(entry);
            }
            view.selected = list.GetCurSel();
            s.lists.push_back(std::move(view));
        }
        s.days = TextOf(m_dlg, IDC_DAYS);
        CWnd* focus = CWnd::GetFocus();
        if (focus != nullptr && focus->GetParent() != nullptr &&
            focus->GetParent()->m_hWnd == m_dlg.m_hWnd) {
            s.focus = focus->GetDlgCtrlID();
        }
        // A selection shows only in the field with the focus.
        if (s.focus == IDC_DAYS) std::tie(s.selStart, s.selEnd) = m_driver.DaysSelection();
        s.perCamera = TextOf(m_dlg, IDC_PER_CAMERA);
        s.total = TextOf(m_dlg, IDC_BANDWIDTH);
        s.storage = TextOf(m_dlg, IDC_STORAGE);
        s.modals = m_driver.Modals();
        return s;
    }

    // A user clicks into the control an action works on; a click into the
    // day count from elsewhere puts the caret at the end of its text.
    void ClickInto(const Action& a) {
        int id = 0;
        if (a.kind == ActionKind::ListKey || a.kind == ActionKind::ListPick) id = a.control;
        if (IsDayCountAction(a)) id = IDC_DAYS;
        // An action that names no control leaves the identifier at 0, and the focus stays where it
        // is.
        CWnd* control = id != 0 ? m_dlg.GetDlgItem(id) : nullptr;
        if (control == nullptr) return;
        CWnd* focus = CWnd::GetFocus();
        // A control that already has the focus is left alone, so the caret and selection from
        // earlier actions survive.
        if (focus != nullptr && focus->m_hWnd == control->m_hWnd) return;
        control->SetFocus();
        if (id == IDC_DAYS) {
            // Equal start and end give a caret without a selection: for the text "7" both are 1.
            const auto end = static_cast<WPARAM>(control->GetWindowTextLength());
            control->SendMessage(EM_SETSEL, end, static_cast<LPARAM>(end));
        }
    }

    Action NextAction(const Snapshot& s) {
        Action a;
        const bool planned = m_plan.actions.empty() ? m_nGenerated < m_plan.count
                                                    : m_nReplayed < m_plan.actions.size();
        if (!m_bFinishing && planned) {
            if (m_plan.actions.empty()) {
                ++m_nGenerated;
                return m_gen.Next(ContextOf(s));
            }
            // Passes over replayed actions that are impossible now and counts them. If none is
            // left, control falls through to the wind-down.
            while (m_nReplayed < m_plan.actions.size()) {
                a = m_plan.actions[m_nReplayed++];
                if (Possible(a, s)) return a;
                ++m_result.skipped;
            }
        }
        // Wind down: close what is open, then end the calculator with Esc.
        if (!m_bWindingDown) {
            m_bWindingDown = true;
            m_result.last = s;
        }
        a = Action{};
        // Each Esc is a step of its own: with two boxes open, two ModalKey actions come before
        // Finish.
        a.kind = s.modals.empty() ? ActionKind::Finish : ActionKind::ModalKey;
        a.key = Key::Escape;
        return a;
    }

    const WalkPlan& m_plan;
    WalkDlg& m_dlg;
    WalkDriver& m_driver;
    std::ostream* m_trace;
    ActionGenerator m_gen;
    WalkModel m_model;
    Action m_last;
    std::int64_t m_nStep = 0;
    int m_nGenerated = 0;
    std::size_t m_nReplayed = 0;
    bool m_bFinishing = false;
    bool m_bWindingDown = false;
};

}  // namespace

WalkResult RunWalk(const WalkPlan& plan, const std::string& programDir, std::ostream* trace) {
    WalkDlg dlg(programDir);
    // The calculator is the main window, as in the program: prompts are its modal children.
    CWinApp* app = AfxGetApp();
    if (app != nullptr) app->m_pMainWnd = &dlg;
    // The dialog has no window yet, so the driver must look up its handle at each use and not keep
    // it from here.
    std::unique_ptr<WalkDriver> driver = MakeWalkDriver(dlg);
    auto walker = std::make_shared<Walker>(plan, dlg, *driver, trace);
    // DoModal returns only when the dialog has ended, so the first step must be queued before it
    // and run from its message loop.
    driver->Later([w = std::weak_ptr<Walker>(walker)] {
        if (auto live = w.lock()) live->Step();
    });
    dlg.DoModal();
    // The dialog is a local object; the application must not keep a pointer to it after this
    // function returns.
    if (app != nullptr) app->m_pMainWnd = nullptr;
    walker->Ended();
    return walker->m_result;
}

}  // namespace ovalith::walk
