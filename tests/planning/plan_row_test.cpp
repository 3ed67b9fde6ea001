/*
 * Holds the plan row reader to a slower reference: random rows of good, odd and junk cells go
 * through both, and the values and the wording of refusals must match exactly. Both sides share a
 * header built by hand, and the reference answer comes from the splitter and the general field
 * readers. A reader lives through many rows, so anything it keeps from one row is tried against
 * the next. The random seeds are fixed, so a failing row comes back on the next run. The last
 * tests check the reader's keywords and the decimal writer against known values.
 */
#include "planning/plan_file/plan_row.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "planning/group/group_columns.h"
#include "planning/text/line_reader.h"
#include "planning/text/output_buffer.h"

using namespace ovalith::planning;
using ovalith::CapacityInputs;

namespace {

// How every row was read before there was a quick path: the split texts through
// ReadFields, an empty optional cell taking its default. The reader must accept the same rows with
// the same values and word every refusal the same way.
std::string Reference(std::string_view line, const PlanHeader& header,
                      std::optional<std::string_view> gop, CapacityInputs& inputs) {
    std::array<std::string_view, kFieldCount> cells;
    CsvSplitter splitter(header.separator);
    std::string problem;
    const std::size_t count = splitter.Split(line, cells, problem);
    if (!problem.empty()) {
        return problem;
    }
    // The width is checked before any cell is looked up; a short row would otherwise show its
    // missing cells as empty texts and could be refused for the wrong reason.
    if (count != header.width) {
        return "the row has " + std::to_string(count) + " fields; the header names " +
               std::to_string(header.width);
    }
    FieldTexts texts = FieldDefaults();
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        // A column of -1 means that the header lacks the field. 0 is a real place, the first cell
        // of the row, so the test has to include it.
        if (header.column[f] >= 0) {
            const std::string_view cell = cells[static_cast<std::size_t>(header.column[f])];
            // An empty cell of an optional column (gop) keeps its default.
            if (kGroupColumns[f].presence != Presence::Optional || !TrimBlanks(cell).empty()) {
                texts[f] = cell;
            }
        } else if (gop) {
            // The layouts that pass a gop have no gop column, so the given text replaces the
            // default here.
            texts[f] = *gop;
        }
    }
    const auto error = ReadFields(texts, inputs);
    // An empty result stands for an accepted row, and the caller compares values only then. A
    // refusal is the column's name, a blank and the problem, with no file or line in front.
    return error ? std::string(ColumnName(error->field)) + " " + error->problem : std::string();
}

// Builds a header without parsing one: the place of a field in the list becomes its cell index.
// With Days first and Gop second, column holds 0 for Days and 1 for Gop, and fields that are not
// listed stay at -1.
PlanHeader HeaderOf(const std::vector<Field>& columns, char separator = ',') {
    PlanHeader header;
    header.separator = separator;
    header.column.fill(-1);
    header.width = columns.size();
    header.inputs = columns.size();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        header.column[static_cast<std::size_t>(columns[c])] = static_cast<int>(c);
    }
    return header;
}

// Texts for each field: plain ones, other spellings, the limits and beyond, and junk.
const std::vector<std::vector<std::string>> kTexts = {
    {"h264", "h265", "H264", "H.265", " h264", "h264 ", "h266", "",
     std::string("h2\0"
                 "4",
                 4),
     "h26"},
    {"pal", "ntsc", "PAL", "Ntsc", "pal\t", "secam", "", "pa"},
    {"CIF",          "D1", "720P", "1080N", "960p",   "1080P", "3M",
     "4M",           "5M", "6M",   "8M",    "cif",    "8m",    "1080p(1920x1080)",
     "CIF(352x240)", "7M", "1080", "",      "1080P(", "D1 "},
    {"lower", "low", "normal", "high", "higher", "highest", "HIGHEST", "hIgHeR", "best", "", " low",
     "highests"},
    {"1", "16", "32", "0", "33", "007", "00000032", "000000032", "-1", "+1", "1 ", "x", ""},
    {"1", "10", "25", "26", "30", "31", "0", "0025", "2.5", "-0", ""},
    {"0", "7", "400", "99999999", "100000000", "2147483647", "2147483648", "00000000", " 7", "7d",
     "", "99999999999999999999"},
    {"1", "2", "30", "31", "0", "02", "g", ""},
};

