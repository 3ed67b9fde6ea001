#include "planning/document/packed_group.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

namespace ovalith::planning {

namespace {

// A packed group is meant to take 64 bytes: its label, the measured flag and the values.
// A column whose values do not fit in what is left stops the build here, the instantiation
// naming the bytes the values need and the room there is.
constexpr std::size_t kValueRoom = 64 - sizeof(std::string) - sizeof(bool);
template <std::size_t ValueBytesNeeded, std::size_t ValueBytesRoom>
constexpr bool ValuesFit() {
    static_assert(ValueBytesNeeded <= ValueBytesRoom,
                  "the columns' packed values need more bytes than a 64-byte packed group has "
                  "beside its label (see ValueBytesNeeded and ValueBytesRoom): narrow the new "
                  "column's range, or let a packed group grow past 64 bytes on purpose");
    return true;
}
static_assert(ValuesFit<packed_detail::kValueBytes, kValueRoom>());
static_assert(sizeof(PackedGroup) <= 64, "a packed group is meant to take 64 bytes");

// The packed type of a width.
template <std::size_t Width>
using Packed = std::conditional_t<
    Width == 1, std::uint8_t,
    std::conditional_t<Width == 2, std::int16_t,
                       std::conditional_t<Width == 4, std::int32_t, std::int64_t>>>;

// Calls `each` with every column that has a value, as a compile-time index: the widths and
// the access functions are constants, so the compiler writes out the plain copies.
template <typename Each, std::size_t... F>
void ForEachValue(Each&& each, std::index_sequence<F...>) {
    (
        [&] {
            if constexpr (packed_detail::WidthOf(kGroupColumns[F]) != 0) {
                each(std::integral_constant<std::size_t, F>{});
            }
        }(),
        ...);
}
template <typename Each>
void ForEachValue(Each&& each) {
    ForEachValue(std::forward<Each>(each), std::make_index_sequence<kFieldCount>{});
}

}  // namespace

CameraGroup PackedGroup::Inputs() const {
    CameraGroup group;
    ForEachValue([&](auto field) {
        constexpr std::size_t f = decltype(field)::value;
        Packed<packed_detail::WidthOf(kGroupColumns[f])> value{};
        std::memcpy(&value, m_values.data() + packed_detail::kOffsets[f], sizeof value);
        kGroupColumns[f].store(group, value);
    });
    group.measured = m_measured;
    group.name = m_name;
    return group;
}

PackedGroup::PackedGroup(const CameraGroup& inputs) : m_measured(inputs.measured) {
    ForEachValue([&](auto field) {
        constexpr std::size_t f = decltype(field)::value;
        const auto value = static_cast<Packed<packed_detail::WidthOf(kGroupColumns[f])>>(
            kGroupColumns[f].load(inputs));
        std::memcpy(m_values.data() + packed_detail::kOffsets[f], &value, sizeof value);
    });
}

std::optional<Field> PackedGroup::Unfit(const CameraGroup& inputs) {
    // Whatever did not fit reads back different. A plan's every row passes here, so the
    // whole group is compared first, and the column table walked only to name a field.
    CameraGroup back = PackedGroup(inputs).Inputs();
    back.name = inputs.name;
    if (back == inputs) {
        return std::nullopt;
    }
    for (const GroupColumn& column : kGroupColumns) {
        if (column.load != nullptr && column.load(back) != column.load(inputs)) {
            return column.field;
        }
    }
    return std::nullopt;
}

std::optional<PackedGroup> PackedGroup::Pack(std::string name, const CameraGroup& inputs) {
    if (Unfit(inputs)) {
        return std::nullopt;
    }
    PackedGroup packed(inputs);
    packed.m_name = std::move(name);
    return packed;
}

}  // namespace ovalith::planning
