#pragma once

// Where the tests find real REBASE releases (bairoch.NNN files): the folder that the variable
// CLEAVORA_REBASE_DATA names, or else the shared data folder beside the checkout.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace cleavora::testing {

inline constexpr const char* rebaseDataVariable = "CLEAVORA_REBASE_DATA";

[[nodiscard]] inline std::filesystem::path rebaseReleaseFolder() {
    if (const char* folder = std::getenv(rebaseDataVariable); folder != nullptr && *folder != '\0')
        return folder;
    return std::filesystem::path(CLEAVORA_SHARED_DATA_DIR) / "rebase";
}

// Why a test that needs the release `file` skips: where it looked, and how to give it one.
[[nodiscard]] inline std::string missingRelease(const std::filesystem::path& file) {
    return "no REBASE release at " + file.string() + "; set " + rebaseDataVariable +
           " to a folder of bairoch.NNN files to run this test (see README)";
}

} // namespace cleavora::testing
