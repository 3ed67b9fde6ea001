/*
 * Runs the planner's file commands between the user's answers, the file dialogs and the plan
 * document, which does the reading and writing and reports a failure as a non-empty text, shown
 * here in a box. Saving ends in SaveTo and opening in OpenFrom. The document is held by reference,
 * so a new or opened plan is assigned into the same object. New, Open and OpenFrom return true
 * when that happened and leave showing the plan, title included, to the caller; SaveTo refreshes
 * the title itself.
 */
#include "ui/planner_files.h"

#include <string>
#include <utility>

#include "planning/text/value_parsers.h"
#include "platform/file_replacement.h"
#include "settings/language.h"
#include "ui/framework/filedialog.h"
#include "ui/framework/msgbox.h"
#include "ui/framework/shell.h"
#include "ui/framework/wnd.h"

namespace {

// These are keys for Translate, not texts ready to show; Filter looks them up and adds the
// patterns.
constexpr const char* kPlanFilter = "Planner.CSV plans (*.csv)";
constexpr const char* kReportFilter = "Planner.Web pages (*.html)";

// "label|patterns|...||" of one kind of file and of all files, in the language.
std::string Filter(const char* key, const char* patterns) {
    // With "*.csv" and the translated labels L and A the result is "L|*.csv|A|*||": pairs of label
    // and pattern, closed by the double bar.
    return ovalith::Translate(key) + "|" + patterns + "|" +
           ovalith::Translate("Planner.All files") + "|*||";
}

// The file's name without its folder.
std::string FileNameOf(const std::string& path) {
    // Either slash counts as a separator, so "C:\plans/site.csv" gives "site.csv".
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name of `path` with its extension replaced by `ext` (with the dot).
std::string WithExtension(const std::string& path, const char* ext) {
    std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    // The last dot counts: "site.v2.csv" with ".html" becomes "site.v2.html". A dot in first place
    // belongs to the name, so ".plan" becomes ".plan.html" and not a bare extension.
    if (dot != std::string::npos && dot != 0) name.erase(dot);
    return name + ext;
}

// Why writing `path` would replace an input of the window, or empty when it would not: the
// language file its words come from is read again at every start and must stay.
std::string ReplacedInput(const std::string& path) {
    // IsSameFile is asked instead of comparing the strings, since one file can be reached by
    // several spellings of its path.
    if (!ovalith::g_strLangFile.empty() &&
        ovalith::platform::IsSameFile(path, ovalith::g_strLangFile)) {
        return ovalith::planning::Quoted(path) +
               " is the language file of the window's words; writing would replace it";
    }
    return {};
}

}  // namespace

CPlannerFiles::CPlannerFiles(CWnd& dlg, ovalith::planning::PlanDocument& doc,
                             const ovalith::planning::ReportTexts& texts)
    : m_dlg(dlg), m_doc(doc), m_texts(texts) {}

std::string CPlannerFiles::PlanName() const {
    return m_doc.path().empty() ? ovalith::Translate("Planner.Untitled") : FileNameOf(m_doc.path());
}

void CPlannerFiles::ShowTitle() {
    const std::string title = PlanName() + (m_doc.modified() ? "*" : "") + " - " +
                              ovalith::Translate("Planner.Site planner");
    m_dlg.SetWindowText(title.c_str());
}

bool CPlannerFiles::MayDiscard() {
    if (!m_doc.modified()) return true;
    const std::string question =
        ovalith::Translate("Planner.The plan has unsaved changes. Save them first?") + "\n\n" +
        PlanName();
    switch (AfxMessageBox(question.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            // Save gives no result, and for a plan without a file it goes through SaveAs, where
            // the user can still cancel; the modified flag tells the outcome.
            Save();
            return !m_doc.modified();  // a save that failed or was cancelled keeps the plan
        case IDNO:
            return true;
        // Cancel comes here, and the caller then stops before touching the plan.
        default:
            return false;
    }
}

bool CPlannerFiles::New() {
    if (!MayDiscard()) return false;
    m_doc = ovalith::planning::PlanDocument();
    return true;
}

bool CPlannerFiles::Open() {
    if (!MayDiscard()) return false;
    // Kept in a named string because the dialog is given a pointer to its characters, which so
    // stay valid through DoModal.
    const std::string filter = Filter(kPlanFilter, "*.csv");
    CFileDialog dlg(TRUE, "csv", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter.c_str(),
                    &m_dlg);
    if (dlg.DoModal() != IDOK) return false;
    return OpenFrom(dlg.GetPathName());
}

bool CPlannerFiles::OpenFrom(const std::string& path) {
    // Read into a separate document, so a failure part-way cannot leave m_doc half replaced.
    // Unsaved changes are not asked about here: Open does that first, and any other caller must
    // see to it before calling.
    ovalith::planning::PlanDocument doc;
    if (const std::string problem = doc.Open(path); !problem.empty()) {
        // The plan shown stays as it was: nothing of it is lost.
        AfxMessageBox(problem.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_doc = std::move(doc);
    return true;
}

void CPlannerFiles::Save() {
    if (m_doc.path().empty()) {
        SaveAs();
    } else {
        SaveTo(m_doc.path());
    }
}

void CPlannerFiles::SaveAs() {
    const std::string filter = Filter(kPlanFilter, "*.csv");
    const std::string proposed = WithExtension(PlanName(), ".csv");
    CFileDialog dlg(FALSE, "csv", proposed.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    filter.c_str(), &m_dlg);
    if (dlg.DoModal() != IDOK) return;
    SaveTo(dlg.GetPathName());
}

// The language-file check comes before the write, since afterwards the file would already be
// replaced. The title is refreshed because a save can change both the file name and the '*'.
bool CPlannerFiles::SaveTo(const std::string& path) {
    if (const std::string problem = ReplacedInput(path); !problem.empty()) {
        AfxMessageBox(problem.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (const std::string problem = m_doc.Save(path); !problem.empty()) {
        AfxMessageBox(problem.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    ShowTitle();
    return true;
}

void CPlannerFiles::WriteReport() {
    const std::string filter = Filter(kReportFilter, "*.html");
    const std::string proposed = WithExtension(PlanName(), ".html");
    CFileDialog dlg(FALSE, "html", proposed.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    filter.c_str(), &m_dlg);
    if (dlg.DoModal() != IDOK) return;
    const std::string path = dlg.GetPathName();
    std::string problem = ReplacedInput(path);
    // The report is written only when ReplacedInput had no objection; the one box below then shows
    // whichever problem came up.
    if (problem.empty()) problem = m_doc.WriteReport(path, m_texts);
    if (!problem.empty()) {
        AfxMessageBox(problem.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::string question =
        ovalith::Translate("Planner.The report is written. Open it in the browser?") + "\n\n" +
        path;
    // The order of the two tests matters: AfxShellOpen runs only after a Yes, and the message
    // below appears only when that opening failed. The report stays written either way.
    if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES &&
        !AfxShellOpen(path)) {
        const std::string text =
            ovalith::Translate("Planner.No program could open the report.") + "\n\n" + path;
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
}
