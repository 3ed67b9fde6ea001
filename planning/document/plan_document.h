#pragma once
// A plan held in memory for the planner window: its camera groups (each with its name
// owned, packed in 64 bytes), its site options, the sums and the site sizing kept up to date
// on every edit, and the form of its file (separator, decimal comma, columns). It reads
// every plan ovalith-calc reads, through the same reader and with the same words, and
// saves the CSV that `ovalith-calc --plan FILE` prints for it: the group rows with their
// figures, the total row, and the site rows that give its site options back. So a saved
// plan reads back in ovalith-calc with the same figures, and opened and saved again it
// keeps the same bytes.
//
// An edit costs about the same however many groups the plan has: the groups sit in blocks
// (block_list.h), the sums take the changed group out and in, and the site is sized from
// the sums.
//
// Every change can be undone and redone, so every front end has it: the document keeps,
// for each change, only what it needs to reverse it (the one group added, removed or
// replaced, the two places of a move, the site options before) and at most kUndoDepth of
// them. Typing into one field of one group, or into one site option, is one change however
// many edits the keystrokes make, as long as nothing else changed in between and it was not
// saved in between. The modified flag follows the saved state: undoing back to it clears
// the flag, and redoing away from it sets it again.

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "planning/document/block_list.h"
#include "planning/document/packed_group.h"
#include "planning/group/group_fields.h"
#include "planning/group/group_figures.h"
#include "planning/site/site_figures.h"
#include "planning/site/site_options.h"
#include "planning/text/line_reader.h"
#include "planning/text/report_texts.h"

namespace ovalith::planning {

/// One camera group of a document as it is handed out (the document keeps it packed, see
/// packed_group.h). Its figures are not kept but made when asked for (they cost less to
/// make than the memory to keep them for every group of a large plan).
struct DocumentGroup {
    std::string name;    ///< its label
    CameraGroup inputs;  ///< its inputs; `inputs.name` is left empty (see Inputs)

    /// Its figures, those of its inputs.
    GroupFigures Figures() const { return FiguresOf(inputs); }

    /// The inputs with the name pointing at `name`.
    CameraGroup Inputs() const {
        CameraGroup group = inputs;
        group.name = name;
        return group;
    }
};

/// One text per field, as a form or a plan row gives them (empty: not given).
using FormTexts = std::array<std::string, kFieldCount>;

/// What an undo or a redo did, for a front end to show it and keep its selection.
struct DocumentChange {
    enum class Kind {
        Insert,   ///< a group was put at `at`
        Remove,   ///< group `at` was taken out
        Move,     ///< group `at` went to `to`
        Replace,  ///< group `at` changed
        Options,  ///< the site options changed
    };
    Kind kind = Kind::Options;
    std::size_t at = 0;
    std::size_t to = 0;

    /// Where the group at `i` before the change is after it; none when it was taken out.
    std::optional<std::size_t> Follow(std::size_t i) const;
};

/// A plan being edited.
class PlanDocument {
public:
    /// An empty plan: no groups, no site options, ',' between fields.
    PlanDocument();
    ~PlanDocument();
    PlanDocument(PlanDocument&&) noexcept;
    PlanDocument& operator=(PlanDocument&&) noexcept;

    /// Reads a plan from `lines` as ovalith-calc reads it; messages name `source` and the
    /// line. On a problem returns it and leaves the document as it was.
    std::string Load(LineReader& lines, std::string_view source);
    /// Load from a block of bytes.
    std::string LoadBytes(std::string_view bytes, std::string_view source);
    /// Load from the file at `path` (UTF-8), which becomes the document's path.
    std::string Open(const std::string& path);

    /// The bytes Save writes: ovalith-calc's CSV output for this plan, each group's row
    /// written by the plan-row writer. Should a row be one the plan reader would refuse or
    /// read as another group (a packed group always fits its columns, so none is), nothing,
    /// and `problem`, when given, says which.
    std::string SaveText(std::string* problem = nullptr) const;
    /// Writes SaveText to `path` whole or not at all (platform's file replacement: only a
    /// regular file or a new name, mode and owner kept, a read-only file refused); on
    /// success `path` becomes the document's path and it counts as unmodified. Returns the
    /// problem ("\"PATH\" is a folder"), or an empty text.
    std::string Save(const std::string& path);
    /// Writes the HTML report of ovalith-calc --report for this plan to `path`, in the
    /// language of `texts` (which ovalith-calc --lang would use); never over the document's
    /// own file. Returns the problem, or an empty text.
    std::string WriteReport(const std::string& path, const ReportTexts& texts = {}) const;

    /// The file the document was opened from or saved to; empty for a new one.
    const std::string& path() const { return m_path; }
    /// True when the plan differs from its file: after an edit not yet saved, not undone.
    bool modified() const { return m_saved != m_undo.size(); }
    /// The field separator of its file: ',' or ';' (which also takes decimal commas).
    char separator() const { return m_separator; }

