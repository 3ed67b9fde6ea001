/*
 * Renders measured sources as a text report, a JSON document and plan rows. The figures arrive as
 * scaled integers (thousandths or hundredths), which Fixed turns into text and Decimal into JSON
 * numbers. The JSON and the plan rows take their rates from the same two functions, PlanKbps and
 * AudioKbps, so both state the same kbit/s for a source. The first video stream stands for the
 * source in both, and must exist for any source without an error. Sources that failed have a place
 * only in the JSON.
 */
#include "measure/measure_output.h"

#include <nlohmann/json.hpp>

#include "planning/group/group_columns.h"
#include "planning/plan_file/plan_row_writer.h"
#include "planning/text/value_parsers.h"

namespace ovalith::measure {

namespace {

using planning::Field;

// `value` units of 10^-decimals, all decimals shown ("25.00", "1.500").
std::string Fixed(std::int64_t value, int decimals) {
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    // Adding the scale keeps the fraction's leading zeros, and substr drops the extra 1: 1005 with
    // 3 decimals gives 1000 + 5, "1005", then "005", so "1.005". The value must not be negative,
    // or the remainder would pull the sum below the scale.
    std::string fraction = std::to_string(scale + value % scale).substr(1);
    return std::to_string(value / scale) + "." + fraction;
}

// Bits per second are thousandths of a kbit/s, so 1234567 shows as "1234.567 kbit/s".
std::string Kbps(std::int64_t bps) { return Fixed(bps, 3) + " kbit/s"; }

std::string Line(std::string_view label, const std::string& value) {
    return "  " + std::string(label) + ": " + value + "\n";
}

// Adds figures already rounded up stream by stream, so the sum is never below the true total: two
// streams of 63.2 kbit/s count as 64 + 64 = 128. Without audio it is 0.
std::int64_t AudioKbps(const SourceResult& result) {
    std::int64_t sum = 0;
    for (const AudioStream& a : result.audio) {
        sum += a.figures.meanKbps;
    }
    return sum;
}

void AppendVideo(std::string& out, std::size_t number, const VideoStream& v) {
    const StreamFigures& f = v.figures;
    out += "Video " + std::to_string(number) + ": " + v.codec;
    // The picture size is left out unless both sides are known.
    if (v.width > 0 && v.height > 0) {
        out += " " + std::to_string(v.width) + "x" + std::to_string(v.height);
    }
    out += "\n";
    out += Line("Frame rate", Fixed(f.fpsX100, 2) + " frames/s");
    out += Line("Duration", Fixed(f.durationMs, 3) + " s");
    if (f.jumps > 0) {
        out +=
            Line("Time stamp jumps", std::to_string(f.jumps) + ", over " + Fixed(f.skippedMs, 3) +
                                         " s not recorded (not in the duration)");
    }
    out += Line("Bytes", std::to_string(f.bytes));
    out += Line("Mean", Kbps(f.meanBps));
    const std::string window = std::to_string(f.windowSeconds) + " s";
    // Without one whole window the peak covers the whole stream, so the label says so and no
    // percentile is shown.
    if (f.wholeWindows) {
        out += Line("Busiest " + window + " window", Kbps(f.peakBps));
        const std::string windows =
            std::to_string(f.windows) + (f.windows == 1 ? " window" : " windows");
        out += Line("95th percentile of " + windows, Kbps(f.p95Bps));
    } else {
        out += Line("Busiest window", Kbps(f.peakBps) + " (shorter than one " + window +
                                          " window: the whole stream)");
    }
    out += Line("Peak over mean", Fixed(f.peakOverMeanX100, 2));
    out += Line("Key frames", Fixed(f.keyShareX100, 2) + "% of the bytes");
    // With no GOP counted, a mean and a longest length would say nothing, so words replace them.
    out += Line("GOP", f.gops == 0 ? std::string("no key frame")
                                   : "mean " + Fixed(f.gopMeanX100, 2) + ", longest " +
                                         std::to_string(f.gopLongest) + " frames");
}

// The JSON counterpart of Fixed: a number rather than text, so trailing zeros are not kept (2500
// with 2 decimals is 25.0).
double Decimal(std::int64_t value, int decimals) {
    double scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    return static_cast<double>(value) / scale;
}

// The keys that video and audio entries share. The two about jumps appear only when there was one,
// so a reader must treat them as optional.
nlohmann::ordered_json FiguresJson(const StreamFigures& f) {
    nlohmann::ordered_json json = {
        {"packets", f.packets}, {"bytes", f.bytes}, {"duration_s", Decimal(f.durationMs, 3)}};
    if (f.jumps > 0) {
        json["jumps"] = f.jumps;
        json["skipped_s"] = Decimal(f.skippedMs, 3);
    }
    json["mean_kbps"] = Decimal(f.meanBps, 3);
    // The whole kbit/s that plan rows use, beside the exact mean above it.
    json["mean_kbps_up"] = f.meanKbps;
    return json;
}

nlohmann::ordered_json VideoJson(const VideoStream& v) {
    const StreamFigures& f = v.figures;
    nlohmann::ordered_json json = {{"codec", v.codec}, {"width", v.width}, {"height", v.height}};
    json["fps"] = Decimal(f.fpsX100, 2);
    // Merges the shared keys in at this point; ordered_json keeps insertion order, so they follow
    // the frame rate.
    json.update(FiguresJson(f));
    json["window_s"] = f.windowSeconds;
    json["windows"] = f.windows;
    json["whole_windows"] = f.wholeWindows;
    json["peak_kbps"] = Decimal(f.peakBps, 3);
    json["peak_kbps_up"] = f.peakKbps;
    json["p95_kbps"] = Decimal(f.p95Bps, 3);
    json["p95_kbps_up"] = f.p95Kbps;
    json["peak_over_mean"] = Decimal(f.peakOverMeanX100, 2);
    json["key_frames"] = f.keyFrames;
    json["key_share_pct"] = Decimal(f.keyShareX100, 2);
    json["gops"] = f.gops;
    json["gop_mean"] = Decimal(f.gopMeanX100, 2);
    json["gop_longest"] = f.gopLongest;
    return json;
}

// The measured rows' columns: the name, the codec (for whoever edits the plan; the measured
// bitrate replaces it), the rates, and the counts a site then edits.
constexpr planning::Field kPlanRowColumns[] = {Field::Name,      Field::Codec,   Field::Kbps,
                                               Field::AudioKbps, Field::Cameras, Field::Days};

// The one plan-row writer (plan_row_writer.h) with the measured rows' columns, in a ',' plan.
// A name holding ';' is quoted too, so that a spreadsheet that guesses ';' keeps it whole.
planning::PlanRowWriter PlanRows() {
    // Header and rows both get their writer here, which keeps their columns in step.
    return planning::PlanRowWriter({std::begin(kPlanRowColumns), std::end(kPlanRowColumns)}, ',',
                                   {.eitherSeparator = true});
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    planning::AppendEscaped(out, text);
    return out;
}

std::string AsUtf8(std::string_view text, bool& replaced) {
    replaced = false;
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A length of 0 means no well-formed sequence starts at this byte. Only that byte is then
        // skipped, so reading resumes at the very next one: bytes 61 FF 62 become "a", U+FFFD,
        // "b".
        const std::size_t length = planning::Utf8Length(text, i);
        if (length > 0) {
            out += text.substr(i, length);
            i += length;
        } else {
            out += "\xEF\xBF\xBD";  // U+FFFD
            replaced = true;
            ++i;
        }
    }
    return out;
}

std::int64_t PlanKbps(const StreamFigures& figures, MeasuredRate use) {
    switch (use) {
        case MeasuredRate::P95:
            return figures.p95Kbps;
        case MeasuredRate::Peak:
            return figures.peakKbps;
        case MeasuredRate::Mean:
            // Mean leaves the switch for the return below. With no default case, a compiler can
            // warn when a new rate is not handled.
            break;
    }
    return figures.meanKbps;
}

// Meant for a source that was measured: the error field is not looked at. The blank line at the
// end separates one source from the next.
void AppendMeasureText(std::string& out, const SourceResult& result) {
    out += "Source: " + Printable(result.shown) + "\n";
    out += "Container: " + result.container + "\n";
    for (std::size_t i = 0; i < result.video.size(); ++i) {
        AppendVideo(out, i + 1, result.video[i]);
    }
    for (std::size_t i = 0; i < result.audio.size(); ++i) {
        const AudioStream& a = result.audio[i];
        out += "Audio " + std::to_string(i + 1) + ": " + a.codec + "\n";
        out += Line("Mean", Kbps(a.figures.meanBps));
    }
    for (const std::string& note : result.notes) {
        out += "Note: " + note + "\n";
    }
    if (!result.complete) {
        out += "Incomplete: stopped early: " + result.stopReason + "\n";
    }
    out += "\n";
}

std::string MeasureJson(const std::vector<SourceResult>& results, MeasuredRate use) {
    nlohmann::ordered_json sources = nlohmann::ordered_json::array();
    for (const SourceResult& r : results) {
        // JSON is UTF-8: a name that is not is shown with its bad bytes replaced, and said so.
        bool shownReplaced = false;
        // Each AsUtf8 call resets its flag, so the two texts need one each; a shared flag would
        // lose the first result.
        bool nameReplaced = false;
        nlohmann::ordered_json json = {{"source", AsUtf8(r.shown, shownReplaced)},
                                       {"name", AsUtf8(r.planName, nameReplaced)}};
        if (shownReplaced || nameReplaced) {
            json["name_not_utf8"] = true;
        }
        // A failed source ends here with its error alone. This has to come before the figures,
        // because front() below needs at least one video stream.
        if (!r.error.empty()) {
            json["ok"] = false;
            json["error"] = r.error;
            sources.push_back(std::move(json));
            continue;
        }
        json["ok"] = true;
        json["complete"] = r.complete;
        if (!r.complete) {
            json["stopped"] = r.stopReason;
        }
        if (!r.notes.empty()) {
            json["notes"] = r.notes;
        }
        json["container"] = r.container;
        json["seconds_asked"] = r.askedSeconds;
        // What a plan row would get for this source under the same choice of rate.
        json["plan_kbps"] = PlanKbps(r.video.front().figures, use);
        json["plan_audio_kbps"] = AudioKbps(r);
        nlohmann::ordered_json video = nlohmann::ordered_json::array();
        for (const VideoStream& v : r.video) {
            video.push_back(VideoJson(v));
        }
        nlohmann::ordered_json audio = nlohmann::ordered_json::array();
        for (const AudioStream& a : r.audio) {
            nlohmann::ordered_json entry = {{"codec", a.codec}};
            entry.update(FiguresJson(a.figures));
            audio.push_back(std::move(entry));
        }
        json["video"] = std::move(video);
        json["audio"] = std::move(audio);
        sources.push_back(std::move(json));
    }
    // Every text is UTF-8 by now; should one not be, it is replaced, never thrown over.
    return nlohmann::ordered_json{{"sources", std::move(sources)}}.dump(
               -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
           "\n";
}

std::string MeasurePlanHeader() { return PlanRows().HeaderLine() + "\n"; }

// Fills a camera group from the first video stream and the audio sum, then lets the writer check
// and word it. The result must hold at least one video stream.
std::string MeasurePlanRow(const SourceResult& result, MeasuredRate use, std::string& problem) {
    const VideoStream& main = result.video.front();
    planning::CameraGroup group;
    group.name = result.planName;
    group.measured = true;
    group.kbps = PlanKbps(main.figures, use);
    group.audioKbps = AudioKbps(result);
    // Cameras and days are not measured, so each takes its column's own fallback, stored the way
    // the column stores any value.
    for (const Field f : {Field::Cameras, Field::Days}) {
        const planning::GroupColumn& column = planning::ColumnOf(f);
        column.store(group, column.fallback);
    }
    // The codec's word where the plan has one; the cell is empty for any other codec.
    planning::FieldSet empty;
    if (main.codec == "h264" || main.codec == "hevc") {
        group.table.encodeMode = main.codec == "h264" ? EncodeMode::H264 : EncodeMode::H265;
    } else {
        // Marks the cell as empty, since the group's encode mode was not set for this codec and
        // would otherwise be written as if measured.
        empty.set(static_cast<std::size_t>(Field::Codec));
    }
    std::string row = PlanRows().Row(group, empty, problem);
    // Any text in the problem drops the whole row, so a caller never gets part of one.
    return problem.empty() ? row + "\n" : std::string();
}

}  // namespace ovalith::measure
