/*
 * Keeps a camera plan in memory as an editable document, with its groups packed, their totals
 * running and its site sized, and turns it into plan text or an HTML report. Loading fills a
 * separate document that replaces this one only on success. An edit becomes a Step: Apply carries
 * it out and returns the step that reverses it, and Record files that for undo. Undo and redo pass
 * steps through the same Apply, from one stack to the other. The totals must be right before
 * Resize sizes the site, and the saved state is known only as a depth of the undo stack.
 */
#include "planning/document/plan_document.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "planning/group/group_columns.h"
#include "planning/output/plan_output.h"
#include "planning/output/site_output.h"
#include "planning/plan_file/plan_reader.h"
#include "planning/plan_file/plan_row_writer.h"
#include "planning/report/html_report.h"
#include "planning/text/value_parsers.h"
#include "platform/file_io.h"
#include "platform/file_replacement.h"

namespace ovalith::planning {

namespace {

// PlanDocument::m_saved when the saved plan cannot be reached by undoing or redoing.
constexpr std::size_t kNoSavedState = static_cast<std::size_t>(-1);

// The columns of a new plan: the label first, then the dialog's inputs in table order.
std::vector<Field> NewColumns() {
    std::vector<Field> fields;
    for (const GroupColumn& column : kGroupColumns) {
        if (column.kind == ColumnKind::Label) {
            // The label goes to the front wherever the table lists it; the rest keep the table's
            // order behind it.
            fields.insert(fields.begin(), column.field);
        } else if (column.table()) {
            fields.push_back(column.field);
        }
    }
    return fields;
}

// A field's value as text, as this plan's separator writes it.
std::string ValueText(const GroupColumn& column, std::int64_t value, char separator) {
    std::string text = ColumnValueOf(column, value);
    // Hundredths are the only kind whose text depends on the separator; other values read the same
    // in any plan.
    return column.kind == ColumnKind::Hundredths ? PlanDecimal(std::move(text), separator) : text;
}

// True when a field has no effect on `group`: a table field beside a measured bitrate,
// or kbps without one.
bool Unused(const GroupColumn& column, const CameraGroup& group) {
    return (group.measured && column.replacedByKbps) ||
           (column.field == Field::Kbps && !group.measured);
}

// True when the saved plan needs `column` for `group` to read back the same.
bool Needed(const GroupColumn& column, const PackedGroup& group) {
    const CameraGroup in = group.Inputs();
    // Presence is tested first because it decides whatever the value is; only optional columns go
    // on to the tests of label, bitrate and default.
    if (column.presence == Presence::Always) {
        return true;
    }
    if (column.presence == Presence::UnlessMeasured) {
        return !in.measured;
    }
    if (column.kind == ColumnKind::Label) {
        return !group.name().empty();
    }
    if (column.field == Field::Kbps) {
        return in.measured;
    }
    // A value equal to the fallback needs no column of its own, nor does one that has no effect on
    // this group.
    return !Unused(column, in) && column.load(in) != column.fallback;
}

}  // namespace

// Even a plan without groups is sized at once, so the site or the reason it has none is there from
// the start.
PlanDocument::PlanDocument() : m_columns(NewColumns()) {
    ReadSiteOptionValues({}, m_options);  // every option at its default
    Resize();
}
PlanDocument::~PlanDocument() = default;
PlanDocument::PlanDocument(PlanDocument&&) noexcept = default;
PlanDocument& PlanDocument::operator=(PlanDocument&&) noexcept = default;

// Everything is read into `loaded`, so a problem at any row leaves this document as it was. On
// success the undo history, the path and the saved mark are replaced along with the groups.
std::string PlanDocument::Load(LineReader& lines, std::string_view source) {
    PlanDocument loaded;
    // The constructor put in the columns of a new plan; here the file's header decides which there
    // are and in what order.
    loaded.m_columns.clear();
    PlanReader reader(lines, source, std::nullopt);
    for (;;) {
        PlanReader::Item item{};
        CameraGroup group;
        if (std::string problem = reader.Next(item, group); !problem.empty()) {
            return problem;
        }
        if (item == PlanReader::Item::End) {
            break;
        }
        if (item == PlanReader::Item::Header) {
            const PlanHeader& header = reader.header();
            loaded.m_separator = header.separator;
            // The header maps field to position; this turns it round into fields in file order.
            // With Kbps at position 0 and Name at position 1, m_columns becomes Kbps, Name. A
            // position no field claims adds nothing.
            for (std::size_t c = 0; c < header.inputs; ++c) {
                for (std::size_t f = 0; f < kFieldCount; ++f) {
                    if (header.column[f] == static_cast<int>(c)) {
                        loaded.m_columns.push_back(static_cast<Field>(f));
                    }
                }
            }
            continue;
        }
        // A group read from a plan row always fits (PackedGroup).
        std::optional<PackedGroup> kept = PackedGroup::Pack(std::string(group.name), group);
        // Pack refuses a group only when Unfit names a field, so the dereference below has a
        // value.
        if (!kept) {
            return std::string(source) + ": " +
                   std::string(ColumnName(*PackedGroup::Unfit(group))) + " is out of range";
        }
        // Only the sums are kept up per row; the site is sized once, after the last row.
        loaded.m_totals.Add(FiguresOf(group), group.table.cameraCount);
        loaded.m_groups.Insert(loaded.m_groups.size(), std::move(*kept));
    }
    // Without site options in the plan, `loaded` keeps the defaults its constructor set.
    std::optional<SiteOptions> options;
    if (std::string problem = reader.SiteOptionsWith(nullptr, options); !problem.empty()) {
        return problem;
    }
    if (options) {
        loaded.m_options = *options;
    }
    // Sizing needs the final totals and options, and must come before the move so that the site
    // arrives together with the groups it was made from.
    loaded.Resize();
    *this = std::move(loaded);
    return {};
}

// `source` is not kept as the document's path; only Open and Save set one.
std::string PlanDocument::LoadBytes(std::string_view bytes, std::string_view source) {
    LineReader lines(MemorySource(bytes));
    return Load(lines, source);
}

std::string PlanDocument::Open(const std::string& path) {
    // Only a regular file is opened, without waiting on a pipe or device that has no writer:
    // a FIFO named by mistake is refused at once instead of holding the window.
    errno = 0;
    const platform::ReadOnlyFile file(path);
    if (!file.IsOpen()) {
        // Taken before KindOf is called, since a further system call may overwrite errno.
        const int error = errno;
        switch (platform::KindOf(path)) {
            case platform::PathKind::Directory:
                return Quoted(path) + " is a folder; name a plan file";
            case platform::PathKind::Other:
                return Quoted(path) + " is not a regular file (a pipe, device or socket); " +
                       "name a plan file";
            case platform::PathKind::Missing:
                // Where the system names no error (Windows), nothing there is the reason.
                return Quoted(path) +
                       " cannot be opened: " + std::strerror(error != 0 ? error : ENOENT);
            default:
                return Quoted(path) + " cannot be opened" +
                       (error != 0 ? ": " + std::string(std::strerror(error)) : std::string());
        }
    }
    std::uint64_t offset = 0;
    // The offset carries over from call to call, so the reader gets consecutive pieces. For a file
    // of 1000 bytes, a read of 0 at offset 600 gives -1, a failure, while a read of 0 at offset
    // 1000 is the plain end. A short read that still brings bytes is passed on as it is.
    LineReader lines([&](char* data, std::size_t size) -> std::ptrdiff_t {
        const std::size_t got = file.ReadAt(offset, data, size);
        offset += got;
        // A read that ends before the size the file had when opened failed.
        return got == 0 && offset < file.Size() ? -1 : static_cast<std::ptrdiff_t>(got);
    });
    if (std::string problem = Load(lines, path); !problem.empty()) {
        return problem;
    }
    // Set after Load, which replaces the whole document and would wipe a path set earlier.
    m_path = path;
    return {};
}

std::vector<Field> PlanDocument::SavedColumns() const {
    // The file's columns in its order, then any a group now needs, in table order: a saved
    // plan read again has them all, so it saves the same columns.
    std::vector<Field> columns = m_columns;
    for (const GroupColumn& column : kGroupColumns) {
        if (std::find(columns.begin(), columns.end(), column.field) != columns.end()) {
            continue;
        }
        // ForEach cannot stop early, but once one group needs the column the `||` skips the test
        // for the others. A plan without groups adds no columns.
        bool needed = false;
        m_groups.ForEach([&](const PackedGroup& g) { needed = needed || Needed(column, g); });
        if (needed) {
            columns.push_back(column.field);
        }
    }
    return columns;
}

// A group that cannot be written gives an empty text and its reason in `problem`, which may be
// null. On success `problem` is not touched, so callers should pass it in empty.
std::string PlanDocument::SaveText(std::string* problem) const {
    const std::vector<Field> columns = SavedColumns();
    PlanHeader header;
    // -1 marks a field that has no column; the loop below then fills in positions, the inverse of
    // what Load does with a header.
    header.column.fill(-1);
    header.separator = m_separator;
    header.width = header.inputs = columns.size();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        header.column[static_cast<std::size_t>(columns[c])] = static_cast<int>(c);
    }
    PlanRowWriter rows(columns, m_separator);
    PlanOptions options;
    // Three cases follow: without site options no site is written; with a sized site the writer
    // gets options and results; with options that cannot be sized, only the options are appended
    // at the end.
    const bool sized = hasSiteOptions() && m_site;
    options.site = sized ? &m_options : nullptr;
    std::string text;
    {
        // This buffer writes into `text` and is flushed and gone before the second one below opens
        // on the same string.
        OutputBuffer out(text);
        PlanWriter writer(out, options, header, false);
        writer.Header(rows.HeaderLine());
        std::string refused;
        std::size_t number = 0;
        // The walk cannot be broken off, so after a refusal the remaining groups are passed over
        // and the first reason stands.
        m_groups.ForEach([&](const PackedGroup& group) {
            ++number;
            if (!refused.empty()) {
                return;
            }
            const CameraGroup inputs = group.Inputs();
            // Fields without effect, and site-planning fields at their defaults, stay empty,
            // as people write them.
            FieldSet empty;
            // Table fields and kbps are written even at their defaults as long as they have an
            // effect; other fields only when they differ from the fallback. So a measured group
            // shows its kbps and leaves blank the fields that kbps replaces. The label is never
            // marked empty, so the row writer always gets to see it.
            for (const Field field : columns) {
                const GroupColumn& column = ColumnOf(field);
                empty[static_cast<std::size_t>(field)] =
                    column.kind != ColumnKind::Label &&
                    (Unused(column, inputs) || !(column.table() || column.field == Field::Kbps ||
                                                 column.load(inputs) != column.fallback));
            }
            const std::string line = rows.Row(inputs, empty, refused);
            if (!refused.empty()) {
                refused = "group " + std::to_string(number) + ": " + refused;
                return;
            }
            writer.Row(line, inputs, FiguresOf(inputs));
        });
        if (!refused.empty()) {
            if (problem != nullptr) {
                *problem = std::move(refused);
            }
            return {};
        }
        // The totals are the running ones, not summed again here, so they must match the groups at
        // any time a plan is saved.
        writer.Total(m_totals, sized ? &*m_site : nullptr, options.site);
        out.Flush();
    }
    if (hasSiteOptions() && !sized) {
        // A site that cannot be sized keeps its options, which ovalith-calc then refuses
        // with the reason the window shows.
        SiteEntries entries = ListSite(SiteSizing{}, m_options);
        std::erase_if(entries.entries,
                      [](const SiteEntry& e) { return e.section != "assumptions"; });
        OutputBuffer out(text);
        AppendSiteCsv(out, entries, columns.size() + 3, m_separator);
        out.Flush();
    }
    return text;
}

