/*
 * Lets nlohmann's dump quote and escape a text, swapping invalid UTF-8 instead of throwing.
 */
#include "planning/text/json_string.h"

#include <nlohmann/json.hpp>

namespace ovalith::planning {

std::string JsonString(std::string_view text) {
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace ovalith::planning
