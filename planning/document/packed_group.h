#pragma once
// A camera group as a plan document keeps it: its label and its inputs in 64 bytes, half
// of the plain form. Every value a plan row or a form may give a group fits; a group with
// a value outside those is not packed, so nothing is narrowed silently. Opening a large
// plan touches half the memory (on some machines first touching a page costs more than
// reading the row that fills it). The packed form follows the column table: each column
// with a value takes the fewest bytes that hold its range, in table order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "planning/group/camera_group.h"
#include "planning/group/group_columns.h"

namespace ovalith::planning {

namespace packed_detail {

/// Bytes one column's values take packed: the fewest that hold its range, one byte
/// unsigned, more bytes signed; none for the label, kept as text.
constexpr std::size_t WidthOf(const GroupColumn& column) {
    return column.kind == ColumnKind::Label ? 0
           : column.high <= 0xFF            ? 1
           : column.high <= 0x7FFF          ? 2
           : column.high <= 0x7FFF'FFFF     ? 4
                                            : 8;
}

/// Where each column's value begins among the packed bytes, and (last) their sum.
constexpr std::array<std::size_t, kFieldCount + 1> Offsets() {
    std::array<std::size_t, kFieldCount + 1> at{};
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        at[f + 1] = at[f] + WidthOf(kGroupColumns[f]);
    }
    return at;
}
inline constexpr std::array<std::size_t, kFieldCount + 1> kOffsets = Offsets();

/// Bytes all values take packed.
inline constexpr std::size_t kValueBytes = kOffsets[kFieldCount];

}  // namespace packed_detail

class PackedGroup {
public:
    /// `inputs` with the label `name`; none when one of its values does not fit (any group
    /// ReadGroup gives fits). `inputs.name` is not used.
    static std::optional<PackedGroup> Pack(std::string name, const CameraGroup& inputs);
    /// The first field of `inputs` whose value does not fit; none when all fit.
    static std::optional<Field> Unfit(const CameraGroup& inputs);

    /// Its label.
    const std::string& name() const { return m_name; }
    /// Its inputs, with `name` pointing at the label held here.
    CameraGroup Inputs() const;

private:
    PackedGroup() = default;
    explicit PackedGroup(const CameraGroup& inputs);

    std::string m_name;
    std::array<std::uint8_t, packed_detail::kValueBytes> m_values{};  ///< in table order
    bool m_measured = false;
};

}  // namespace ovalith::planning
