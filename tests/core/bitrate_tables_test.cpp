#include "core/bitrate_tables.h"

#include <gtest/gtest.h>

#include <limits>

namespace ovalith {
namespace {

struct Entry {
    EncodeMode mode;
    int row;
    int column;
    int kbps;
};

TEST(BitrateFor, GivesTheTableEntries) {
    const Entry entries[] = {
        {EncodeMode::H264, 0, 0, 64},    {EncodeMode::H264, 0, 2, 384},
        {EncodeMode::H264, 1, 5, 2560},  {EncodeMode::H264, 3, 3, 3072},
        {EncodeMode::H264, 2, 3, 2560},  {EncodeMode::H264, 10, 5, 8192},
        {EncodeMode::H265, 10, 5, 8192}, {EncodeMode::H265, 0, 3, 512},
        {EncodeMode::H265, 0, 4, 499},   {EncodeMode::H265, 0, 0, 41},
        {EncodeMode::H265, 5, 3, 2662},  {EncodeMode::H265, 8, 5, 6656},
    };
    for (const Entry& e : entries) {
        EXPECT_EQ(BitrateFor(e.mode, e.row, e.column), e.kbps)
            << static_cast<int>(e.mode) << " row " << e.row << " column " << e.column;
    }
}

// Groups of rows that hold the same six values in one table.
struct SameRows {
    const BitrateTable* table;
    int first;
    int last;
};

TEST(BitrateTables, RowsThatShareTheirValues) {
    const SameRows groups[] = {
        {&kBitrateH264, 3, 4}, {&kBitrateH264, 5, 10}, {&kBitrateH265, 2, 4},
        {&kBitrateH265, 6, 8}, {&kBitrateH265, 9, 10},
    };
    for (const SameRows& g : groups) {
        for (int row = g.first + 1; row <= g.last; ++row) {
            for (int c = 0; c < kQualityColumns; ++c) {
                EXPECT_EQ((*g.table)[row * 6 + c], (*g.table)[g.first * 6 + c])
                    << "row " << row << " column " << c;
            }
        }
    }
    for (int c = 0; c < kQualityColumns; ++c) {
        EXPECT_EQ(kBitrateH265[9 * 6 + c], kBitrateH264[5 * 6 + c]) << c;
        EXPECT_EQ(kBitrateH265[10 * 6 + c], kBitrateH264[5 * 6 + c]) << c;
    }
    // Distinct neighbours, so the groups above are not trivially true.
    EXPECT_NE(BitrateFor(EncodeMode::H264, 2, 3), BitrateFor(EncodeMode::H264, 3, 3));
    EXPECT_NE(BitrateFor(EncodeMode::H265, 5, 0), BitrateFor(EncodeMode::H265, 6, 0));
}

TEST(BitrateTables, QualityRisesAlongEachRowExceptH265Cif) {
    for (const BitrateTable* table : {&kBitrateH264, &kBitrateH265}) {
        for (int row = 0; row < kResolutionRows; ++row) {
            for (int c = 1; c < kQualityColumns; ++c) {
                const bool dip = table == &kBitrateH265 && row == 0 && c == 4;
                EXPECT_EQ((*table)[row * 6 + c] > (*table)[row * 6 + c - 1], !dip)
                    << "row " << row << " column " << c;
            }
        }
    }
}

TEST(BitrateFor, AnyModeOtherThanH264ReadsTheH265Table) {
    for (int raw : {1, 2, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        EXPECT_EQ(BitrateFor(static_cast<EncodeMode>(raw), 0, 0), 41) << raw;
    }
}

TEST(BitrateFor, IndicesOutsideTheTableGiveZero) {
    const int kMin = std::numeric_limits<int>::min();
    const int kMax = std::numeric_limits<int>::max();
    const int outside[][2] = {{-1, 0},   {11, 0},   {0, -1},   {0, 6},    {1, 6},      {10, 6},
                              {kMin, 2}, {kMax, 2}, {0, kMin}, {0, kMax}, {kMin, kMax}};
    for (const auto& rc : outside) {
        EXPECT_EQ(BitrateFor(EncodeMode::H264, rc[0], rc[1]), 0) << rc[0] << "," << rc[1];
        EXPECT_EQ(BitrateFor(EncodeMode::H265, rc[0], rc[1]), 0) << rc[0] << "," << rc[1];
    }
}

TEST(ReferenceFrameRateFor, IsTwentyFiveForPalOnly) {
    EXPECT_EQ(ReferenceFrameRateFor(VideoStandard::PAL), 25);
    EXPECT_EQ(ReferenceFrameRateFor(VideoStandard::NTSC), 30);
    EXPECT_EQ(ReferenceFrameRateFor(static_cast<VideoStandard>(-1)), 30);
    EXPECT_EQ(ReferenceFrameRateFor(static_cast<VideoStandard>(7)), 30);
}

}  // namespace
}  // namespace ovalith