std::string PlanDocument::Save(const std::string& path) {
    std::string error;
    // The text is complete before the file is touched, so a refused group leaves the old file in
    // place.
    const std::string text = SaveText(&error);
    if (!error.empty()) {
        return Quoted(path) + " not written: " + error;
    }
    if (!platform::ReplaceContents(path, text, {.refuseReadOnly = true}, &error)) {
        return Quoted(path) + " " + error;
    }
    m_path = path;
    // The saved state is remembered as an undo depth. Saved at depth 3, the plan differs from its
    // file at depth 4 after an edit, and matches it again once that edit is undone.
    m_saved = m_undo.size();
    return {};
}

std::string PlanDocument::WriteReport(const std::string& path, const ReportTexts& texts) const {
    if (!m_path.empty() && platform::IsSameFile(path, m_path)) {
        return Quoted(path) + " is the plan itself; the report would replace it";
    }
    // The groups stream into the page as ovalith-calc's plan rows do, so a large plan is
    // not copied to be reported.
    HtmlReportWriter writer(texts);
    std::string problem;
    m_groups.ForEach([&](const PackedGroup& g) {
        if (!problem.empty()) return;
        const CameraGroup inputs = g.Inputs();
        problem = writer.Add(inputs, g.name(), FiguresOf(inputs));
    });
    if (!problem.empty()) return problem;
    // The report draws the retention chart too, which the window's figures leave out.
    std::optional<SiteSizing> site;
    // m_site holds a value only if Resize sized these same totals and options without a problem.
    // The sizing with the chart goes into a local, so the document's own stays unchanged.
    if (hasSiteOptions() && m_site) {
        site.emplace();
        SizePlan(m_totals, m_options, *site);
    }
    const std::string source = m_path.empty() ? std::string("plan") : m_path;
    return writer.Write(path,
                        {source, m_totals, site ? &m_options : nullptr, site ? &*site : nullptr});
}

