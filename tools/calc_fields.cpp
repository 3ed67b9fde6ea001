#include "tools/calc_fields.h"

#include "core/limits.h"
#include "core/selection_rules.h"
#include "tools/value_parsers.h"

namespace ovalith::calc {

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

}  // namespace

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
                                     numbers[3]};
    return texts;
}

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
            Field::Cameras, texts, Number(kMinCameras, kMaxCameras),
            [&](std::int64_t v) { in.cameraCount = to32(v); }, error) &&
        Take(
            Field::Fps, texts, Number(1, MaxFrameRateFor(in.resolution)),
            [&](std::int64_t v) { in.frameRate = to32(v); }, error) &&
        Take(
            Field::Days, texts, Number(0, kMaxDays), [&](std::int64_t v) { in.days = to32(v); },
            error) &&
        Take(
            Field::Gop, texts, Number(kMinGop, kMaxGop), [&](std::int64_t v) { in.gop = to32(v); },
            error);
    if (!ok && error->field == Field::Fps) {
        // Say why the limit is what it is: it depends on the resolution.
        error->problem += " at resolution " + std::string(ResolutionName(in.resolution));
    }
    return error;
}

}  // namespace ovalith::calc
