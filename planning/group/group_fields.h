#pragma once
// A camera group read from the texts of its fields, as the command-line options (--codec
// ...) and the plan columns (codec ...) give them. Each field is read and checked as its
// entry in group_columns.h says.

#include <optional>
#include <string>

#include "core/capacity.h"
#include "planning/group/camera_group.h"

namespace ovalith::planning {

/// Texts used for fields that are not given: the dialog's start-up inputs for the table
/// fields, and no label, no measured bitrate, no extra streams, all day recorded.
const FieldTexts& FieldDefaults();

/// A refused field and why.
struct FieldError {
    Field field;          ///< the refused field
    std::string problem;  ///< what was wrong and what is allowed
};

/// Reads the table fields into `inputs`; on the first refused field returns its error and
/// leaves `inputs` partly filled. The frame rate is checked against the limit of the resolution.
std::optional<FieldError> ReadFields(const FieldTexts& texts, CapacityInputs& inputs);

/// Reads every field of a group. With a measured bitrate (`kbps` not empty) the table fields
/// may be empty and are then left at their start-up values; given ones are still checked.
/// An empty new field takes its default; `decimalComma` lets hours and event_pct use ','
/// as the decimal point. On the first refused field returns its error.
std::optional<FieldError> ReadGroup(const FieldTexts& texts, CameraGroup& group,
                                    bool decimalComma = false);

/// Option name of a field: "--" plus its column name with '_' as '-'.
std::string OptionName(Field field);

}  // namespace ovalith::planning
