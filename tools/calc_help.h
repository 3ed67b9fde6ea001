#pragma once
// The texts of ovalith-calc --help.

#include <array>
#include <string_view>

#include "tools/calc_fields.h"

namespace ovalith::calc {

/// What one calculation option accepts and means.
struct FieldHelp {
    std::string_view valueText;    ///< the value column of the help
    std::string_view description;  ///< the explanation, with the default
};

/// Help of --codec ... --gop, in Field order.
inline constexpr std::array<FieldHelp, kFieldCount> kFieldHelp = {{
    {"h264|h265", "Encoding (default h264)"},
    {"pal|ntsc", "Video standard, reference frame rate 25 or 30 (default pal)"},
    {"NAME", "CIF, D1, 720P, 1080N, 960p, 1080P, 3M, 4M, 5M, 6M, 8M (default CIF)"},
    {"LEVEL", "lower, low, normal, high, higher, highest (default normal)"},
    {"1..32", "Number of cameras (default 1)"},
    {"1..30", "Frames per second: up to 30 for CIF and D1, else 25 (default 25)"},
    {"0..2147483647", "Recording period in days (default 7)"},
    {"1..30", "GOP factor (default 2; with --plan: for a plan without gop)"},
}};

/// Help of --plan.
inline constexpr const char* kPlanHelp = "Calculate each row of a CSV plan, - for stdin (see PLAN)";
/// Help of --disk-gb.
inline constexpr const char* kDiskHelp = "Also give the whole days that fit on N GB, 0..10^15";
/// Help of --json.
inline constexpr const char* kJsonHelp = "Print JSON instead of text or CSV";

/// First lines of the help.
inline constexpr const char* kDescription =
    "ovalith-calc: recording bandwidth and storage of video-surveillance cameras.\n"
    "Prints the bandwidth of one camera and of all cameras (kbit/s) and the storage\n"
    "the recording needs (whole GB of 10^9 bytes). Unset options take the start-up\n"
    "values of the Ovalith dialog.";

/// Last lines of the help: the plan format, exit status and examples.
inline constexpr const char* kFooter =
    "Keywords ignore case. A resolution may also be given as its full list text,\n"
    "such as 1080P(1920x1080) or CIF(352x240). A GB is 10^9 bytes.\n"
    "\n"
    "PLAN\n"
    "  A CSV file whose first line names the columns\n"
    "    codec,standard,resolution,quality,cameras,fps,days[,gop]\n"
    "  in any order; each further line is one camera group with values as for the\n"
    "  options (no quoting; blank lines are skipped; gop defaults to 2 or --gop).\n"
    "  Output: every row as given with per_camera_kbps,total_kbps,storage_gb (and\n"
    "  disk_days with --disk-gb) appended, then a row whose first field is 'total'\n"
    "  with the summed total_kbps and storage_gb. With --json: one object\n"
    "  {\"rows\":[...],\"total\":{...}}. Plans of any length stream in constant memory;\n"
    "  nothing is printed unless every row is good.\n"
    "\n"
    "EXIT STATUS\n"
    "  0 success; 2 bad option, value or plan row (one message on stderr naming the\n"
    "  option or file:line and what is allowed); 1 output could not be written.\n"
    "\n"
    "EXAMPLES\n"
    "  ovalith-calc --codec h265 --resolution 1080P --cameras 16 --days 30\n"
    "  ovalith-calc --resolution 4M --fps 15 --disk-gb 4000 --json\n"
    "  printf 'codec,standard,resolution,quality,cameras,fps,days\\n"
    "h264,pal,1080P,high,8,25,30\\n' | ovalith-calc --plan -\n"
    "  ovalith-calc --plan site.csv --disk-gb 8000 > quote.csv\n";

}  // namespace ovalith::calc