    /// Number of groups.
    std::size_t size() const { return m_groups.size(); }
    /// Group `i` (below size()), a copy of what the document keeps.
    DocumentGroup group(std::size_t i) const;

    /// The texts of group `i` as its form shows them (decimal commas in a ';' plan).
    FormTexts FormOf(std::size_t i) const;
    /// The form of a new group: the dialog's start-up values.
    static FormTexts NewForm();
    /// Reads a form as ovalith-calc reads a plan row (the same rules and words); on the
    /// first refused field returns it and leaves `group` unspecified. A group it reads can
    /// always be inserted.
    std::optional<FieldError> ReadForm(const FormTexts& texts, DocumentGroup& group) const;
    /// What ovalith-calc says of a refused field of a plan row ("fps \"40\" is not ...").
    static std::string Message(const FieldError& error);

    /// Inserts `group` before position `at` (at most size()). Refuses (false, nothing
    /// changed) a group with a value no plan row may hold (PackedGroup::Unfit).
    [[nodiscard]] bool Insert(std::size_t at, const DocumentGroup& group);
    /// Inserts a copy of group `i` after it.
    void Duplicate(std::size_t i);
    /// Removes group `i`.
    void Remove(std::size_t i);
    /// Moves group `from` to position `to` (both below size()).
    void Move(std::size_t from, std::size_t to);
    /// Replaces group `i` by `group`; refuses as Insert does.
    [[nodiscard]] bool Replace(std::size_t i, const DocumentGroup& group);
    /// Replaces group `i` by the form `texts` when it reads; else returns the refused field
    /// and changes nothing.
    std::optional<FieldError> Edit(std::size_t i, const FormTexts& texts);

    /// The site options (every option at its default when none is given).
    const SiteOptions& siteOptions() const { return m_options; }
    /// True when any site option is given: the saved plan has site rows and ovalith-calc
    /// prints the site figures for it.
    bool hasSiteOptions() const { return AnySiteOption(m_options); }
    /// The text of a given option as its field shows it; empty when it is not given.
    std::string SiteOptionText(SiteOption option) const;
    /// Sets the site options from their texts (absent or empty: not given), read and checked
    /// as ovalith-calc reads its options, with its words; on a problem returns it and
    /// changes nothing.
    std::string SetSiteOptions(
        const std::array<std::optional<std::string>, kSiteOptionCount>& texts);

    /// Most changes kept to be undone; the oldest are forgotten past it.
    static constexpr std::size_t kUndoDepth = 1000;
    /// True when a change can be undone.
    bool canUndo() const { return !m_undo.empty(); }
    /// True when an undone change can be made again (until the next change).
    bool canRedo() const { return !m_redo.empty(); }
    /// Undoes the last change not undone; none when there is nothing to undo.
    std::optional<DocumentChange> Undo();
    /// Makes the last undone change again; none when there is nothing to redo.
    std::optional<DocumentChange> Redo();
    /// Ends the typing into a field or option: its next edit is a change of its own (for
    /// a front end when the user moves to another group or field).
    void EndTyping();

    /// The sums over all groups.
    const PlanTotals& totals() const { return m_totals; }
    /// The site sized with the options (with the defaults when none is given), without the
    /// retention chart's points, which only the report draws; none when it cannot be sized
    /// exactly (see siteProblem).
    const std::optional<SiteSizing>& site() const { return m_site; }
    /// Why the site cannot be sized, in ovalith-calc's words; empty when it can.
    const std::string& siteProblem() const { return m_siteProblem; }

private:
    // One change as it is made again: what it puts back. Making it gives the step that
    // reverses it.
    struct Step {
        DocumentChange change;
        std::variant<std::monostate, PackedGroup, SiteOptions> kept;  // what Insert, Replace
                                                                      // and Options put
        int typing = -1;  // the one field or option it changes (see Record), or -1
    };
    Step Apply(Step step);
    void Record(Step step);
    std::optional<DocumentChange> Reverse(std::deque<Step>& from, std::deque<Step>& to);

    void Added(const CameraGroup& inputs);
    void Removed(std::size_t i);
    void Resize();
    std::vector<Field> SavedColumns() const;

    BlockList<PackedGroup> m_groups;
    std::vector<Field> m_columns;  // the columns of the file read, in its order
    char m_separator = ',';
    SiteOptions m_options;
    PlanTotals m_totals;
    std::optional<SiteSizing> m_site;
    std::string m_siteProblem;
    std::string m_path;
    std::deque<Step> m_undo;  // the changes to undo, the last at the back
    std::deque<Step> m_redo;  // the undone changes, the last undone at the back
    // The number of changes to undo that leads back to the saved plan (opened, new or
    // saved); past kUndoDepth (never equal to a stack's size): it cannot be reached.
    std::size_t m_saved = 0;
};

}  // namespace ovalith::planning
