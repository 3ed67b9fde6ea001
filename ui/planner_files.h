// CPlannerFiles: the planner's files. A new plan, opening and saving plan
// files, the HTML report, the window's title that names the plan's file, and
// the question before unsaved changes would be lost. It replaces or saves the
// plan document; the window shows a replaced document anew.
#pragma once

#include <string>

#include "planning/document/plan_document.h"
#include "planning/text/report_texts.h"

class CWnd;

/// The file commands of a planner window.
class CPlannerFiles {
public:
    /// The files of `doc`, asked about in boxes over `dlg`, whose title names the file;
    /// reports are written in the words of `texts`.
    CPlannerFiles(CWnd& dlg, ovalith::planning::PlanDocument& doc,
                  const ovalith::planning::ReportTexts& texts);

    /// Puts the window's title: the file's name, a '*' for unsaved changes.
    void ShowTitle();
    /// True when the plan may be replaced: it has no unsaved changes, or the user saved or
    /// dropped them.
    bool MayDiscard();
    /// Replaces the plan by a new, empty one (asks about unsaved changes); true when it did.
    bool New();
    /// Opens a plan file the user names (asks about unsaved changes); true when it did.
    bool Open();
    /// Opens `path`; says why when it cannot, and keeps the plan as it was then.
    bool OpenFrom(const std::string& path);
    /// Saves to the plan's file, or as SaveAs when it has none.
    void Save();
    /// Saves to a file the user names.
    void SaveAs();
    /// Writes the HTML report to a file the user names and offers to open it.
    void WriteReport();

private:
    std::string PlanName() const;
    bool SaveTo(const std::string& path);

    CWnd& m_dlg;
    ovalith::planning::PlanDocument& m_doc;
    const ovalith::planning::ReportTexts& m_texts;
};