// Random rows drawn from the texts above, now and then with a field too few or too many,
// or a field quoted.
std::string RandomRow(std::mt19937& random, const std::vector<Field>& columns, char separator) {
    std::string row;
    std::size_t count = columns.size();
    // Of the 40 shapes, 0 adds a field and 1 drops one, so about one row in twenty has the wrong
    // width.
    const unsigned shape = random() % 40;
    count += shape == 0 ? 1 : 0;
    count -= shape == 1 ? 1 : 0;
    for (std::size_t c = 0; c < count; ++c) {
        // An extra field has no entry in columns, so it borrows the texts of field 0.
        const std::size_t f = c < columns.size() ? static_cast<std::size_t>(columns[c]) : 0;
        const std::vector<std::string>& texts = kTexts[f];
        // Mostly plain values, so that rows get past their first fields.
        const std::size_t plain = f == 2 ? 11 : f < 4 ? (f == 3 ? 6 : 2) : 3;
        // Three picks in four stay among the first, plain texts; the fourth draws from the whole
        // list. For field 0, with 2 plain texts out of 10, an unusual one comes up in 1/4 x 8/10,
        // or one row in five.
        const std::size_t pick = random() % 4 != 0 ? random() % plain : random() % texts.size();
        const std::string& text = texts[pick];
        // None of the texts holds a quote or a separator, so wrapping one in quotes is enough and
        // leaves the number of fields as chosen.
        const bool quote = random() % 20 == 0;
        row += (c > 0 ? std::string(1, separator) : std::string()) +
               (quote ? "\"" + text + "\"" : text);
    }
    return row;
}

// Checks 40000 rows for each layout. The first difference ends the test and prints the row, since
// later rows would say little more.
TEST(PlanRowReader, AgreesWithTheFieldReadersOnEveryRow) {
    using F = Field;
    const std::vector<Field> plain = {F::Codec,   F::Standard, F::Resolution, F::Quality,
                                      F::Cameras, F::Fps,      F::Days};
    // The cells come in a different order from the fields. A row with two bad cells must still be
    // refused for the same one as in the reference, which takes its texts by field and not by
    // place.
    const std::vector<Field> withGop = {F::Days,    F::Gop,        F::Fps,      F::Cameras,
                                        F::Quality, F::Resolution, F::Standard, F::Codec};
    struct Layout {
        std::vector<Field> columns;
        std::optional<std::string_view> gop;
        char separator = ',';
    };
    const Layout layouts[] = {{plain, std::nullopt},
                              {plain, "30"},
                              {plain, "0"},
                              {withGop, std::nullopt},
                              {withGop, std::nullopt, ';'}};
    std::mt19937 random(20240611);
    for (const Layout& layout : layouts) {
        const PlanHeader header = HeaderOf(layout.columns, layout.separator);
        PlanRowReader reader(header, layout.gop);
        int accepted = 0;
        for (int i = 0; i < 40000; ++i) {
            const std::string row = RandomRow(random, layout.columns, layout.separator);
            // The reader may read a few bytes past the row, as LineReader allows.
            const std::string padded = row + std::string(LineReader::kPadding, ',');
            // The view ends before the padding. The padding is made of commas, so in a comma
            // layout a reader that ran past the end would count fields that are not there.
            const std::string_view line(padded.data(), row.size());
            CapacityInputs expected;
            CameraGroup got;
            const std::string problem = Reference(line, header, layout.gop, expected);
            ASSERT_EQ(reader.Read(line, got), problem) << row;
            // Values are compared for accepted rows only; nothing is asked of the group after a
            // refusal.
            if (problem.empty()) {
                ASSERT_EQ(got.table, expected) << row;
                ++accepted;
            }
        }
        // Both outcomes are well represented, except where the GOP refuses every row.
        EXPECT_GT(accepted, layout.gop == "0" ? -1 : 5000);
        // With a gop of 0 the bounds, above -1 and below 1, leave exactly 0 accepted rows. The
        // other layouts must accept between 5001 and 34999 of their 40000.
        EXPECT_LT(accepted, layout.gop == "0" ? 1 : 35000);
    }
}

