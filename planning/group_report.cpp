/*
 * Appends the figures of one camera group to an output buffer, as lines of text or as one JSON
 * object. Both forms get the days a disk lasts from DaysOnDisk and differ only in how they show a
 * missing result: "unlimited" in the text, null in the JSON. The extended flag adds the group's
 * name and recording inputs to either form.
 */
#include "planning/group_report.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/site_units.h"
#include "planning/value_parsers.h"

namespace ovalith::planning {

// Empty both when the calculation is not valid and when the disk never fills, so callers cannot
// tell the two apart.
std::optional<WideInt> DaysOnDisk(std::int64_t diskGb, WideInt dayParts) {
    const site::DaysFigures days = site::DaysHeld(WideInt{diskGb} * site::kGB, dayParts, 0, 0);
    if (!days.valid || days.neverFills) {
        return std::nullopt;
    }
    return days.days;
}

void AppendTextReport(OutputBuffer& out, const CameraGroup& group, const GroupFigures& figures,
                      std::optional<std::int64_t> diskGb, bool extended) {
    if (extended && !group.name.empty()) {
        out.Append("Group: ");
        out.Append(group.name);
        out.Append('\n');
    }
    out.Append("Per camera: ");
    out.AppendNumber(figures.perCameraKbps);
    out.Append(" kbit/s\nTotal: ");
    out.AppendNumber(figures.totalKbps);
    out.Append(" kbit/s\n");
    if (extended) {
        out.Append("Recorded: ");
        out.Append(FixedPointText(group.hours, 2));
        out.Append(" h a day, ");
        out.Append(FixedPointText(group.eventPct, 2));
        out.Append(" % of it\n");
    }
    out.Append("Storage: ");
    out.AppendNumber(figures.storageGB);
    out.Append(" GB\n");
    if (diskGb) {
        out.Append("Days on ");
        out.AppendNumber(*diskGb);
        out.Append(" GB: ");
        const auto days = DaysOnDisk(*diskGb, figures.dayParts);
        out.Append(days ? site::DecimalText(*days) : std::string("unlimited"));
        out.Append('\n');
    }
}

void AppendJsonReport(OutputBuffer& out, const CameraGroup& group, const GroupFigures& figures,
                      std::optional<std::int64_t> diskGb, bool withDiskSize, bool extended,
                      std::string_view members) {
    const CapacityInputs& inputs = group.table;
    // A measured bitrate replaces the table inputs, so the extended form writes them as null
    // instead of leaving the keys out; the plain form writes their values regardless.
    const auto table = [&](auto value) {
        return extended && group.measured ? nlohmann::ordered_json()
                                          : nlohmann::ordered_json(value);
    };
    nlohmann::ordered_json object;
    if (extended) {
        // The dump() below throws on a string that is not UTF-8, so the name must have been
        // checked before; ParseName does that when a group is read from its fields.
        object["name"] = group.name;
    }
    object["codec"] = table(CodecName(inputs.encodeMode));
    object["standard"] = table(StandardName(inputs.videoStandard));
    object["resolution"] = table(ResolutionName(inputs.resolution));
    object["quality"] = table(QualityName(inputs.quality));
    object["cameras"] = inputs.cameraCount;
    object["fps"] = table(inputs.frameRate);
    object["days"] = inputs.days;
    object["gop"] = table(inputs.gop);
    if (extended) {
        object["kbps"] =
            group.measured ? nlohmann::ordered_json(group.kbps) : nlohmann::ordered_json();
        object["sub_kbps"] = group.subKbps;
        object["audio_kbps"] = group.audioKbps;
        // Hundredths as decimal numbers: the shortest text that reads back is the exact one.
        object["hours"] = static_cast<double>(group.hours) / 100;
        object["event_pct"] = static_cast<double>(group.eventPct) / 100;
    }
    object["per_camera_kbps"] = figures.perCameraKbps;
    object["total_kbps"] = figures.totalKbps;
    // The rest by hand: storage and days may pass 64 bits, which the JSON library cannot hold.
    std::string text = object.dump();
    // The last character of the dump is the closing brace. Overwriting it with a comma reopens the
    // object for the hand-written members, so {"a":1} becomes {"a":1, and the brace is put back at
    // the end. This relies on the object having at least one member and on storage_gb following at
    // once.
    text.back() = ',';
    text += "\"storage_gb\":" + site::DecimalText(figures.storageGB);
    if (diskGb) {
        if (withDiskSize) {
            text += ",\"disk_gb\":" + std::to_string(*diskGb);
        }
        const auto days = DaysOnDisk(*diskGb, figures.dayParts);
        text += ",\"disk_days\":" + (days ? site::DecimalText(*days) : std::string("null"));
    }
    // Inserted as it stands: it must be ready JSON members, without braces or a comma at either
    // end.
    if (!members.empty()) {
        text += ',';
        text += members;
    }
    text += '}';
    out.Append(text);
}

}  // namespace ovalith::planning
