// The column table drives the readers and writers: each column's range is what the reader
// takes, its default is what an absent value becomes, and every writer carries it.
#include "planning/group/group_columns.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "planning/output/group_report.h"
#include "planning/output/plan.h"
#include "planning/site/site_options.h"
#include "planning/text/output_buffer.h"

using namespace ovalith::planning;

namespace {

// Texts that read as a measured group, except for `field`, which gets `text`.
FieldTexts With(Field field, std::string_view text) {
    FieldTexts texts = FieldDefaults();
    // Without a kbps figure the group would read as not measured, as the defaults test below
    // shows.
    texts[static_cast<std::size_t>(Field::Kbps)] = "4096";
    // Set last, so that a test of the kbps column itself replaces the 4096.
    texts[static_cast<std::size_t>(field)] = text;
    return texts;
}

// A keyword column needs both directions, name to number and back, while a label has neither load
// nor store. The range test below calls load without a null check once it has skipped labels, so
// it relies on this.
TEST(GroupColumns, EachKindHasItsFunctions) {
    for (const GroupColumn& column : kGroupColumns) {
        const bool keyword = column.kind == ColumnKind::Keyword;
        const bool label = column.kind == ColumnKind::Label;
        EXPECT_EQ(column.parseKeyword != nullptr, keyword) << column.name;
        EXPECT_EQ(column.keywordName != nullptr, keyword) << column.name;
        EXPECT_EQ(column.load != nullptr, !label) << column.name;
        EXPECT_EQ(column.store != nullptr, !label) << column.name;
    }
}

TEST(GroupColumns, ReaderTakesEachRangeAndRefusesPastIt) {
    for (const GroupColumn& column : kGroupColumns) {
        // Labels have no load to read a number back with, and keywords get their own test below.
        if (column.kind == ColumnKind::Keyword || column.kind == ColumnKind::Label) {
            continue;
        }
        // The frame rate's own limit depends on the resolution: the default, CIF, allows
        // the column's highest.
        const std::string low = ColumnValueOf(column, column.low);
        const std::string high = ColumnValueOf(column, column.high);
        for (const std::string& text : {low, high}) {
            CameraGroup group;
            // ReadGroup returns an error or nothing, so false means the text was taken; load then
            // gives the number in the units of low and high.
            EXPECT_FALSE(ReadGroup(With(column.field, text), group)) << column.name << " " << text;
            EXPECT_EQ(column.load(group), text == low ? column.low : column.high) << column.name;
        }
        // One step past either end. For a low of 0 the step below is -1, written as a minus sign
        // before the text for 1.
        for (const std::int64_t beyond : {column.low - 1, column.high + 1}) {
            const std::string text =
                beyond < 0 ? "-" + ColumnValueOf(column, -beyond) : ColumnValueOf(column, beyond);
            CameraGroup group;
            const auto error = ReadGroup(With(column.field, text), group);
            // Stops here when there is no error, as the next line reads its field, which must be
            // the column under test.
            ASSERT_TRUE(error) << column.name << " " << beyond;
            EXPECT_EQ(error->field, column.field);
        }
    }
}

TEST(GroupColumns, KeywordsReadBackFromTheirNames) {
    for (const GroupColumn& column : kGroupColumns) {
        if (column.kind != ColumnKind::Keyword) {
            continue;
        }
        // Both ends are included, so a value whose name does not parse back to its own number
        // fails wherever it lies in the range.
        for (std::int64_t v = column.low; v <= column.high; ++v) {
            CameraGroup group;
            const std::string name = ColumnValueOf(column, v);
            EXPECT_FALSE(ReadGroup(With(column.field, name), group)) << column.name << " " << name;
            EXPECT_EQ(column.load(group), v) << column.name;
        }
    }
}

TEST(GroupColumns, DefaultsAreWhatAnUnsetGroupHolds) {
    CameraGroup group;
    ASSERT_FALSE(ReadGroup(FieldDefaults(), group));
    EXPECT_FALSE(group.measured);
    for (const GroupColumn& column : kGroupColumns) {
        if (column.load != nullptr && column.hasDefault) {
            EXPECT_EQ(column.load(group), column.fallback) << column.name;
        }
    }
    // Ties the same defaults to the start values, so changing one side without the other fails.
    EXPECT_EQ(group.table, ovalith::kStartupInputs);
}

TEST(GroupColumns, EveryColumnIsAPlanHeaderAndAJsonKey) {
    std::string header;
    std::string row;
    for (const GroupColumn& column : kGroupColumns) {
        header += (header.empty() ? "" : ",") + std::string(column.name);
        row += row.empty() ? "" : ",";
        // The kbps cell gets a figure of its own; the others take their default's text, in the
        // header's order.
        row += column.field == Field::Kbps
                   ? std::string_view("4096")
                   : FieldDefaults()[static_cast<std::size_t>(column.field)];
    }
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    OutputBuffer out(file);
    const std::string plan = header + "\n" + row + "\n";
    LineReader lines(MemorySource(plan));
    PlanOptions options;
    options.json = true;
    EXPECT_EQ(RunPlan(lines, "all.csv", options, out), "");
    // The buffered text has to reach the file before it is rewound and read back through the same
    // handle.
    ASSERT_TRUE(out.Flush());
    std::rewind(file);
    // Room for 4096 bytes, then cut to what fread returned; keys in a longer output's tail would
    // count as missing.
    std::string json(1 << 12, '\0');
    json.resize(std::fread(json.data(), 1, json.size(), file));
    std::fclose(file);
    for (const GroupColumn& column : kGroupColumns) {
        // The quotes and the colon keep a key from matching inside a longer one.
        EXPECT_NE(json.find("\"" + std::string(column.jsonKey) + "\":"), std::string::npos)
            << column.jsonKey << " in " << json;
    }
}

TEST(GroupColumns, HelpTextsComeFromTheTable) {
    EXPECT_EQ(ColumnValueText(ColumnOf(Field::Hours)), "0..24 h");
    EXPECT_EQ(ColumnValueText(ColumnOf(Field::Codec)), "h264|h265");
    EXPECT_EQ(ColumnHelp(ColumnOf(Field::Gop)),
              "GOP factor (default 2; with --plan: for a plan without gop)");
    EXPECT_EQ(ColumnHelp(ColumnOf(Field::Name)), "Label of the group, echoed (default none)");
    // The last argument joins the final two names, so with just two the ", " does not show.
    EXPECT_EQ(ColumnNames(ColumnSet::Always, ", ", " and "), "cameras and days");
    EXPECT_EQ(ColumnNames(ColumnSet::Required, ",", ","),
              "codec,standard,resolution,quality,cameras,fps,days");
    // The facts the texts name are filled in from core, and no place is left unfilled.
    EXPECT_EQ(ColumnHelp(ColumnOf(Field::Fps)),
              "Frames per second: up to 30 for CIF and D1, else 25 (default 25)");
    EXPECT_EQ(SiteOptionHelp(SpecOf(SiteOption::LinkLimit)),
              "Warn when the load exceeds this share of the link, 0.01..100 (default 70)");
    for (const GroupColumn& column : kGroupColumns) {
        EXPECT_EQ(ColumnHelp(column).find('@'), std::string::npos) << ColumnHelp(column);
    }
    for (const SiteOptionSpec& spec : kSiteOptionSpecs) {
        EXPECT_EQ(SiteOptionHelp(spec).find('@'), std::string::npos) << SiteOptionHelp(spec);
    }
}

}  // namespace