// Texts for the site-planning columns, and empty cells for the table ones.
const std::vector<std::vector<std::string>> kSiteTexts = {
    {"Gate", "Gate A", "Lobby 2", " x", "a\tb", "\xC3\xA9t\xC3\xA9", "", "x "},
    {"", "100", "4096", "0", "99999999", "100000000", "x", " 5"},
    {"", "0", "512", "-1", "99999999"},
    {"", "64", "10000", "10001", "0"},
    {"", "24", "12.5", "0.25", "12,5", "24.01", "1.234", "7.", "00012.50", "x"},
    {"", "100", "35.5", "0", "100.01", "3,25", "abc"},
};

// Here the whole group is compared, not just its table part, and ReadGroup is the reference
// because the rows also carry the name, bitrate and hours columns.
TEST(PlanRowReader, AgreesWithReadGroupOnRowsWithEveryColumn) {
    using F = Field;
    const std::vector<Field> columns = {
        F::Name, F::Codec, F::Standard, F::Resolution, F::Quality,   F::Cameras, F::Fps,
        F::Days, F::Gop,   F::Kbps,     F::SubKbps,    F::AudioKbps, F::Hours,   F::EventPct};
    std::mt19937 random(20251216);
    // The generator is not seeded again between the separators, so the second one gets other rows
    // than the first.
    for (const char separator : {',', ';'}) {
        const PlanHeader header = HeaderOf(columns, separator);
        PlanRowReader reader(header, std::nullopt);
        int accepted = 0;
        for (int i = 0; i < 40000; ++i) {
            std::string row;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const auto f = static_cast<std::size_t>(columns[c]);
                const std::vector<std::string>& texts =
                    f < kTableFieldCount ? kTexts[f] : kSiteTexts[f - kTableFieldCount];
                // Mostly the first, plain texts, and now and then an empty table cell.
                const std::size_t plain = f < kTableFieldCount ? 2 : 3;
                std::string text =
                    random() % 4 != 0 ? texts[random() % plain] : texts[random() % texts.size()];
                // Blanks one table cell in eight. With eight table columns, (7/8)^8 = 0.34, so
                // about a third of the rows escape this and the rest test how empty table cells
                // are taken.
                if (f < kTableFieldCount && random() % 8 == 0) {
                    text.clear();
                }
                // Texts such as 12,5 hold a comma and need quotes in a comma row to stay one cell;
                // in a semicolon row they can stand bare.
                if (separator == ';' || text.find(',') == std::string::npos) {
                    row += (c > 0 ? std::string(1, separator) : std::string()) + text;
                } else {
                    row += (c > 0 ? std::string(1, separator) : std::string()) + "\"" + text + "\"";
                }
            }
            // The padding is letters this time: a reader that ran past the last cell would take
            // 100 for 100xxx and refuse a good row.
            const std::string padded = row + std::string(LineReader::kPadding, 'x');
            const std::string_view line(padded.data(), row.size());
            // The general readers on the split cells are the reference.
            std::array<std::string_view, kFieldCount> cells;
            CsvSplitter splitter(separator);
            std::string problem;
            splitter.Split(line, cells, problem);
            // Every row built above splits cleanly, so a problem here points at the way the row
            // was made and not at the reader under test.
            ASSERT_EQ(problem, "") << row;
            FieldTexts texts;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                // Every field has a column, so no defaults are laid down first and an empty cell
                // reaches ReadGroup as an empty text.
                texts[static_cast<std::size_t>(columns[c])] = cells[c];
            }
            CameraGroup expected;
            // The last argument is true for semicolon rows, the kind of plan that writes 12,5 for
            // 12.5.
            const auto error = ReadGroup(texts, expected, separator == ';');
            const std::string wording =
                error ? std::string(ColumnName(error->field)) + " " + error->problem : "";
            CameraGroup got;
            ASSERT_EQ(reader.Read(line, got), wording) << row;
            if (!error) {
                ASSERT_EQ(got, expected) << row;
                ++accepted;
            }
        }
        EXPECT_GT(accepted, 3000) << separator;
        EXPECT_LT(accepted, 37000) << separator;
    }
}