DocumentGroup PlanDocument::group(std::size_t i) const {
    const PackedGroup& kept = m_groups[i];
    DocumentGroup group;
    group.name = kept.name();
    group.inputs = kept.Inputs();
    // The name points into the packed label, which may move at the next change of the list; the
    // copy in group.name is the one to use.
    group.inputs.name = {};
    return group;
}

FormTexts PlanDocument::FormOf(std::size_t i) const {
    const DocumentGroup group = this->group(i);
    FormTexts texts;
    for (const GroupColumn& column : kGroupColumns) {
        std::string& text = texts[static_cast<std::size_t>(column.field)];
        if (column.kind == ColumnKind::Label) {
            text = group.name;
        } else if (column.field != Field::Kbps || group.inputs.measured) {
            text = ValueText(column, column.load(group.inputs), m_separator);
        }
    }
    return texts;
}

FormTexts PlanDocument::NewForm() {
    FormTexts texts;
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        texts[f] = std::string(FieldDefaults()[f]);
    }
    return texts;
}

std::optional<FieldError> PlanDocument::ReadForm(const FormTexts& texts,
                                                 DocumentGroup& group) const {
    // These refer to the strings in `texts` without copying them, so they hold only while the form
    // does.
    FieldTexts views;
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        views[f] = texts[f];
    }
    CameraGroup read;
    if (auto error = ReadGroup(views, read, DecimalComma(m_separator))) {
        return error;
    }
    // The name just read still points into the form's text, so it is copied and the pointer
    // cleared. `group` is filled before the fit test below and may hold the refused values when an
    // error is returned.
    group.name = std::string(read.name);
    read.name = {};
    group.inputs = read;
    // Every value a field accepts fits in the document; should one not, it is refused here
    // and not narrowed later.
    if (const std::optional<Field> unfit = PackedGroup::Unfit(read)) {
        return FieldError{*unfit, "is out of range"};
    }
    return std::nullopt;
}

