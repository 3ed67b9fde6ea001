/*
 * Predicts what the planner window should show after each user action and compares that with what
 * it does show. Start comes first and opens the plan; Apply then repeats an action on the model's
 * own document and form state, and Check holds the window's snapshot against a fresh one from
 * Expected. The document is asked to take each change, while m_fields, m_lists and m_options keep
 * what the form displays, including text the document refused. ContextOf reads from a snapshot
 * which actions are open to the user, and FormatPlannerSnapshot writes one as a line of text.
 */
#include "tests/walk/planner_model.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/choice_lists.h"
#include "core/selection_rules.h"
#include "core/site_units.h"
#include "planning/group/group_columns.h"
#include "planning/site/site_entries.h"
#include "settings/language.h"
#include "ui/framework/winapp.h"
#include "ui/planner_controls.h"
#include "ui/planner_group_list.h"
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace ovalith::walk {

namespace pl = ovalith::planning;

namespace {

// Must match the length of kPlannerLists, whose positions also index m_lists.
constexpr int kListCount = 6;

// Gives 6 for a control that is no list. Pick uses the result as an index unchecked, so it must be
// called with one of the six lists.
int ListIndex(int control) {
    return static_cast<int>(std::find(std::begin(kPlannerLists), std::end(kPlannerLists), control) -
                            std::begin(kPlannerLists));
}

// The label that names a field: the text just before it in the window's template.
std::string LabelOf(int control) {
    const auto& controls = PlannerDialogTemplate().controls;
    // Starts at 1 because the label is read from the entry before; a control in first place would
    // have none.
    for (std::size_t i = 1; i < controls.size(); ++i) {
        if (controls[i].id == control) return ovalith::Translate(controls[i - 1].text);
    }
    return {};
}

// What the list's stream cell must say: the table's choices, or the measured bitrate;
// then the extra streams.
std::string StreamText(const pl::CameraGroup& g) {
    std::string text;
    if (g.measured) {
        text = ovalith::Translate("Planner.measured") + " " + std::to_string(g.kbps) + " kbit/s";
    } else {
        const CapacityInputs& t = g.table;
        text = std::string(kEncodeModeTexts[static_cast<std::size_t>(t.encodeMode)]) + " " +
               std::string(kVideoStandardTexts[static_cast<std::size_t>(t.videoStandard)]) + " " +
               std::string(ResolutionLabelsFor(t.videoStandard)[t.resolution]) + " " +
               std::string(kQualityTexts[static_cast<std::size_t>(t.quality)]) + ", " +
               std::to_string(t.frameRate) + " fps, GOP " + std::to_string(t.gop);
    }
    // Extra streams are named only when they carry something. A measured group of 4000 with a
    // second stream of 512 and audio of 64 ends in "4000 kbit/s + 512 kbit/s + 64 kbit/s".
    if (g.subKbps > 0) text += " + " + std::to_string(g.subKbps) + " kbit/s";
    if (g.audioKbps > 0) text += " + " + std::to_string(g.audioKbps) + " kbit/s";
    return text;
}

// Keeps a snapshot on one line: a line break becomes a backslash and an n, while tabs and carriage
// returns become spaces.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t' || c == '\r') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// `figure` with the window system's digit group separator written as the thin space, so
// that the traces of two window systems agree where only that character differs.
std::string CommonGrouping(std::string figure) {
    const std::string_view shown = AfxDigitGroupSeparator();
    // An empty separator has to leave here, because find would match it at every position and the
    // loop below would keep inserting.
    if (shown.empty() || shown == pl::kDefaultDigitGroup) return figure;
    // The search goes on behind the separator just written, so replaced text is not looked at
    // again and the loop ends whatever the two separators are.
    for (std::size_t at = figure.find(shown); at != std::string::npos;
         at = figure.find(shown, at + pl::kDefaultDigitGroup.size())) {
        figure.replace(at, shown.size(), pl::kDefaultDigitGroup);
    }
    return figure;
}

// The texts a list shows, by its place in kPlannerLists.
std::vector<std::string> ListTexts(int list, int labelStandard, int fpsEntries) {
    std::vector<std::string> texts;
    // Generic, because the tables differ in type; each entry is built into a string of its own.
    const auto add = [&](const auto& from) {
        for (const auto& t : from) texts.emplace_back(t);
    };
    switch (list) {
        case 0:
            add(kEncodeModeTexts);
            break;
        case 1:
            add(kVideoStandardTexts);
            break;
        case 2:
            // The labels depend on the standard, so the same resolution index can read differently
            // after another standard is picked.
            add(ResolutionLabelsFor(static_cast<VideoStandard>(labelStandard)));
            break;
        case 3:
            add(kQualityTexts);
            break;
        case 4:
            // The length of this list varies with the resolution, which is why the caller passes
            // the number of entries.
            texts = NumberListTexts(fpsEntries);
            break;
        default:
            texts = NumberListTexts(kMaxGop);
    }
    return texts;
}

}  // namespace

std::string FormatPlannerSnapshot(const PlannerSnapshot& s) {
    std::string out = "sel " + std::to_string(s.selected) + " | rows";
    for (const auto& row : s.rows) {
        out += " [";
        // Cells are joined by semicolons without quoting, so a name holding one looks like two
        // cells here. The line is for reading and comparing, not for taking apart again.
        for (std::size_t c = 0; c < row.size(); ++c) out += (c > 0 ? ";" : "") + row[c];
        out += "]";
    }
    out += " | form";
    for (std::size_t f = 0; f < s.form.size(); ++f)
        out += " " + std::string(pl::kGroupColumns[f].name) + "=" + s.form[f];
    out += " | on " + s.enabled + " | problem " + s.groupProblem + " | options";
    for (std::size_t i = 0; i < s.options.size(); ++i)
        out += " " + std::string(pl::kSiteOptionSpecs[i].name) + "=" + s.options[i];
    out += " | option problem " + s.optionProblem + " | site";
    for (const auto& [label, value] : s.figures)
        out += " " + label + "=" + CommonGrouping(value) + ";";
    out += " | warning " + s.warning + " | title " + s.title;
    // Escaping comes last and covers the whole line, since warnings, which Expected joins with
    // line breaks, and names alike may hold such characters.
    return Escaped(out);
}

// Depends on the layout Expected gives a snapshot: one '0' or '1' for each field in Field order,
// then the buttons, and list texts of the form "selected/entries:text".
PlannerContext ContextOf(const PlannerSnapshot& s) {
    PlannerContext c;
    c.rows = static_cast<int>(s.rows.size());
    c.selected = s.selected;
    // Stops at the end of the enabled string, so a short one leaves the remaining controls off.
    for (std::size_t f = 0; f < pl::kFieldCount && f < s.enabled.size(); ++f) {
        const int control = planner::ControlOf(static_cast<pl::Field>(f));
        if (s.enabled[f] == '1') c.enabled.push_back(control);
        if (!planner::IsListField(static_cast<pl::Field>(f)) && !s.form[f].empty())
            c.nonEmpty.push_back(control);
    }
    // The add button has no character in the enabled string; it is open in every state.
    c.enabled.push_back(IDC_PL_ADD);
    // Must keep the order in which Expected appends the buttons' characters, as they are told
    // apart by position alone.
    const int buttons[] = {IDC_PL_DUPLICATE, IDC_PL_REMOVE, IDC_PL_MOVE_UP,
                           IDC_PL_MOVE_DOWN, IDC_PL_UNDO,   IDC_PL_REDO};
    for (std::size_t b = 0; b < std::size(buttons); ++b) {
        if (pl::kFieldCount + b < s.enabled.size() && s.enabled[pl::kFieldCount + b] == '1')
            c.enabled.push_back(buttons[b]);
    }
    // Site options belong to no group, so they count as enabled whatever is selected.
    for (std::size_t i = 0; i < pl::kSiteOptionCount; ++i) {
        const int control = IDC_PL_OPTION_FIRST + static_cast<int>(i);
        c.enabled.push_back(control);
        if (!s.options[i].empty()) c.nonEmpty.push_back(control);
    }
    for (int list : kPlannerLists) {
        const std::string& text = s.form[static_cast<std::size_t>(list - IDC_PL_CODEC)];
        // The first slash ends the selected index and std::atoi stops at the colon, so "24/30:25"
        // gives 30 entries and "-1/30:" does too. A text without a slash counts as an empty list,
        // from which nothing can be picked.
        const std::size_t slash = text.find('/');
        c.listCounts.push_back(slash == std::string::npos ? 0
                                                          : std::atoi(text.c_str() + slash + 1));
    }
    return c;
}

// Returns the document's problem when the plan does not open, and an empty string on success.
std::string PlannerModel::Start(const std::string& planPath) {
    if (std::string problem = m_doc.Open(planPath); !problem.empty()) return problem;
    const auto name = std::filesystem::path(planPath).filename().u8string();
    // u8string yields char8_t characters, which a std::string does not take directly, so the bytes
    // are copied one by one.
    m_fileName.assign(name.begin(), name.end());
    m_lists.fill(-1);
    // Needed for a plan without groups: ShowForm then returns before it sets the number of frame
    // rates, yet Expected still states how many entries that list has.
    m_nFpsEntries = MaxFrameRateFor(kStartupInputs.resolution);
    for (std::size_t i = 0; i < pl::kSiteOptionCount; ++i)
        m_options[i] = m_doc.SiteOptionText(static_cast<pl::SiteOption>(i));
    Select(m_doc.size() > 0 ? 0 : -1);
    return {};
}

// Makes a group both the list's row and the form's group. Without groups the clamp turns any row
// into -1, so the total row is never selected by this path.
void PlannerModel::Select(int row) {
    // Selecting a group (by the window itself) clamps to the last one.
    row = std::min(row, static_cast<int>(m_doc.size()) - 1);
    m_nListRow = row;
    m_nGroup = row;
    ShowForm();
}

// Reloads the form from the document, which drops any refused text along with its message. Without
// a group it empties the fields, but m_nLabelStandard and m_nFpsEntries stay, so the lists keep
// the entries they had for the last group.
void PlannerModel::ShowForm() {
    m_groupProblem.clear();
    if (m_nGroup < 0) {
        m_fields.fill({});
        m_lists.fill(-1);
        return;
    }
    const auto index = static_cast<std::size_t>(m_nGroup);
    m_fields = m_doc.FormOf(index);
    const CapacityInputs t = m_doc.group(index).inputs.table;
    // In the order of kPlannerLists. The two number lists begin at 1, so 25 frames per second is
    // entry 24, and Form adds the 1 back.
    m_lists = {static_cast<int>(t.encodeMode),
               static_cast<int>(t.videoStandard),
               t.resolution,
               t.quality,
               t.frameRate - 1,
               t.gop - 1};
    m_nLabelStandard = static_cast<int>(t.videoStandard);
    m_nFpsEntries = MaxFrameRateFor(t.resolution);
}

// Joins the typed fields with the lists' choices into the texts the document reads. A keyword
// column takes the keyword of the selected entry, a number column the index plus one, so entry 24
// becomes "25". FieldChanged asks for it only with a group selected, as a list at -1 has no valid
// text.
pl::FormTexts PlannerModel::Form() const {
    pl::FormTexts form = m_fields;
    for (int list = 0; list < kListCount; ++list) {
        const auto f = static_cast<std::size_t>(kPlannerLists[list] - IDC_PL_CODEC);
        const pl::GroupColumn& column = pl::kGroupColumns[f];
        const int selected = m_lists[static_cast<std::size_t>(list)];
        form[f] = column.kind == pl::ColumnKind::Keyword ? std::string(column.keywordName(selected))
                                                         : std::to_string(selected + 1);
    }
    return form;
}

void PlannerModel::FieldChanged() {
    // Without a group there is nothing to edit, and -1 must not reach the cast to an unsigned
    // index.
    if (m_nGroup < 0) return;
    // The whole form goes to the document, not just the field that changed, so a refusal can name
    // another field than the one typed into. The typed text stays in m_fields either way.
    if (const auto error = m_doc.Edit(static_cast<std::size_t>(m_nGroup), Form())) {
        m_groupProblem =
            LabelOf(planner::ControlOf(error->field)) + ": " + pl::PlanDocument::Message(*error);
        return;
    }
    m_groupProblem.clear();
}

void PlannerModel::OptionChanged() {
    std::array<std::optional<std::string>, pl::kSiteOptionCount> texts;
    for (std::size_t i = 0; i < pl::kSiteOptionCount; ++i) {
        // An empty field is passed on as no value at all, which differs from passing an empty
        // text.
        if (!m_options[i].empty()) texts[i] = m_options[i];
    }
    // All options are sent together and the answer replaces the last one, so correcting the
    // refused field also removes its message.
    m_optionProblem = m_doc.SetSiteOptions(texts);
}

// The text is stored before the document hears of it, because OptionChanged and FieldChanged read
// the stored texts. Any control that is not an option must be a form field, since its identifier
// becomes an index.
void PlannerModel::Typed(int control, const std::string& text) {
    if (IsOptionControl(control)) {
        m_options[static_cast<std::size_t>(control - IDC_PL_OPTION_FIRST)] = text;
        OptionChanged();
    } else {
        m_fields[static_cast<std::size_t>(control - IDC_PL_CODEC)] = text;
        FieldChanged();
    }
}

void PlannerModel::Pick(int control, int index) {
    const int list = ListIndex(control);
    // The choice is stored first, as the frame rate limit below is read from m_lists.
    m_lists[static_cast<std::size_t>(list)] = index;
    if (control == IDC_PL_STANDARD) m_nLabelStandard = index;
    if (control == IDC_PL_STANDARD || control == IDC_PL_RESOLUTION) {
        // The frame rates the resolution allows, the choice carried over.
        const int entries = MaxFrameRateFor(m_lists[2]);
        // Has to happen before FieldChanged, which would otherwise send the document an index that
        // belongs to the old list of frame rates.
        m_lists[4] = CarryOverFrameRateIndex(m_lists[4], entries);
        m_nFpsEntries = entries;
    }
    FieldChanged();
}

void PlannerModel::Apply(const PlannerAction& a) {
    // One more than the groups, for the total row at the end. With three groups the rows are 0 to
    // 3, and row 3 is the total.
    const int rows = static_cast<int>(m_doc.size()) + 1;
    switch (a.kind) {
        case PlannerActionKind::Row:
        case PlannerActionKind::Key: {
            int to = a.number;
            if (a.kind == PlannerActionKind::Key) {
                // Movement keys are turned into a target row that stops at the first row and at
                // the total row. From there they share the path of a click on that row.
                switch (static_cast<ListKey>(a.number)) {
                    case ListKey::Up:
                        to = std::max(m_nListRow - 1, 0);
                        break;
                    case ListKey::Down:
                        to = std::min(m_nListRow + 1, rows - 1);
                        break;
                    case ListKey::Home:
                        to = 0;
                        break;
                    case ListKey::End:
                        to = rows - 1;
                        break;
                    case ListKey::Insert:
                        // The key takes the same path as the button, so both leave the same
                        // selection and history.
                        Apply({PlannerActionKind::Click, IDC_PL_ADD, 0, {}});
                        return;
                    case ListKey::Delete:
                        Apply({PlannerActionKind::Click, IDC_PL_REMOVE, 0, {}});
                        return;
                }
            }
            if (to == m_nListRow) return;  // no change of selection, nothing to tell
            m_doc.EndTyping();             // typing on elsewhere is a change of its own
            // The list's row and the form's group part ways on the total row: with three groups,
            // End gives row 3 and group -1.
            m_nListRow = to;
            // The total row is not a group: the form empties.
            m_nGroup = to < rows - 1 ? to : -1;
            ShowForm();
            return;
        }
        case PlannerActionKind::Click: {
            const int count = static_cast<int>(m_doc.size());
            if (a.control == IDC_PL_UNDO || a.control == IDC_PL_REDO) {
                // The document's history; the same group stays selected where it is still
                // there, else the row that took its place; with none, the first.
                const auto change = a.control == IDC_PL_UNDO ? m_doc.Undo() : m_doc.Redo();
                if (!change) return;
                if (change->kind == pl::DocumentChange::Kind::Options) {
                    // A change of the options rewrites all their fields from the document, so
                    // refused text in any of them is gone and its message must go too.
                    for (std::size_t i = 0; i < pl::kSiteOptionCount; ++i)
                        m_options[i] = m_doc.SiteOptionText(static_cast<pl::SiteOption>(i));
                    m_optionProblem.clear();
                }
                int select = m_doc.size() > 0 ? 0 : -1;
                if (m_nGroup >= 0) {
                    const auto followed = change->Follow(static_cast<std::size_t>(m_nGroup));
                    // Where the group cannot be followed, its old index is kept, and Select brings
                    // it back to the last group if the document has become shorter.
                    select = followed ? static_cast<int>(*followed) : m_nGroup;
                }
                // Runs after a change of the options as well, so the form is reloaded from the
                // document in every case.
                Select(select);
                return;
            }
            if (a.control == IDC_PL_ADD) {
                pl::DocumentGroup group;
                // A result here means the new group's texts were refused, and the click then
                // changes nothing.
                if (m_doc.ReadForm(pl::PlanDocument::NewForm(), group)) return;
                // The new group goes right behind the selected one, or to the end when the total
                // row or nothing is selected.
                const int at = m_nGroup < 0 ? count : m_nGroup + 1;
                if (!m_doc.Insert(static_cast<std::size_t>(at), group)) return;
                Select(at);
            } else if (m_nGroup < 0) {
                return;  // the other buttons are off without a group
            } else if (a.control == IDC_PL_DUPLICATE) {
                m_doc.Duplicate(static_cast<std::size_t>(m_nGroup));
                // Selects the copy, which is expected in the row after its original.
                Select(m_nGroup + 1);
            } else if (a.control == IDC_PL_REMOVE) {
                m_doc.Remove(static_cast<std::size_t>(m_nGroup));
                // The same index now belongs to the following group. Removing the last of three
                // asks for row 2 and gets row 1; removing the only group gives -1.
                Select(m_nGroup);
            } else {
                const int to = m_nGroup + (a.control == IDC_PL_MOVE_UP ? -1 : 1);
                // The first group cannot go up nor the last one down, which agrees with the
                // buttons' states in Expected.
                if (to < 0 || to >= count) return;
                m_doc.Move(static_cast<std::size_t>(m_nGroup), static_cast<std::size_t>(to));
                Select(to);
            }
            return;
        }
        case PlannerActionKind::Type: {
            // Key by key over the selected text: each character is a change of its own.
            std::string text;
            // The text grows by one character at a time, so typing "13" sends "1" and then "13".
            // The values on the way count: each is accepted or refused by itself, and the last one
            // decides the message that stays.
            for (std::size_t i = 0; i < a.text.size();) {
                std::size_t n = 1;
                // Bytes of the form 10xxxxxx continue a UTF-8 character, so one of three bytes
                // arrives as a single key. Starting at one byte makes sure that the outer loop
                // moves on.
                while (i + n < a.text.size() &&
                       (static_cast<unsigned char>(a.text[i + n]) & 0xC0) == 0x80)
                    ++n;
                text += a.text.substr(i, n);
                i += n;
                Typed(a.control, text);
            }
            return;
        }
        case PlannerActionKind::Clear:
            // One change to an empty text, not one for each character. For the bitrate field this
            // also turns the table's lists on again.
            Typed(a.control, "");
            return;
        case PlannerActionKind::Pick:
            Pick(a.control, a.number);
            return;
    }
}

// Works out a whole snapshot from the document and the form state and changes neither, so it may
// be called at any time after Start.
PlannerSnapshot PlannerModel::Expected() const {
    using site::DecimalText;
    PlannerSnapshot s;
    const std::size_t count = m_doc.size();
    std::int64_t cameras = 0;  // the total row's count, summed here afresh
    for (std::size_t i = 0; i < count; ++i) {
        const pl::DocumentGroup group = m_doc.group(i);
        const pl::CameraGroup& g = group.inputs;
        cameras += g.table.cameraCount;
        // The cells in the list's order, each worked out here afresh.
        std::vector<std::string> cells;
        for (const planner::GroupListCell& cell : planner::GroupListCells()) {
            switch (cell.kind) {
                case planner::GroupListCell::Column: {
                    const pl::GroupColumn& column = pl::ColumnOf(cell.field);
                    // The name is kept beside the group's inputs, not in them, so the label column
                    // cannot be loaded like the others.
                    cells.push_back(column.kind == pl::ColumnKind::Label
                                        ? group.name
                                        : pl::ColumnValueOf(column, column.load(g)));
                    break;
                }
                case planner::GroupListCell::Stream:
                    cells.push_back(StreamText(g));
                    break;
                case planner::GroupListCell::PerCamera:
                    cells.push_back(std::to_string(group.Figures().perCameraKbps));
                    break;
                case planner::GroupListCell::Total:
                    cells.push_back(std::to_string(group.Figures().totalKbps));
                    break;
                case planner::GroupListCell::Storage:
                    cells.push_back(DecimalText(group.Figures().storageGB));
                    break;
            }
        }
        s.rows.push_back(std::move(cells));
    }
    const pl::ReportTexts texts;
    // Has a cell for each column, blank where a sum makes no sense, so that it lines up with the
    // group rows.
    std::vector<std::string> total;
    for (const planner::GroupListCell& cell : planner::GroupListCells()) {
        const bool label = cell.kind == planner::GroupListCell::Column &&
                           pl::ColumnOf(cell.field).kind == pl::ColumnKind::Label;
        const bool counted =
            cell.kind == planner::GroupListCell::Column && cell.field == pl::Field::Cameras;
        total.push_back(label     ? texts.Text("Report.Total")
                        : counted ? std::to_string(cameras)
                        : cell.kind == planner::GroupListCell::Total
                            ? DecimalText(m_doc.totals().exact.totalKbps)
                        : cell.kind == planner::GroupListCell::Storage
                            ? DecimalText(m_doc.totals().storageGb)
                            : std::string());
    }
    s.rows.push_back(std::move(total));
    // The list's row and not the group, because the total row can be selected too.
    s.selected = m_nListRow;
    // A measured bitrate, as its field shows it, turns the table's lists off, and they show
    // no entry; the choice each one keeps meanwhile still makes the form's texts (Form()).
    const bool any = m_nGroup >= 0;
    // Goes by the text in the field, not by the document's value, so even a refused bitrate
    // switches the lists off.
    const bool table = any && m_fields[static_cast<std::size_t>(pl::Field::Kbps)].empty();
    // Copies all fields first; the loop after it overwrites the list columns with their own form.
    for (std::size_t f = 0; f < pl::kFieldCount; ++f) s.form[f] = m_fields[f];
    for (int list = 0; list < kListCount; ++list) {
        const std::vector<std::string> entries = ListTexts(list, m_nLabelStandard, m_nFpsEntries);
        const int selected = any && !table ? -1 : m_lists[static_cast<std::size_t>(list)];
        // ContextOf takes the number of entries out of this text. A list showing nothing reads
        // "-1/30:", with the count still there.
        s.form[static_cast<std::size_t>(kPlannerLists[list] - IDC_PL_CODEC)] =
            std::to_string(selected) + "/" + std::to_string(entries.size()) + ":" +
            (selected >= 0 ? entries[static_cast<std::size_t>(selected)] : "");
    }
    // Lists follow the empty bitrate field, other fields only need a selected group.
    for (std::size_t f = 0; f < pl::kFieldCount; ++f)
        s.enabled += (planner::IsListField(static_cast<pl::Field>(f)) ? table : any) ? '1' : '0';
    // From here on the order is duplicate, remove, up, down, undo, redo, and ContextOf relies on
    // it. With the first of three groups selected, these characters begin "1101".
    s.enabled += any ? "11" : "00";
    s.enabled += any && m_nGroup > 0 ? '1' : '0';
    s.enabled += any && m_nGroup + 1 < static_cast<int>(count) ? '1' : '0';
    s.enabled += m_doc.canUndo() ? '1' : '0';
    s.enabled += m_doc.canRedo() ? '1' : '0';
    s.groupProblem = m_groupProblem;
    s.options = m_options;
    s.optionProblem = m_optionProblem;
    std::string warning = m_doc.siteProblem();
    // While the document has no site result there are no figures, and the warning consists of the
    // site problem alone.
    if (const auto& site = m_doc.site()) {
        const pl::SiteEntries entries = pl::ListSite(*site, m_doc.siteOptions(), texts);
        for (const pl::SiteEntry& entry : entries.entries) {
            if (entry.section == "assumptions") continue;
            std::string v = pl::ValueForPeople(entry, texts);
            // Only numbers get digit groups. The separator is the window system's own, because the
            // window's figures are compared as they stand.
            if (!entry.text) v = texts.Grouped(v, AfxDigitGroupSeparator());
            // The unit is chosen from the entry's raw value, as v already holds separators by now.
            if (!entry.unit.empty()) v += " " + texts.Unit(entry.value, entry.unit);
            s.figures.emplace_back(entry.label, v);
        }
        for (const std::string& w : entries.warnings) warning += (warning.empty() ? "" : "\n") + w;
    }
    s.warning = warning;
    s.title = m_fileName + (m_doc.modified() ? "*" : "") + " - " +
              ovalith::Translate("Planner.Site planner");
    return s;
}

// Returns one message for each difference, so an empty result means the window and the model
// agree.
std::vector<std::string> PlannerModel::Check(const PlannerSnapshot& shown) {
    const PlannerSnapshot e = Expected();
    std::vector<std::string> failures;
    const auto rule = [&](bool holds, const std::string& what, const std::string& window,
                          const std::string& model) {
        // Counts rules that hold as well, so the total tells how much was compared and not how
        // much failed.
        ++m_nChecks;
        if (!holds)
            failures.push_back(what + ": the window shows \"" + window + "\", the model \"" +
                               model + "\"");
    };
    // Serves the messages only. The rows themselves are compared cell by cell, so a semicolon
    // inside a name cannot hide a difference.
    const auto rowText = [](const std::vector<std::string>& row) {
        std::string t;
        for (const std::string& c : row) t += c + ";";
        return t;
    };
    rule(shown.rows.size() == e.rows.size(), "rows", std::to_string(shown.rows.size()),
         std::to_string(e.rows.size()));
    // Compares the rows both sides have. A missing or extra row is reported by the count above,
    // and reading past the shorter list is avoided.
    for (std::size_t r = 0; r < std::min(shown.rows.size(), e.rows.size()); ++r)
        rule(shown.rows[r] == e.rows[r], "row " + std::to_string(r), rowText(shown.rows[r]),
             rowText(e.rows[r]));
    rule(shown.selected == e.selected, "selected row", std::to_string(shown.selected),
         std::to_string(e.selected));
    for (std::size_t f = 0; f < pl::kFieldCount; ++f)
        rule(shown.form[f] == e.form[f], "field " + std::string(pl::kGroupColumns[f].name),
             shown.form[f], e.form[f]);
    // Compared as one string; the position of a differing character tells which control it is.
    rule(shown.enabled == e.enabled, "enabled controls", shown.enabled, e.enabled);
    rule(shown.groupProblem == e.groupProblem, "the form's refusal", shown.groupProblem,
         e.groupProblem);
    for (std::size_t i = 0; i < pl::kSiteOptionCount; ++i)
        rule(shown.options[i] == e.options[i],
             "option " + std::string(pl::kSiteOptionSpecs[i].name), shown.options[i], e.options[i]);
    rule(shown.optionProblem == e.optionProblem, "the options' refusal", shown.optionProblem,
         e.optionProblem);
    const auto figureText = [](const auto& figures) {
        std::string t;
        for (const auto& [label, value] : figures) t += label + "=" + value + ";";
        return t;
    };
    rule(shown.figures == e.figures, "site figures", figureText(shown.figures),
         figureText(e.figures));
    rule(shown.warning == e.warning, "warning", shown.warning, e.warning);
    rule(shown.title == e.title, "title", shown.title, e.title);
    return failures;
}

}  // namespace ovalith::walk