TEST(PlanRowReader, RemembersManySpellingsOfAKeyword) {
    // Every capitalisation of "highest" and "normal": many more texts than places, so
    // remembered ones are displaced and read again, always giving their own value.
    const PlanHeader header = HeaderOf({Field::Codec, Field::Standard, Field::Resolution,
                                        Field::Quality, Field::Cameras, Field::Fps, Field::Days});
    PlanRowReader reader(header, std::nullopt);
    for (int round = 0; round < 2; ++round) {
        // The 7 letters of highest give 128 spellings. The 6 of normal give 64, each met twice
        // because bit 6 has no letter to change. The second round repeats them all on the same
        // reader.
        for (unsigned mask = 0; mask < 128; ++mask) {
            for (const std::string& word : {std::string("highest"), std::string("normal")}) {
                std::string spelled = word;
                for (std::size_t i = 0; i < spelled.size(); ++i) {
                    // Bit i of the mask turns letter i into a capital: mask 5 sets bits 0 and 2
                    // and gives HiGhest and NoRmal.
                    if ((mask >> i & 1) != 0) {
                        spelled[i] = static_cast<char>(spelled[i] - 'a' + 'A');
                    }
                }
                const std::string row = "h264,pal,CIF," + spelled + ",1,25,7" + "________";
                CameraGroup inputs;
                // Cutting through a string_view copies nothing, so the eight underscores stay
                // readable just past the row's end. A substr of the string itself would make a
                // copy without them.
                ASSERT_EQ(reader.Read(std::string_view(row).substr(0, row.size() - 8), inputs), "")
                    << spelled;
                // The values are places in the list from lower to highest, counted from 0: normal
                // is 2 and highest is 5.
                EXPECT_EQ(inputs.table.quality, word == "highest" ? 5 : 2) << spelled;
            }
        }
    }
}

// PutDecimal returns the end of what it wrote, so the length comes from the pointers and no
// terminator is needed. The longest text, that of INT64_MIN, has 20 characters and fits in the 24.
std::string Decimal(std::int64_t value) {
    char out[24];
    const char* end = OutputBuffer::PutDecimal(out, value);
    return std::string(out, static_cast<std::size_t>(end - out));
}

TEST(OutputBuffer, PutDecimalWritesEveryWidth) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {10, "10"},
        {384, "384"},
        {10000, "10000"},
        {1234567, "1234567"},
        {99999999, "99999999"},
        {100000000, "100000000"},
        {6079859494119, "6079859494119"},
        {-1, "-1"},
        {INT64_MIN, "-9223372036854775808"},
        {INT64_MAX, "9223372036854775807"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Decimal(value), text);
    }
    // Each count of digits below 10^8, and their neighbours.
    for (std::int64_t p = 1; p <= 100000000; p *= 10) {
        // For p = 100 this tries 99, 100, 101 and 307, so each step from one width to the next is
        // crossed from both sides.
        for (const std::int64_t value : {p - 1, p, p + 1, 3 * p + 7}) {
            EXPECT_EQ(Decimal(value), std::to_string(value));
        }
    }
}

}  // namespace