std::string PlanDocument::Message(const FieldError& error) {
    return std::string(ColumnName(error.field)) + " " + error.problem;
}

void PlanDocument::Added(const CameraGroup& inputs) {
    m_totals.Add(FiguresOf(inputs), inputs.table.cameraCount);
}

void PlanDocument::Removed(std::size_t i) {
    // Group `i` must still be in the list: its figures are read here, and the rebuild below skips
    // it by position. Take it out only afterwards.
    const CameraGroup inputs = m_groups[i].Inputs();
    if (!m_totals.Remove(FiguresOf(inputs), inputs.table.cameraCount)) {
        // The sums overflowed once; they are made again from the groups left.
        m_totals = PlanTotals();
        std::size_t k = 0;
        m_groups.ForEach([&](const PackedGroup& g) {
            if (k++ != i) {
                Added(g.Inputs());
            }
        });
    }
}

// Leaves either a sized site and an empty m_siteProblem, or no site and the reason. It must follow
// any change to the totals or options.
void PlanDocument::Resize() {
    m_siteProblem.clear();
    m_site.emplace();
    if (std::string problem = SizePlan(m_totals, m_options, *m_site, false); !problem.empty()) {
        m_site.reset();
        m_siteProblem = std::move(problem);
    }
}

bool PlanDocument::Insert(std::size_t at, const DocumentGroup& group) {
    // Packing comes first, so a group that does not fit changes nothing and leaves no undo step.
    std::optional<PackedGroup> kept = PackedGroup::Pack(group.name, group.inputs);
    if (!kept) {
        return false;
    }
    Record(Apply({{DocumentChange::Kind::Insert, at, at}, std::move(*kept)}));
    return true;
}

