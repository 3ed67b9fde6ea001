#pragma once
// The eight calculation fields, shared by the command-line options (--codec ...)
// and the plan columns (codec ...), and their reading into CapacityInputs.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/capacity.h"

namespace ovalith::calc {

/// The calculation fields, in option and column order.
enum class Field : std::size_t { Codec, Standard, Resolution, Quality, Cameras, Fps, Days, Gop };

/// Number of calculation fields.
inline constexpr std::size_t kFieldCount = 8;

/// Column names; each option is "--" plus its column name.
inline constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "codec", "standard", "resolution", "quality", "cameras", "fps", "days", "gop"};

/// One text per field, indexed by Field.
using FieldTexts = std::array<std::string_view, kFieldCount>;

/// Texts of the dialog's start-up inputs, used for fields that are not given.
const FieldTexts& FieldDefaults();

/// A refused field and why.
struct FieldError {
    Field field;          ///< the refused field
    std::string problem;  ///< what was wrong and what is allowed
};

/// Reads every field into `inputs`; on the first refused field returns its error and leaves
/// `inputs` partly filled. The frame rate is checked against the limit of the resolution.
std::optional<FieldError> ReadFields(const FieldTexts& texts, CapacityInputs& inputs);

}  // namespace ovalith::calc
