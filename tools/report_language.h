#pragma once
// The language of ovalith-calc's outputs for people (--lang): a language file beside the
// program named by its stem, or any .lang file named by its path.

#include <optional>
#include <string>
#include <string_view>

#include "planning/text/report_texts.h"

namespace ovalith::calc {

/// The texts of the language `name` names: a stem of a language file in `programDir`
/// (letters, digits, '_' and '-' only, such as "SimpChinese"), or a path when it holds a
/// '/' or '\\' or ends in ".lang". None, with `problem` set, when no such file can be read.
/// `path`, when given, receives the path of the file read.
std::optional<planning::ReportTexts> LoadReportLanguage(std::string_view name,
                                                        const std::string& programDir,
                                                        std::string& problem,
                                                        std::string* path = nullptr);

}  // namespace ovalith::calc
