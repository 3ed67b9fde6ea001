#include "planning/group_fields.h"

#include "core/limits.h"
#include "core/selection_rules.h"
#include "planning/value_parsers.h"

namespace ovalith::planning {

namespace {

// Reads one field with `parse`, storing the value through `store` when accepted.
template <typename Parse, typename Store>
bool Take(Field field, const FieldTexts& texts, Parse parse, Store store,
          std::optional<FieldError>& error) {
    auto parsed = parse(texts[static_cast<std::size_t>(field)]);
    if (!parsed.ok()) {
        error = FieldError{field, std::move(parsed.problem)};
        return false;
    }
    store(parsed.value);
    return true;
}

auto Number(std::int64_t low, std::int64_t high) {
    return [low, high](std::string_view text) { return ParseWholeNumber(text, low, high); };
}

// A new field's number, or `fallback` when the text is empty.
auto Optional(std::int64_t low, std::int64_t high, int decimals, bool decimalComma,
              std::int64_t fallback = 0) {
    return [=](std::string_view text) {
        if (TrimBlanks(text).empty()) {
            Parsed<std::int64_t> none;
            none.value = fallback;
            return none;
        }
        return decimals == 0 ? ParseWholeNumber(text, low, high)
                             : ParseDecimal(text, decimals, low, high, decimalComma);
    };
}

// Length of the UTF-8 sequence at `text[i]`, or 0 when it is not a well-formed one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    const unsigned char second = length > 1 ? byte(i + 1) : 0x80;
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

// A label is printed in text, CSV, JSON and HTML: it must be UTF-8 without control characters.
Parsed<std::string_view> ParseName(std::string_view text) {
    Parsed<std::string_view> parsed;
    const std::string_view t = TrimBlanks(text);
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t length = Utf8Length(t, i);
        if (length == 0 ||
            (length == 1 && (static_cast<unsigned char>(t[i]) < 0x20 || t[i] == 0x7F))) {
            parsed.problem =
                Quoted(text) + " is not allowed; use UTF-8 text without control characters";
            return parsed;
        }
        i += length;
    }
    parsed.value = t;
    return parsed;
}

}  // namespace

std::optional<FieldError> ReadFields(const FieldTexts& texts, CapacityInputs& in) {
    std::optional<FieldError> error;
    const auto to32 = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
    const bool ok =
        Take(
            Field::Codec, texts, ParseCodec, [&](EncodeMode v) { in.encodeMode = v; }, error) &&
        Take(
            Field::Standard, texts, ParseStandard, [&](VideoStandard v) { in.videoStandard = v; },
            error) &&
        Take(
            Field::Resolution, texts, ParseResolution, [&](std::int32_t v) { in.resolution = v; },
            error) &&
        Take(
            Field::Quality, texts, ParseQuality, [&](std::int32_t v) { in.quality = v; }, error) &&
        Take(
            Field::Cameras, texts, Number(kMinCameras, site::kMaxGroupCameras),
            [&](std::int64_t v) { in.cameraCount = to32(v); }, error) &&
        Take(
            Field::Fps, texts, Number(1, MaxFrameRateFor(in.resolution)),
            [&](std::int64_t v) { in.frameRate = to32(v); }, error) &&
        Take(
            Field::Days, texts, Number(0, site::kMaxGroupDays),
            [&](std::int64_t v) { in.days = to32(v); }, error) &&
        Take(
            Field::Gop, texts, Number(kMinGop, kMaxGop), [&](std::int64_t v) { in.gop = to32(v); },
            error);
    if (!ok && error->field == Field::Fps) {
        // Say why the limit is what it is: it depends on the resolution.
        error->problem += " at resolution " + std::string(ResolutionName(in.resolution));
    }
    return error;
}

std::optional<FieldError> ReadGroup(const FieldTexts& texts, CameraGroup& group,
                                    bool decimalComma) {
    std::optional<FieldError> error;
    group.measured = !TrimBlanks(texts[static_cast<std::size_t>(Field::Kbps)]).empty();
    FieldTexts table = texts;
    if (group.measured) {
        // The table figure is replaced; its fields may be left empty.
        for (Field f : {Field::Codec, Field::Standard, Field::Resolution, Field::Quality,
                        Field::Fps, Field::Gop}) {
            const auto i = static_cast<std::size_t>(f);
            if (TrimBlanks(table[i]).empty()) {
                table[i] = FieldDefaults()[i];
            }
        }
    }
    if ((error = ReadFields(table, group.table))) {
        return error;
    }
    // Take stops at the first refusal and records it in `error`.
    static_cast<void>(
        Take(
            Field::Name, texts, ParseName, [&](std::string_view v) { group.name = v; }, error) &&
        Take(
            Field::Kbps, texts, Optional(1, site::kMaxMainKbps, 0, false),
            [&](std::int64_t v) { group.kbps = v; }, error) &&
        Take(
            Field::SubKbps, texts, Optional(0, site::kMaxSubKbps, 0, false),
            [&](std::int64_t v) { group.subKbps = v; }, error) &&
        Take(
            Field::AudioKbps, texts, Optional(0, site::kMaxAudioKbps, 0, false),
            [&](std::int64_t v) { group.audioKbps = v; }, error) &&
        Take(
            Field::Hours, texts,
            Optional(0, site::kFullDayHundredths, 2, decimalComma, site::kFullDayHundredths),
            [&](std::int64_t v) { group.hours = v; }, error) &&
        Take(
            Field::EventPct, texts,
            Optional(0, site::kFullShareHundredths, 2, decimalComma, site::kFullShareHundredths),
            [&](std::int64_t v) { group.eventPct = v; }, error));
    return error;
}

bool IsPlainGroup(const CameraGroup& group) {
    return !group.measured && group.subKbps == 0 && group.audioKbps == 0 &&
           group.hours == site::kFullDayHundredths && group.eventPct == site::kFullShareHundredths;
}

const FieldTexts& FieldDefaults() {
    // Texts of the start-up inputs, made once from core's defaults.
    static const CapacityInputs start;
    static const std::array<std::string, 4> numbers = {
        std::to_string(start.cameraCount), std::to_string(start.frameRate),
        std::to_string(start.days), std::to_string(start.gop)};
    static const FieldTexts texts = {CodecName(start.encodeMode),
                                     StandardName(start.videoStandard),
                                     ResolutionName(start.resolution),
                                     QualityName(start.quality),
                                     numbers[0],
                                     numbers[1],
                                     numbers[2],
                                     numbers[3],
                                     "",
                                     "",
                                     "0",
                                     "0",
                                     "24",
                                     "100"};
    return texts;
}

std::string OptionName(Field field) {
    std::string name = "--" + std::string(ColumnName(field));
    for (char& c : name) {
        c = c == '_' ? '-' : c;
    }
    return name;
}

}  // namespace ovalith::planning
