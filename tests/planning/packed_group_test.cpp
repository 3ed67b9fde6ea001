// A plan document keeps its groups packed: every value a column accepts must come back
// exactly, and a value the packed form cannot hold must be refused, never narrowed.
#include "planning/document/packed_group.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "planning/document/plan_document.h"
#include "planning/group/group_columns.h"

namespace pl = ovalith::planning;

namespace {

// Both tests start from this group and overwrite one column at a time, so a mismatch points at
// that column.
pl::CameraGroup Measured() {
    pl::CameraGroup group;
    group.measured = true;
    group.kbps = 4096;
    return group;
}

}  // namespace

TEST(PackedGroup, KeepsEveryColumnsSmallestAndLargestValue) {
    for (const pl::GroupColumn& column : pl::kGroupColumns) {
        if (column.store == nullptr) continue;  // the label
        for (const std::int64_t value : {column.low, column.high}) {
            pl::CameraGroup group = Measured();
            // The value goes in through the column's own store and is read back through its load,
            // so a column added to the table is covered without changing this test.
            column.store(group, value);
            const auto packed = pl::PackedGroup::Pack("Gate \"North\"; long enough to own", group);
            ASSERT_TRUE(packed) << column.name << " " << value;
            EXPECT_EQ(column.load(packed->Inputs()), value) << column.name;
            pl::CameraGroup back = packed->Inputs();
            EXPECT_EQ(back.name, "Gate \"North\"; long enough to own");
            // The name was handed to Pack separately and never set in group, so it is cleared
            // before the whole-group comparison. That comparison also catches a column whose value
            // spills into another.
            back.name = {};
            EXPECT_TRUE(back == group) << column.name << " " << value;
        }
    }
}

TEST(PackedGroup, RefusesWhatItCannotHoldAndTheDocumentStaysAsItWas) {
    struct Case {
        pl::Field field;
        std::int64_t value;
    };
    // Several values would look ordinary if narrowed: 300 cut to 8 bits is 44, and -(1LL << 32)
    // cut to 32 bits is 0. Others sit just past a limit, such as 1 << 15, one above the largest
    // signed 16-bit value.
    const Case cases[] = {
        {pl::Field::Codec, 256},        {pl::Field::Resolution, -1},
        {pl::Field::Fps, 300},          {pl::Field::Gop, 256},
        {pl::Field::Kbps, 1LL << 31},   {pl::Field::SubKbps, -(1LL << 32)},
        {pl::Field::AudioKbps, 40'000}, {pl::Field::Hours, 1 << 15},
        {pl::Field::EventPct, -40'000},
    };
    pl::PlanDocument document;
    pl::DocumentGroup good;
    ASSERT_FALSE(document.ReadForm(pl::PlanDocument::NewForm(), good));
    ASSERT_TRUE(document.Insert(0, good));
    const std::string saved = document.SaveText();
    for (const Case& c : cases) {
        pl::DocumentGroup group{"x", Measured()};
        pl::ColumnOf(c.field).store(group.inputs, c.value);
        EXPECT_EQ(pl::PackedGroup::Unfit(group.inputs), c.field) << c.value;
        EXPECT_FALSE(pl::PackedGroup::Pack("x", group.inputs)) << c.value;
        // Position 1 is the end of a one-group document and 0 is its existing group, so both
        // positions are valid and only the value can cause the refusal. The document is shared by
        // all cases, hence the size and text checks after each.
        EXPECT_FALSE(document.Insert(1, group)) << c.value;
        EXPECT_FALSE(document.Replace(0, group)) << c.value;
        EXPECT_EQ(document.size(), 1u);
        EXPECT_EQ(document.SaveText(), saved);
    }
}