void PlanDocument::Duplicate(std::size_t i) {
    // The step holds its own copy, made before the insert shifts items in the list. No fit test is
    // needed, as the group is already packed.
    Record(Apply({{DocumentChange::Kind::Insert, i + 1, i + 1}, m_groups[i]}));
}

void PlanDocument::Remove(std::size_t i) {
    // The step carries no group; Apply moves the removed one into the reverse.
    Record(Apply({{DocumentChange::Kind::Remove, i, i}, {}}));
}

void PlanDocument::Move(std::size_t from, std::size_t to) {
    if (from != to) {
        Record(Apply({{DocumentChange::Kind::Move, from, to}, {}}));
    }
}

bool PlanDocument::Replace(std::size_t i, const DocumentGroup& group) {
    std::optional<PackedGroup> kept = PackedGroup::Pack(group.name, group.inputs);
    if (!kept) {
        return false;
    }
    // The one field that changes, if only one does: typing into it is one change. A
    // bitrate measured or not is the kbps field's doing.
    const CameraGroup before = m_groups[i].Inputs();
    int typing = -1;
    int changed = 0;
    // Counts different fields. A change of both the bitrate and the measured flag notes Kbps twice
    // in a row and counts once; if another field was noted in between, the count is already past
    // 1, which is all that matters below.
    const auto note = [&](Field field) {
        if (typing != static_cast<int>(field)) {
            typing = static_cast<int>(field);
            ++changed;
        }
    };
    if (m_groups[i].name() != group.name) {
        note(Field::Name);
    }
    for (const GroupColumn& column : kGroupColumns) {
        if (column.kind != ColumnKind::Label && column.load(before) != column.load(group.inputs)) {
            note(column.field);
        }
    }
    if (before.measured != group.inputs.measured) {
        note(Field::Kbps);
    }
    if (changed == 0) {
        return true;  // the same group: no change
    }
    Step step{{DocumentChange::Kind::Replace, i, i}, std::move(*kept)};
    // With several fields changed, -1 keeps Record from merging this step with typing before or
    // after it.
    step.typing = changed == 1 ? typing : -1;
    Record(Apply(std::move(step)));
    return true;
}

