#pragma once
// Reading the rows of a plan into CapacityInputs. Plans are long runs of short,
// repetitive fields, so rows in the usual plain form take a quick path; every other
// row takes the general field readers, which also word every refusal.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/bitrate_tables.h"
#include "core/capacity.h"
#include "planning/group/group_fields.h"
#include "planning/text/csv_split.h"

namespace ovalith::planning {

/// Most columns a plan has: every field, then the figure columns ovalith-calc appends.
inline constexpr std::size_t kMaxPlanColumns = kFieldCount + 4;

/// Which column holds each field (-1: absent), how many columns a row has, and the separator.
struct PlanHeader {
    std::array<int, kFieldCount> column{};  ///< indexed by Field
    std::size_t width = 0;                  ///< number of columns, at most kMaxPlanColumns
    std::size_t inputs = 0;                 ///< columns read; the figure columns follow them
    char separator = ',';                   ///< ',', ';' or '\t'
};

/// What kind of row PlanRowReader::Read found.
enum class RowKind : std::uint8_t {
    Group,  ///< a camera group
    Total,  ///< ovalith-calc's total row: "total" and no other input
    Site,   ///< a site row: "site", a key, a value and maybe a unit
};

/// Reads plan rows laid out as `header` says. Accepts and refuses exactly what ReadFields
/// does with the same texts, and gives the same values.
class PlanRowReader {
public:
    /// `gop` is the GOP text for a plan without a gop column (the default when absent).
    PlanRowReader(const PlanHeader& header, std::optional<std::string_view> gop);

    /// Reads one row into `group`, which must hold the defaults; returns the problem, or an
    /// empty text. At least LineReader::kPadding bytes after the end of `line` must be
    /// readable. The group's name may point into the reader until the next Read. A total
    /// or site row leaves `group` as it is and is told by kind().
    std::string Read(std::string_view line, CameraGroup& group);

    /// The kind of the row last read.
    RowKind kind() const { return m_kind; }
    /// The cells of the site row last read ("site", key, value, ...), valid until the next Read.
    std::span<const std::string_view> siteCells() const {
        return std::span<const std::string_view>(m_cells.data(), m_siteCount);
    }
    /// `line` without the figure columns after the inputs (all of it when there are none).
    std::string_view InputPart(std::string_view line) const;

private:
    // Accepted keyword texts of one column and their values, keyed by their bytes: 128
    // sets of two, so that a few spellings that share a set do not keep displacing
    // each other.
    struct Memo {
        std::array<std::uint64_t, 256> key{};
        std::array<std::int32_t, 256> value{};
    };

    bool ReadQuickly(std::string_view line, CapacityInputs& inputs);
    bool ReadCellsQuickly(const std::array<std::string_view, kMaxPlanColumns>& cells,
                          CameraGroup& group);
    bool CellValue(std::size_t f, std::string_view cell, std::int64_t& value);
    // The value of keyword field `f` from its text of 1 to 7 `bytes` (little-endian, the
    // rest zero); false when the text is refused.
    bool Keyword(std::size_t f, std::string_view text, std::uint64_t bytes, std::int32_t& value) {
        if (text.size() > 7) {
            return false;
        }
        // The length goes into the free top byte, so texts with zero bytes stay distinct.
        const std::uint64_t key = bytes | (std::uint64_t{text.size()} << 56);
        const auto set = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 57) * 2;
        const Memo& memo = m_memos[f];
        // Parsing is a function of the bytes alone, so equal bytes give the remembered value.
        std::size_t slot = set;
        if (memo.key[set] != key) {
            slot = set + 1;
            if (memo.key[slot] != key) {
                if (!Remember(f, text, key, set)) {
                    return false;
                }
                slot = set;
            }
        }
        value = memo.value[slot];
        return true;
    }
    bool Remember(std::size_t f, std::string_view text, std::uint64_t key, std::size_t set);
    std::string ReadGenerally(std::string_view line, CameraGroup& group);

    PlanHeader m_header;
    std::optional<std::string_view> m_gop;
    RowKind m_kind = RowKind::Group;
    std::array<std::string_view, kMaxPlanColumns> m_cells;
    std::size_t m_siteCount = 0;
    std::array<std::size_t, kFieldCount> m_fieldOfColumn{};
    std::optional<std::int32_t> m_fixedGop;                // for a plan without a gop column
    std::array<std::int64_t, kResolutionRows> m_maxFps{};  // MaxFrameRateFor each row
    bool m_quick = true;
    bool m_tableGiven = false;  // every column a row without kbps needs is in the plan
    CsvSplitter m_splitter;
    std::uint64_t m_separatorPattern;  // the separator in every byte
    std::array<Memo, 4> m_memos;       // codec, standard, resolution, quality
};

}  // namespace ovalith::planning
