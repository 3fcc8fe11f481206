#pragma once

// JSON as the commands print it: indented by two spaces, with any byte that is not UTF-8 (a path
// can hold one) replaced rather than failing the dump.

#include <nlohmann/json.hpp>

#include <string>

namespace cleavora::cli {

[[nodiscard]] inline std::string jsonText(const nlohmann::ordered_json& json) {
    return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace cleavora::cli
