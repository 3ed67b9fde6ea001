/*
 * Turns the figures of one camera group into text lines or a JSON object, appended to the caller's
 * output buffer. Both forms take the days on a disk from the same function, and show its empty
 * result as the word for unlimited or as null. The JSON inputs are driven by the column table, so
 * their order and keys follow that table, while the text lines are laid out by hand.
 */
#include "planning/output/group_report.h"

#include <string>

#include "core/site_units.h"
#include "planning/group/group_columns.h"
#include "planning/text/json_string.h"
#include "planning/text/value_parsers.h"

namespace ovalith::planning {

std::optional<WideInt> DaysOnDisk(std::int64_t diskGb, WideInt dayParts) {
    // The disk size is widened before the multiplication, so the product in bytes is formed in
    // WideInt and not in 64 bits.
    const site::DaysFigures days = site::DaysHeld(WideInt{diskGb} * site::kGB, dayParts, 0, 0);
    // An invalid result and a disk that never fills both come back as no value; callers must test
    // for it before using the days.
    if (!days.valid || days.neverFills) {
        return std::nullopt;
    }
    return days.days;
}

void AppendTextReport(OutputBuffer& out, const CameraGroup& group, const GroupFigures& figures,
                      std::optional<std::int64_t> diskGb, bool extended, const ReportTexts& texts) {
    // Writes "label: value unit"; an empty unit leaves out the space before it too, as for the
    // name and the days.
    const auto line = [&](const std::string& label, std::string_view value, std::string_view unit) {
        out.Append(label);
        out.Append(": ");
        out.Append(value);
        if (!unit.empty()) {
            out.Append(' ');
            out.Append(texts.Unit(value, unit));
        }
        out.Append('\n');
    };
    if (extended && !group.name.empty()) {
        line(texts.Text("Report.Group"), group.name, "");
    }
    line(texts.Text("Report.Per camera"), std::to_string(figures.perCameraKbps), "kbit/s");
    line(texts.Text("Report.Total"), std::to_string(figures.totalKbps), "kbit/s");
    if (extended) {
        line(texts.Text("Report.Recorded"),
             texts.Format("Report.{hours} h a day, {share} % of it",
                          {{"hours", FixedPointText(group.hours, 2)},
                           {"share", FixedPointText(group.eventPct, 2)}}),
             "");
    }
    line(texts.Text("Report.Storage"), site::DecimalText(figures.storageGB), "GB");
    if (diskGb) {
        const auto days = DaysOnDisk(*diskGb, figures.dayParts);
        line(texts.Format("Report.Days on {size} GB", {{"size", std::to_string(*diskGb)}}),
             days ? site::DecimalText(*days) : texts.Text("Report.unlimited"), "");
    }
}

namespace {

// "key":value of one column of `group`, or null for a value the group does not use.
void AppendMember(std::string& text, const GroupColumn& column, const CameraGroup& group,
                  bool extended) {
    // The key and colon are written before the kind is looked at, so each ColumnKind needs a case
    // below: one without would leave a key with no value and break the object.
    text += JsonString(column.jsonKey);
    text += ':';
    // Two cases give null: in extended output, a table input that the measured bitrate of the
    // group replaces, and in either form, the Kbps column of a group that was not measured.
    // Without `extended`, a measured group still shows its table inputs as numbers or words.
    const bool unused = (extended && group.measured && column.replacedByKbps) ||
                        (column.field == Field::Kbps && !group.measured);
    if (unused) {
        text += "null";
        return;
    }
    switch (column.kind) {
        case ColumnKind::Label:
            text += JsonString(group.name);
            return;
        case ColumnKind::Keyword:
            text += JsonString(ColumnValueOf(column, column.load(group)));
            return;
        case ColumnKind::Whole:
            text += std::to_string(column.load(group));
            return;
        case ColumnKind::Hundredths: {
            // The exact decimal, and a decimal still when it is whole ("24.0").
            std::string number = FixedPointText(column.load(group), 2);
            text += number.find('.') == std::string::npos ? number + ".0" : number;
            return;
        }
    }
}

}  // namespace

void AppendJsonReport(OutputBuffer& out, const CameraGroup& group, const GroupFigures& figures,
                      std::optional<std::int64_t> diskGb, bool withDiskSize, bool extended,
                      std::string_view members) {
    // The label leads; the site-planning columns only in extended output. Written by hand:
    // storage and days may pass 64 bits, which the JSON library cannot hold.
    std::string text = "{";
    const auto add = [&](const GroupColumn& column) {
        // Text longer than the opening brace means a member came before, so only the first column
        // goes without a comma.
        text += text.size() > 1 ? "," : "";
        AppendMember(text, column, group, extended);
    };
    // A pass of its own puts the label first wherever it stands in kGroupColumns; without
    // `extended` the label is left out.
    for (const GroupColumn& column : kGroupColumns) {
        if (column.kind == ColumnKind::Label && extended) {
            add(column);
        }
    }
    for (const GroupColumn& column : kGroupColumns) {
        if (column.kind != ColumnKind::Label && (extended || column.table())) {
            add(column);
        }
    }
    // The comma is unconditional, so at least one column must already have been written. Key and
    // value go in as they are: the key must need no escaping, and the value must be valid JSON,
    // such as a number or null.
    const auto member = [&](std::string_view key, const std::string& value) {
        text += ",\"";
        text += key;
        text += "\":" + value;
    };
    member(kPerCameraKbpsColumn, std::to_string(figures.perCameraKbps));
    member(kTotalKbpsColumn, std::to_string(figures.totalKbps));
    member(kStorageGbColumn, site::DecimalText(figures.storageGB));
    if (diskGb) {
        if (withDiskSize) {
            member(kDiskGbKey, std::to_string(*diskGb));
        }
        const auto days = DaysOnDisk(*diskGb, figures.dayParts);
        member(kDiskDaysColumn, days ? site::DecimalText(*days) : std::string("null"));
    }
    if (!members.empty()) {
        // `members` is copied unchecked and must come without braces or a leading comma.
        text += ',';
        text += members;
    }
    text += '}';
    out.Append(text);
}

}  // namespace ovalith::planning
