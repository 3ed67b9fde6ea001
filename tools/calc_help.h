#pragma once
// The texts of ovalith-calc --help.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/domain_limits.h"
#include "planning/group/group_columns.h"
#include "planning/group/group_fields.h"
#include "planning/group/group_figures.h"
#include "planning/text/joined.h"

namespace ovalith::calc {

/// Help of --plan.
inline constexpr const char* kPlanHelp = "Calculate each row of a CSV plan, - for stdin (see PLAN)";
/// Help of --disk-gb; its largest disk, a power of ten, written as 10^N.
inline std::string DiskHelp() {
    constexpr int kExponent = [] {
        int exponent = 0;
        std::int64_t v = site::kMaxDiskGb;
        for (; v % 10 == 0; v /= 10) {
            ++exponent;
        }
        return v == 1 ? exponent : -1;
    }();
    static_assert(kExponent > 0, "the largest --disk-gb is written as a power of ten");
    return "Also give the whole days that fit on N GB, 0..10^" + std::to_string(kExponent);
}
/// Help of --json.
inline constexpr const char* kJsonHelp = "Print JSON instead of text or CSV";
/// Help of --report.
inline constexpr const char* kReportHelp =
    "Also write a self-contained HTML report of the groups, totals and site sizing";

/// Help of --lang.
inline constexpr const char* kLangHelp =
    "Language of the text output and the report: a language file's name beside the\n"
    "program (English, SimpChinese) or the path of a .lang file (default English;\n"
    "CSV and JSON never change)";

/// First lines of the help.
inline constexpr const char* kDescription =
    "ovalith-calc: recording bandwidth, storage and site sizing of video-surveillance\n"
    "cameras. Prints the bandwidth of one camera and of all cameras (kbit/s) and the\n"
    "storage the recording needs (whole GB of 10^9 bytes); with the site options also\n"
    "the disk array, recorders and network load. Unset options take the start-up\n"
    "values of the Ovalith dialog.";

/// Last lines of the help: units and rounding, the plan format, site figures, exit status
/// and examples; HelpFooter() fills in the @NAME@ places.
inline constexpr const char* kFooter =
    "Keywords ignore case. A resolution may also be given as its full list text,\n"
    "such as 1080P(1920x1080) or CIF(352x240).\n"
    "\n"
    "UNITS AND ROUNDING\n"
    "  kbit = 1000 bit, Mbit = 10^6 bit, GB = 10^9 bytes, TB = 10^12 bytes, TiB = 2^40\n"
    "  bytes. One camera records (main + sub + audio) kbit/s x 125 bytes x 3600 s x\n"
    "  hours x event_pct / 100 a day, computed exactly. Quantities to buy (GB needed,\n"
    "  disks, recorders) round up; days round down; TB and TiB are shown with two\n"
    "  decimals, rounded down; shares of a link or an array round up.\n"
    "\n"
    "PLAN\n"
    "  A CSV file whose first line names the columns, in any order and case:\n"
    "    @REQUIRED@\n"
    "  and optionally:\n"
    "    @OPTIONAL@\n"
    "  With a kbps column only @ALWAYS@ are required; in a row with kbps the\n"
    "  table columns may be empty. An absent optional column or an empty cell takes\n"
    "  the default of its option. The separator is ',' or ';', whichever the first\n"
    "  line uses, or a tab when it uses neither (a spreadsheet's \"Unicode text\"); with\n"
    "  ';' or a tab hours and event_pct may use ',' as the decimal point.\n"
    "  Fields may be quoted (\"a;b\", \"say \"\"hi\"\"\"); a quoted field must end on\n"
    "  its own line. UTF-8 with or without a byte-order mark, or UTF-16 with one; LF\n"
    "  or CRLF; blank lines are skipped (CR-only line ends are refused); gop defaults\n"
    "  to @GOP@ or --gop. A name that a spreadsheet would take for a formula (its first\n"
    "  character =, +, -, @, a tab or CR) is written with an apostrophe inside quotes\n"
    "  (\"'=1+1\"), and a plan's name cell in that form reads without the apostrophe.\n"
    "  A row without kbps needs all the table columns in the plan. A plan with a\n"
    "  header and no rows prints the header and a total row of zeros (JSON: no rows\n"
    "  and a zero total).\n"
    "  Output: every row as given with @FIGURES@ (and\n"
    "  @DISK_DAYS@ with --disk-gb) appended, then a row whose first field is 'total'\n"
    "  with the summed @TOTAL_KBPS@ and @STORAGE_GB@. With --json: one object\n"
    "  {\"rows\":[...],\"total\":{...}}; rows carry name, kbps, sub_kbps,\n"
    "  audio_kbps, hours and event_pct when the plan or a site option uses them. Plans\n"
    "  of any length stream in constant memory (with --report the groups are kept);\n"
    "  nothing is printed unless every row is good.\n"
    "  The CSV output reads back as a plan: its figure columns (last, in that order),\n"
    "  total row and site figure rows are recomputed, not read, and its rows\n"
    "  site,assumptions.KEY,VALUE[,UNIT] give the site options (KEY as in the output:\n"
    "  raid, disk_tb, overhead_pct, ...). A site option given on the command line\n"
    "  wins over the plan's row for it; each option once, checked as the options are.\n"
    "\n"
    "SITE FIGURES\n"
    "  Given any site option, the site is sized from the exact bytes of all groups:\n"
    "  needed bytes = recorded bytes x (1 + overhead) / (1 - reserve), rounded up; the\n"
    "  smallest array of the chosen level that holds them (RAID 5 at least 3 disks,\n"
    "  6 at least 4, 10 an even number from 4, 50/60 at least 3/4 a group; hot spares\n"
    "  on top); recorders = the larger of ingest x (1 + headroom) / --recorder-mbps\n"
    "  and disks / --recorder-bays; network load = bitrate x (1 + protocol overhead).\n"
    "  Text: a 'Site sizing' block, one 'label: value unit' line each, and a\n"
    "  'Warning:' line when the load is above --link-limit of one link (not a failure).\n"
    "  CSV: after the total row, one row a figure: site,SECTION.KEY,VALUE,UNIT, padded\n"
    "  with empty cells to the header's width; a warning is site,warning,TEXT.\n"
    "  JSON: \"site\":{\"assumptions\":{...},\"storage\":{...},\"array\":{...},\n"
    "  \"recorders\":{...},\"network\":{...},\"warnings\":[...]} with the same keys.\n"
    "  The assumptions list every site option in use, with its value or default.\n"
    "\n"
    "MEASURE\n"
    "  ovalith-calc --measure SOURCE... [--seconds N] [--window N] [--use mean|p95|peak]\n"
    "  [--timeout N] [--json|--plan-row] measures the bitrates of recordings and live\n"
    "  streams (FFmpeg's demuxers); --plan-row prints a plan that --plan reads. A\n"
    "  source is a file or an rtsp, rtsps, http or https URL, nothing else; logins in\n"
    "  URLs are never shown. Details: ovalith-calc --measure --help.\n"
    "\n"
    "EXIT STATUS\n"
    "  0 success; 2 bad option, value or plan row (one message on stderr naming the\n"
    "  option or file:line and what is allowed; an option given an empty value is\n"
    "  refused, never taken for its default); 1 output could not be written; 3 some\n"
    "  --measure source could not be measured or stopped early.\n"
    "\n"
    "EXAMPLES\n"
    "  ovalith-calc --codec h265 --resolution 1080P --cameras 16 --days 30\n"
    "  ovalith-calc --resolution 4M --fps 15 --disk-gb 4000 --json\n"
    "  ovalith-calc --kbps 4096 --cameras 40 --hours 12 --event-pct 35.5 --days 30\n"
    "  printf 'codec,standard,resolution,quality,cameras,fps,days\\n"
    "h264,pal,1080P,high,8,25,30\\n' | ovalith-calc --plan -\n"
    "  ovalith-calc --plan site.csv --disk-gb 8000 > quote.csv\n"
    "  ovalith-calc --measure cams/*.mp4 --plan-row > site.csv\n"
    "  ovalith-calc --plan site.csv --raid 6 --disk-tb 12 --hot-spares 1 \\\n"
    "      --recorder-mbps 400 --recorder-bays 16 --link-mbps 1000 --report site.html\n";

/// kFooter with the column lists, the figure columns and the default GOP from their tables.
inline std::string HelpFooter() {
    using planning::ColumnSet;
    const std::pair<std::string_view, std::string> places[] = {
        {"@REQUIRED@", planning::ColumnNames(ColumnSet::Required, ",", ",")},
        {"@OPTIONAL@", planning::ColumnNames(ColumnSet::Optional, ",", ",")},
        {"@ALWAYS@", planning::ColumnNames(ColumnSet::Always, ", ", " and ")},
        {"@FIGURES@", planning::Joined(planning::kFigureColumns, ",", ",")},
        {"@DISK_DAYS@", std::string(planning::kDiskDaysColumn)},
        {"@TOTAL_KBPS@", std::string(planning::kTotalKbpsColumn)},
        {"@STORAGE_GB@", std::string(planning::kStorageGbColumn)},
        {"@GOP@",
         std::string(planning::FieldDefaults()[static_cast<std::size_t>(planning::Field::Gop)])},
    };
    std::string text = kFooter;
    for (const auto& [place, value] : places) {
        text.replace(text.find(place), place.size(), value);
    }
    return text;
}

}  // namespace ovalith::calc