std::optional<FieldError> PlanDocument::Edit(std::size_t i, const FormTexts& texts) {
    DocumentGroup group;
    if (auto error = ReadForm(texts, group)) {
        return error;
    }
    if (!Replace(i, group)) {
        return FieldError{PackedGroup::Unfit(group.inputs).value_or(Field::Name),
                          "is out of range"};
    }
    return std::nullopt;
}

std::string PlanDocument::SiteOptionText(SiteOption option) const {
    // An option at its default because nobody gave it shows as blank, and SetSiteOptions reads
    // blank as not given, so the two agree.
    if (!m_options.Given(option)) {
        return {};
    }
    return PlanDecimal(FixedPointText(*m_options[option], SpecOf(option).decimals), m_separator);
}

std::string PlanDocument::SetSiteOptions(
    const std::array<std::optional<std::string>, kSiteOptionCount>& texts) {
    // The options are read into a fresh set, so an error in any of them leaves the document's own
    // untouched. A set that passes may still fail to size; that shows in m_siteProblem, not in the
    // value returned.
    SiteOptions options;
    ReadSiteOptionValues({}, options);
    for (std::size_t i = 0; i < kSiteOptionCount; ++i) {
        if (!texts[i] || TrimBlanks(*texts[i]).empty()) {
            continue;
        }
        std::int64_t value = 0;
        if (std::string problem = ParseSiteOption(static_cast<SiteOption>(i), *texts[i],
                                                  DecimalComma(m_separator), value);
            !problem.empty()) {
            return "--" + std::string(kSiteOptionSpecs[i].name) + " " + problem;
        }
        options.given[i] = true;
        options.value[i] = value;
    }
    if (std::string problem = CheckSiteOptions(options); !problem.empty()) {
        return problem;
    }
    int typing = -1;
    int changed = 0;
    for (std::size_t i = 0; i < kSiteOptionCount; ++i) {
        // Giving an option its default value counts as a change too, since the saved plan then
        // carries it.
        if (options.given[i] != m_options.given[i] || options.value[i] != m_options.value[i]) {
            // Numbered after the group fields, so option 2 is kFieldCount + 2 and cannot be taken
            // for a field of a group.
            typing = static_cast<int>(kFieldCount + i);
            ++changed;
        }
    }
    if (changed > 0) {
        Step step{{DocumentChange::Kind::Options, 0, 0}, options};
        step.typing = changed == 1 ? typing : -1;
        Record(Apply(std::move(step)));
    }
    return {};
}

// Tells where the item at `i` lies after the change, or nothing if it was removed, so that a
// position held elsewhere can be carried along.
std::optional<std::size_t> DocumentChange::Follow(std::size_t i) const {
    switch (kind) {
        case Kind::Insert:
            return i >= at ? i + 1 : i;
        case Kind::Remove:
            if (i == at) return std::nullopt;
            return i > at ? i - 1 : i;
        case Kind::Move:
            if (i == at) return to;
            // Items between the two places close the gap: for a move from 1 to 4, items 2, 3 and 4
            // become 1, 2 and 3, and item 5 stays.
            if (at < to && i > at && i <= to) return i - 1;
            // Moving forward makes room instead: from 4 to 1, items 1, 2 and 3 become 2, 3 and 4.
            if (to < at && i >= to && i < at) return i + 1;
            return i;
        default:
            return i;
    }
}

