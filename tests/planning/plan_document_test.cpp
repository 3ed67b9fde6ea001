// The planner window's document: what it saves is what ovalith-calc prints for it and
// reads back with the same figures, saving again keeps the bytes, every edit keeps the
// sums and the site sizing those of a fresh computation, and a form's refused field is
// worded as ovalith-calc words it in a plan.
#include "planning/document/plan_document.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "planning/group/group_columns.h"
#include "planning/output/plan.h"
#include "planning/output/site_output.h"
#include "planning/report/html_report.h"
#include "planning/site/site_entries.h"
#include "tests/settings/child_process.h"
#include "tests/settings/temp_dir.h"

using namespace ovalith::planning;

namespace {

// ovalith-calc's CSV output for `plan`, or its problem.
std::string CalcOutput(const std::string& plan, PlanSummary* summary = nullptr) {
    std::string text;
    LineReader lines(MemorySource(plan));
    OutputBuffer out(text);
    const std::string problem = RunPlan(lines, "saved.csv", {}, out, summary);
    out.Flush();
    return problem.empty() ? text : "problem: " + problem;
}

// Everything the site figures say, as JSON.
std::string SiteText(const SiteSizing& site, const SiteOptions& options) {
    return SiteJson(ListSite(site, options));
}

// Saving `document` gives what ovalith-calc prints for the saved plan, with the same
// figures, and the saved plan opened and saved again keeps its bytes.
void ExpectRoundTrip(const PlanDocument& document) {
    const std::string saved = document.SaveText();
    PlanSummary summary;
    ASSERT_EQ(CalcOutput(saved, &summary), saved);
    EXPECT_EQ(summary.totals.exact.totalKbps, document.totals().exact.totalKbps);
    EXPECT_EQ(summary.totals.exact.storageParts, document.totals().exact.storageParts);
    EXPECT_EQ(summary.totals.storageGb, document.totals().storageGb);
    EXPECT_EQ(summary.totals.cameras, document.totals().cameras);
    EXPECT_EQ(summary.site.has_value(), document.hasSiteOptions());
    if (summary.site) {
        ASSERT_TRUE(document.site());
        EXPECT_EQ(SiteText(*summary.site, *summary.siteOptions),
                  SiteText(*document.site(), document.siteOptions()));
    }
    PlanDocument reopened;
    ASSERT_EQ(reopened.LoadBytes(saved, "saved.csv"), "");
    EXPECT_EQ(reopened.SaveText(), saved);
    EXPECT_EQ(reopened.totals().cameras, document.totals().cameras);
    EXPECT_FALSE(reopened.modified());
}

const std::string kSpreadsheetPlan =
    "\xEF\xBB\xBFname;codec;standard;resolution;quality;cameras;fps;days;kbps;sub_kbps;"
    "audio_kbps;hours;event_pct\r\n"
    "Entrance;H.265;PAL;4M;high;12;20;30;;512;32;;\r\n"
    "Warehouse;;;;;24;;60;3072;;;12,5;20\r\n"
    "\"Lobby \"\"A\"\"; reception\";H.265;PAL;1080P;higher;6;25;90;;512;64;;\r\n"
    "site;assumptions.raid;6\r\nsite;assumptions.disk_tb;16\r\n"
    "site;assumptions.link_mbps;300\r\nsite;assumptions.overhead_pct;2,5\r\n";

TEST(PlanDocument, SavesWhatOvalithCalcPrintsForItAndReadsItBack) {
    PlanDocument document;
    ASSERT_EQ(document.LoadBytes(kSpreadsheetPlan, "site.csv"), "");
    EXPECT_EQ(document.size(), 3u);
    EXPECT_EQ(document.separator(), ';');
    EXPECT_EQ(document.group(2).name, "Lobby \"A\"; reception");
    EXPECT_EQ(document.SiteOptionText(SiteOption::Overhead), "2,5");
    EXPECT_EQ(document.FormOf(1)[static_cast<std::size_t>(Field::Hours)], "12,5");
    ExpectRoundTrip(document);
    // The loaded plan's figures are ovalith-calc's for the file as it was.
    PlanSummary summary;
    CalcOutput(kSpreadsheetPlan, &summary);
    EXPECT_EQ(summary.totals.exact.storageParts, document.totals().exact.storageParts);
    EXPECT_EQ(SiteText(*summary.site, *summary.siteOptions),
              SiteText(*document.site(), document.siteOptions()));
    // A plan ovalith-calc refuses leaves the document as it was.
    const std::string before = document.SaveText();
    EXPECT_EQ(document.LoadBytes("cameras,days,kbps\n1,7,0\n", "bad.csv"),
              "bad.csv:2: kbps '0' is out of range; use 1 to 100000000");
    EXPECT_EQ(document.SaveText(), before);
}

// The window's report is the page ovalith-calc --plan FILE --report writes for the same file,
// in the same language.
TEST(PlanDocument, WritesOvalithCalcsReportInTheChosenLanguage) {
    const ovalith::test::TempDir dir;
    const std::string path = dir.File("site.csv");
    std::ofstream(path, std::ios::binary) << kSpreadsheetPlan;
    PlanDocument document;
    ASSERT_EQ(document.Open(path), "");
    // Every text of the page marked, so one the language does not reach shows.
    const ReportTexts texts([](std::string_view key) {
        if (key == "Report.HtmlLang") return std::string("xx");
        return key == "Report.DigitGroup" ? std::string() : "[" + std::string(key) + "]";
    });
    HtmlReportWriter calc(texts);
    PlanOptions options;
    options.groups = &calc;
    std::string csv;
    OutputBuffer out(csv);
    PlanSummary summary;
    LineReader lines(MemorySource(kSpreadsheetPlan));
    ASSERT_EQ(RunPlan(lines, path, options, out, &summary), "");
    ASSERT_TRUE(summary.site && summary.siteOptions);
    const std::string expected =
        calc.Render({path, summary.totals, &*summary.siteOptions, &*summary.site});
    ASSERT_EQ(document.WriteReport(dir.File("site.html"), texts), "");
    EXPECT_EQ(dir.Read("site.html"), expected);
    EXPECT_NE(expected.find("lang=\"xx\""), std::string::npos);
    EXPECT_NE(expected.find("[Report."), std::string::npos);
    // Without a language, the page is English, as ovalith-calc writes it without --lang.
    ASSERT_EQ(document.WriteReport(dir.File("en.html")), "");
    EXPECT_EQ(dir.Read("en.html").find("[Report."), std::string::npos);
}

// A random group that reads, from the whole range of every field.
FormTexts RandomForm(std::mt19937& random) {
    const auto pick = [&](std::int64_t low, std::int64_t high) {
        return low +
               static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(high - low + 1));
    };
    FormTexts form = PlanDocument::NewForm();
    const auto set = [&](Field f, std::string text) {
        form[static_cast<std::size_t>(f)] = std::move(text);
    };
    for (Field f : {Field::Codec, Field::Standard, Field::Resolution, Field::Quality}) {
        const GroupColumn& column = ColumnOf(f);
        set(f, ColumnValueOf(column, pick(column.low, column.high)));
    }
    set(Field::Cameras, std::to_string(pick(1, random() % 4 == 0 ? 1'000'000 : 64)));
    set(Field::Fps, std::to_string(pick(1, 25)));
    set(Field::Days, std::to_string(pick(0, random() % 8 == 0 ? 2'147'483'647 : 90)));
    set(Field::Gop, std::to_string(pick(1, 30)));
    set(Field::Name, random() % 3 == 0 ? "" : "Group, \"" + std::to_string(random() % 100) + "\"");
    if (random() % 3 == 0) {
        set(Field::Kbps, std::to_string(pick(1, 100'000'000)));
    }
    set(Field::SubKbps, random() % 2 == 0 ? "" : std::to_string(pick(0, 4096)));
    set(Field::AudioKbps, random() % 2 == 0 ? "" : std::to_string(pick(0, 10'000)));
    set(Field::Hours, random() % 2 == 0 ? "" : std::to_string(pick(0, 23)) + ".25");
    set(Field::EventPct, random() % 2 == 0 ? "" : std::to_string(pick(0, 100)));
    return form;
}

// The sums and the site sizing made afresh from the groups.
void ExpectFreshFigures(const PlanDocument& document) {
    PlanTotals fresh;
    std::int64_t cameras = 0;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const DocumentGroup group = document.group(i);
        fresh.Add(FiguresOf(group.Inputs()), group.inputs.table.cameraCount);
        cameras += group.inputs.table.cameraCount;
    }
    const PlanTotals& kept = document.totals();
    EXPECT_EQ(kept.groups, fresh.groups);
    // Counted through the overflow of the other sums too, when they are made again.
    EXPECT_EQ(kept.cameras, cameras);
    EXPECT_EQ(kept.storageGb, fresh.storageGb);
    EXPECT_EQ(kept.exact.valid, fresh.exact.valid);
    EXPECT_EQ(kept.exact.totalKbps, fresh.exact.totalKbps);
    EXPECT_EQ(kept.exact.dayParts, fresh.exact.dayParts);
    EXPECT_EQ(kept.exact.storageParts, fresh.exact.storageParts);
    SiteSizing site;
    const std::string problem = SizePlan(fresh, document.siteOptions(), site);
    EXPECT_EQ(document.siteProblem(), problem);
    if (problem.empty()) {
        ASSERT_TRUE(document.site());
        EXPECT_EQ(SiteText(*document.site(), document.siteOptions()),
                  SiteText(site, document.siteOptions()));
    }
}

TEST(PlanDocument, EveryEditKeepsTheSumsOfAFreshComputation) {
    std::mt19937 random(20261216);
    PlanDocument document;
    const std::array<std::array<std::optional<std::string>, kSiteOptionCount>, 3> sites = [] {
        std::array<std::array<std::optional<std::string>, kSiteOptionCount>, 3> s{};
        s[1][static_cast<std::size_t>(SiteOption::Raid)] = "6";
        s[1][static_cast<std::size_t>(SiteOption::DiskTb)] = "12.5";
        s[1][static_cast<std::size_t>(SiteOption::Reserve)] = "10";
        s[2][static_cast<std::size_t>(SiteOption::LinkMbps)] = "1000";
        s[2][static_cast<std::size_t>(SiteOption::RecorderMbps)] = "320";
        return s;
    }();
    for (int step = 0; step < 600; ++step) {
        const std::size_t n = document.size();
        const std::size_t at = n == 0 ? 0 : random() % n;
        switch (n == 0 ? 0 : random() % 7) {
            case 0:
            case 1: {
                DocumentGroup group;
                ASSERT_FALSE(document.ReadForm(RandomForm(random), group));
                ASSERT_TRUE(document.Insert(random() % (n + 1), group));
                break;
            }
            case 2:
                document.Duplicate(at);
                break;
            case 3:
                document.Remove(at);
                break;
            case 4:
                document.Move(at, random() % n);
                break;
            case 5:
                ASSERT_FALSE(document.Edit(at, RandomForm(random)));
                break;
            default:
                ASSERT_EQ(document.SetSiteOptions(sites[random() % sites.size()]), "");
                break;
        }
        ExpectFreshFigures(document);
        if (step % 100 == 99) {
            ExpectRoundTrip(document);
        }
    }
    EXPECT_TRUE(document.modified());
    // Every change undone comes back to the new plan, byte for byte and with fresh sums;
    // every change redone comes back to the end of the walk.
    const std::string walked = document.SaveText();
    while (document.canUndo()) {
        ASSERT_TRUE(document.Undo());
        if (random() % 50 == 0) ExpectFreshFigures(document);
    }
    EXPECT_FALSE(document.Undo());
    EXPECT_EQ(document.SaveText(), PlanDocument().SaveText());
    EXPECT_FALSE(document.modified());
    ExpectFreshFigures(document);
    while (document.Redo()) {
    }
    EXPECT_EQ(document.SaveText(), walked);
    EXPECT_TRUE(document.modified());
    ExpectFreshFigures(document);
}

TEST(PlanDocument, RefusedFieldsAreWordedAsOvalithCalcWordsThem) {
    struct Case {
        Field field;
        std::string text;
    };
    const Case cases[] = {
        {Field::Codec, "h266"},
        {Field::Resolution, "9M"},
        {Field::Quality, ""},
        {Field::Cameras, "0"},
        {Field::Cameras, "1000001"},
        {Field::Cameras, ""},
        {Field::Fps, "26"},
        {Field::Days, "-1"},
        {Field::Gop, "31"},
        {Field::Name,
         "a\xE2\x80\xAE"
         "b"},
        {Field::Kbps, "0"},
        {Field::SubKbps, "x"},
        {Field::Hours, "24.01"},
        {Field::Hours, "1.234"},
        {Field::EventPct, "100.5"},
    };
    const PlanDocument document;
    std::string header;
    for (const GroupColumn& column : kGroupColumns) {
        header += (header.empty() ? "" : ",") + std::string(column.name);
    }
    for (const Case& c : cases) {
        FormTexts form = PlanDocument::NewForm();
        form[static_cast<std::size_t>(Field::Resolution)] = "1080P";
        form[static_cast<std::size_t>(c.field)] = c.text;
        std::string row;
        for (const std::string& text : form) {
            row += (row.empty() ? "" : ",") + text;
        }
        // The window reads its form so and shows the message of the refused field.
        DocumentGroup group;
        const auto error = document.ReadForm(form, group);
        ASSERT_TRUE(error.has_value()) << c.text;
        EXPECT_EQ(error->field, c.field);
        EXPECT_EQ("problem: saved.csv:2: " + PlanDocument::Message(*error),
                  CalcOutput(header + "\n" + row + "\n"));
    }
    FormTexts good = PlanDocument::NewForm();
    good[static_cast<std::size_t>(Field::Cameras)] = "12";
    DocumentGroup group;
    EXPECT_FALSE(document.ReadForm(good, group).has_value());
}

// Saved rows go through the plan-row writer, which writes only rows ovalith-calc reads back
// as the same group: a group named "site" in the plan's first column would read as a site
// row, so the plan is not written and the file stays as it was.
TEST(PlanDocument, NeverSavesARowThatWouldNotReadBackAsItsGroup) {
    const ovalith::test::TempDir dir;
    PlanDocument document;
    FormTexts form = PlanDocument::NewForm();
    DocumentGroup group;
    ASSERT_FALSE(document.ReadForm(form, group));
    ASSERT_TRUE(document.Insert(0, group));
    const std::string path = dir.File("plan.csv");
    ASSERT_EQ(document.Save(path), "");
    const std::string before = dir.Read("plan.csv");
    form[static_cast<std::size_t>(Field::Name)] = "site";
    ASSERT_FALSE(document.ReadForm(form, group));
    ASSERT_TRUE(document.Insert(1, group));
    EXPECT_EQ(document.Save(path), Quoted(path) +
                                       " not written: group 2: its first cell 'site' makes it "
                                       "ovalith-calc's own site row, not a group");
    EXPECT_EQ(dir.Read("plan.csv"), before);
    EXPECT_TRUE(document.modified());
    std::string problem;
    EXPECT_EQ(document.SaveText(&problem), "");
    EXPECT_NE(problem, "");
}

TEST(PlanDocument, SavesWholeKeepingTheModeAndRefusesWhatItMayNotReplace) {
    const ovalith::test::TempDir dir;
    PlanDocument document;
    DocumentGroup group;
    ASSERT_FALSE(document.ReadForm(PlanDocument::NewForm(), group));
    ASSERT_TRUE(document.Insert(0, group));
    const std::string path = dir.File("plan.csv");
    ASSERT_EQ(document.Save(path), "");
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(document.path(), path);
    EXPECT_EQ(dir.Read("plan.csv"), document.SaveText());
    namespace fs = std::filesystem;
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(path, mode);
    document.Duplicate(0);
    ASSERT_EQ(document.Save(path), "");
    EXPECT_EQ(fs::status(path).permissions(), mode);
    PlanDocument opened;
    ASSERT_EQ(opened.Open(path), "");
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened.SaveText(), document.SaveText());
    // The report never goes over the plan itself.
    EXPECT_NE(opened.WriteReport(path).find("is the plan itself"), std::string::npos);
    ASSERT_EQ(opened.WriteReport(dir.File("plan.html")), "");
    EXPECT_NE(dir.Read("plan.html").find("<html"), std::string::npos);
    // A folder is refused; so is a read-only file, and either is left as it was.
    EXPECT_NE(document.Save(dir.Path()).find("is a folder"), std::string::npos);
    EXPECT_NE(opened.Open(dir.Path()).find("is a folder"), std::string::npos);
    EXPECT_NE(opened.Open(dir.File("none.csv")).find("cannot be opened"), std::string::npos);
    EXPECT_EQ(opened.size(), 2u);  // a failed open keeps the plan
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    const std::string before = dir.Read("plan.csv");
    // Saved by the file's owner, whom its mode binds: as an unprivileged user when the tests
    // run as root (root may write anything), given the folder and the file.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(dir.Path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    const int refused = ovalith::test::InChild(
        [&] {
            document.Remove(0);
            if (document.Save(path).empty()) return 1;  // the read-only file was replaced
            return document.modified() ? 0 : 2;         // the changes count as saved
        },
        true);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(dir.Read("plan.csv"), before);
}

// Sets site option `option` to `text` (empty: not given), the others as they are.
std::string SetOption(PlanDocument& document, SiteOption option, const std::string& text) {
    std::array<std::optional<std::string>, kSiteOptionCount> texts;
    for (std::size_t i = 0; i < kSiteOptionCount; ++i) {
        texts[i] = document.SiteOptionText(static_cast<SiteOption>(i));
    }
    texts[static_cast<std::size_t>(option)] = text;
    return document.SetSiteOptions(texts);
}

// Group `i`'s form with `field` set to `text`.
FormTexts FormWith(const PlanDocument& document, std::size_t i, Field field, std::string text) {
    FormTexts form = document.FormOf(i);
    form[static_cast<std::size_t>(field)] = std::move(text);
    return form;
}

TEST(PlanDocumentUndo, EveryKindOfChangeIsUndoneAndRedone) {
    struct Case {
        const char* name;
        std::function<void(PlanDocument&)> change;
        std::size_t selected;                 // a group selected before the change
        std::optional<std::size_t> followed;  // where it is after the undo
    };
    const auto edit = [](std::size_t i, Field field, const char* text) {
        return [=](PlanDocument& d) { ASSERT_FALSE(d.Edit(i, FormWith(d, i, field, text))); };
    };
    const Case cases[] = {
        {"insert",
         [](PlanDocument& d) {
             DocumentGroup group;
             ASSERT_FALSE(d.ReadForm(PlanDocument::NewForm(), group));
             ASSERT_TRUE(d.Insert(1, group));
         },
         2, 1},
        {"duplicate", [](PlanDocument& d) { d.Duplicate(0); }, 2, 1},
        {"remove first", [](PlanDocument& d) { d.Remove(0); }, 0, 1},
        {"remove last", [](PlanDocument& d) { d.Remove(2); }, 1, 1},
        {"move down", [](PlanDocument& d) { d.Move(0, 2); }, 2, 0},
        {"move up", [](PlanDocument& d) { d.Move(2, 0); }, 1, 0},
        {"name", edit(2, Field::Name, "Lobby B"), 2, 2},
        {"cameras", edit(0, Field::Cameras, "40"), 0, 0},
        {"resolution", edit(0, Field::Resolution, "8M"), 0, 0},
        {"hours", edit(1, Field::Hours, "3,25"), 1, 1},
        {"measured bitrate", edit(0, Field::Kbps, "4096"), 0, 0},
        {"bitrate cleared", edit(1, Field::Kbps, ""), 1, 1},
        {"site option", [](PlanDocument& d) { ASSERT_EQ(SetOption(d, SiteOption::Raid, "5"), ""); },
         0, 0},
        {"site option cleared",
         [](PlanDocument& d) { ASSERT_EQ(SetOption(d, SiteOption::LinkMbps, ""), ""); }, 0, 0},
        {"site options all cleared", [](PlanDocument& d) { ASSERT_EQ(d.SetSiteOptions({}), ""); },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanDocument document;
        ASSERT_EQ(document.LoadBytes(kSpreadsheetPlan, "site.csv"), "");
        EXPECT_FALSE(document.canUndo() || document.canRedo());
        const std::string opened = document.SaveText();
        c.change(document);
        const std::string changed = document.SaveText();
        ASSERT_NE(changed, opened);
        EXPECT_TRUE(document.modified());
        ASSERT_TRUE(document.canUndo());
        // Selected before the undo: the group at the change's place once it is redone.
        const std::optional<DocumentChange> undone = document.Undo();
        ASSERT_TRUE(undone);
        EXPECT_EQ(undone->Follow(c.selected), c.followed);
        EXPECT_EQ(document.SaveText(), opened);
        EXPECT_FALSE(document.modified());
        ExpectFreshFigures(document);
        EXPECT_FALSE(document.canUndo());
        ASSERT_TRUE(document.Redo());
        EXPECT_EQ(document.SaveText(), changed);
        EXPECT_TRUE(document.modified());
        ExpectFreshFigures(document);
        EXPECT_FALSE(document.canRedo());
    }
}

TEST(PlanDocumentUndo, TypingIntoOneFieldIsOneChangeAndANewChangeDropsTheRedos) {
    PlanDocument document;
    ASSERT_EQ(document.LoadBytes(kSpreadsheetPlan, "site.csv"), "");
    const std::string opened = document.SaveText();
    for (const char* text : {"1", "10", "100"}) {
        ASSERT_FALSE(document.Edit(0, FormWith(document, 0, Field::Cameras, text)));
    }
    const std::string typed = document.SaveText();
    for (const char* text : {"3", "30"}) {
        ASSERT_EQ(SetOption(document, SiteOption::Reserve, text), "");
    }
    ASSERT_FALSE(document.Edit(0, FormWith(document, 0, Field::Days, "7")));
    document.EndTyping();
    ASSERT_FALSE(document.Edit(0, FormWith(document, 0, Field::Days, "8")));
    // An edit that changes nothing is no change.
    ASSERT_FALSE(document.Edit(0, document.FormOf(0)));
    ASSERT_TRUE(document.Undo());  // days 8
    EXPECT_EQ(document.FormOf(0)[static_cast<std::size_t>(Field::Days)], "7");
    ASSERT_TRUE(document.Undo());  // days 7
    ASSERT_TRUE(document.Undo());  // the reserve typed
    EXPECT_EQ(document.SaveText(), typed);
    // A new change after an undo drops what was undone.
    ASSERT_FALSE(document.Edit(1, FormWith(document, 1, Field::Name, "Store")));
    EXPECT_FALSE(document.canRedo());
    EXPECT_FALSE(document.Redo());
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(document.SaveText(), typed);
    ASSERT_TRUE(document.Undo());  // the cameras typed, at once
    EXPECT_EQ(document.SaveText(), opened);
    EXPECT_FALSE(document.canUndo());
    // Typing after an undo is a change of its own.
    ASSERT_TRUE(document.Redo());
    ASSERT_FALSE(document.Edit(0, FormWith(document, 0, Field::Cameras, "1000")));
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(document.SaveText(), typed);
}

TEST(PlanDocumentUndo, TheModifiedMarkFollowsTheSavedPlan) {
    const ovalith::test::TempDir dir;
    PlanDocument document;
    ASSERT_EQ(document.LoadBytes(kSpreadsheetPlan, "site.csv"), "");
    const auto name = [&](const char* text) {
        ASSERT_FALSE(document.Edit(0, FormWith(document, 0, Field::Name, text)));
        document.EndTyping();
    };
    // Typing on after a save does not join the change before it.
    ASSERT_FALSE(document.Edit(0, FormWith(document, 0, Field::Name, "A")));
    ASSERT_EQ(document.Save(dir.File("plan.csv")), "");
    const std::string saved = document.SaveText();
    ASSERT_FALSE(document.Edit(0, FormWith(document, 0, Field::Name, "B")));
    ASSERT_FALSE(document.Edit(0, FormWith(document, 0, Field::Name, "BB")));
    EXPECT_TRUE(document.modified());
    ASSERT_TRUE(document.Undo());
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(document.SaveText(), saved);
    ASSERT_TRUE(document.Undo());  // before the save
    EXPECT_TRUE(document.modified());
    ASSERT_TRUE(document.Redo());
    EXPECT_FALSE(document.modified());
    ASSERT_TRUE(document.Redo());
    EXPECT_TRUE(document.modified());
    // Once the saved plan is undone and another change made, nothing leads back to it.
    ASSERT_TRUE(document.Undo());
    ASSERT_TRUE(document.Undo());
    name("C");
    EXPECT_TRUE(document.modified());  // as many changes as the saved plan, not it
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(document.modified());
    // Opening a plan starts its history afresh.
    ASSERT_EQ(document.Open(dir.File("plan.csv")), "");
    EXPECT_FALSE(document.canUndo() || document.canRedo() || document.modified());
    // Past the depth kept, the oldest changes are forgotten, and with them the saved plan.
    for (std::size_t i = 0; i < PlanDocument::kUndoDepth + 3; ++i) {
        document.Move(0, 1);
    }
    std::size_t undone = 0;
    while (document.Undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, PlanDocument::kUndoDepth);
    EXPECT_TRUE(document.modified());
    EXPECT_EQ(document.group(0).name, "Warehouse");  // three moves remain: swapped
}

}  // namespace