// Carries out `step`, using up what it keeps, and returns the step that undoes it. Applying that
// result gives back the first step, which is how one function serves edits, undo and redo.
PlanDocument::Step PlanDocument::Apply(Step step) {
    using Kind = DocumentChange::Kind;
    Step reverse{step.change, {}, step.typing};
    switch (step.change.kind) {
        case Kind::Insert: {
            PackedGroup& group = std::get<PackedGroup>(step.kept);
            // Summed before the group is moved into the list and left empty here.
            Added(group.Inputs());
            m_groups.Insert(step.change.at, std::move(group));
            reverse.change.kind = Kind::Remove;
            break;
        }
        case Kind::Remove:
            // The sums let go of the group first, because Removed reads it at its place in the
            // list.
            Removed(step.change.at);
            reverse.kept = m_groups.Take(step.change.at);
            reverse.change.kind = Kind::Insert;
            break;
        case Kind::Move:
            // `to` is a position in the list with the item already out. Moving 0 to 2 in A B C D
            // takes A out and gives B C A D; the swapped reverse, 2 to 0, restores A B C D.
            m_groups.Insert(step.change.to, m_groups.Take(step.change.at));
            std::swap(reverse.change.at, reverse.change.to);
            return reverse;  // the sums do not change with the order
        case Kind::Replace: {
            PackedGroup& group = std::get<PackedGroup>(step.kept);
            Removed(step.change.at);
            Added(group.Inputs());
            // The old group goes into the reverse, whose kind and position stay the same: undoing
            // a replacement is another replacement.
            reverse.kept = std::exchange(m_groups[step.change.at], std::move(group));
            break;
        }
        case Kind::Options:
            reverse.kept = std::exchange(m_options, std::get<SiteOptions>(step.kept));
            break;
    }
    Resize();
    return reverse;
}

void PlanDocument::Record(Step reverse) {
    // Typing on into the field of the last change keeps that change's reverse, which puts
    // back the group or options from before the typing began; never across an undo or the
    // saved state.
    const bool typingOn = reverse.typing >= 0 && m_redo.empty() && !m_undo.empty() &&
                          m_saved != m_undo.size() && m_undo.back().typing == reverse.typing &&
                          m_undo.back().change.kind == reverse.change.kind &&
                          m_undo.back().change.at == reverse.change.at;
    if (!m_redo.empty()) {
        m_redo.clear();
        // A saved depth above the undo depth lies among the undone steps. Saved at 3 and undone to
        // 1, a new edit discards the way back to 3.
        if (m_saved > m_undo.size()) {
            m_saved = kNoSavedState;  // the saved state was undone, and is now out of reach
        }
    }
    // Dropping this reverse lets one undo take back the whole typing. The undo depth does not
    // grow, so merging at the saved depth would make a changed plan count as saved.
    if (typingOn) {
        return;
    }
    m_undo.push_back(std::move(reverse));
    if (m_undo.size() > kUndoDepth) {
        m_undo.pop_front();
        // Dropping the oldest step moves every depth down by one, so a saved depth of 5 becomes 4.
        // Depth 0 was the state before the dropped step and can no longer be reached.
        m_saved = m_saved == 0 || m_saved == kNoSavedState ? kNoSavedState : m_saved - 1;
    }
}

std::optional<DocumentChange> PlanDocument::Reverse(std::deque<Step>& from, std::deque<Step>& to) {
    if (from.empty()) {
        return std::nullopt;
    }
    Step step = std::move(from.back());
    from.pop_back();
    // Copied before the step is moved away; the caller can use it to follow positions. No depth
    // limit is needed here, as a step only passes from one stack to the other.
    const DocumentChange change = step.change;
    to.push_back(Apply(std::move(step)));
    to.back().typing = -1;  // typing after an undo or redo is a change of its own
    return change;
}

std::optional<DocumentChange> PlanDocument::Undo() { return Reverse(m_undo, m_redo); }

std::optional<DocumentChange> PlanDocument::Redo() { return Reverse(m_redo, m_undo); }

void PlanDocument::EndTyping() {
    if (!m_undo.empty()) {
        // Record merges only steps whose typing is not -1, so the next edit of the same field
        // becomes an undo step of its own.
        m_undo.back().typing = -1;
    }
}

}  // namespace ovalith::planning
