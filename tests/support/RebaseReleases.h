#pragma once

// Where the tests find real REBASE releases (bairoch.NNN files): the folder that the variable
// CLEAVORA_REBASE_DATA names, or else the shared data folder beside the checkout. A test that needs
// a release it cannot find skips, or fails when CLEAVORA_REQUIRE_REAL_RELEASES is 1, so that a run
// meant to cover the releases cannot pass without them. The scripted tests find them the same way
// (tests/cli/ReleaseInput.cmake).

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace cleavora::testing {

inline constexpr const char* rebaseDataVariable = "CLEAVORA_REBASE_DATA";
inline constexpr const char* requireReleasesVariable = "CLEAVORA_REQUIRE_REAL_RELEASES";

[[nodiscard]] inline std::filesystem::path rebaseReleaseFolder() {
    if (const char* folder = std::getenv(rebaseDataVariable); folder != nullptr && *folder != '\0')
        return folder;
    return std::filesystem::path(CLEAVORA_SHARED_DATA_DIR) / "rebase";
}

// The release file `name`, such as "bairoch.303", in rebaseReleaseFolder(); it need not exist.
[[nodiscard]] inline std::filesystem::path rebaseRelease(std::string_view name) {
    return rebaseReleaseFolder() / name;
}

// Whether a missing release fails the test that needs it rather than skipping it.
[[nodiscard]] inline bool realReleasesRequired() {
    const char* required = std::getenv(requireReleasesVariable);
    return required != nullptr && std::string_view(required) == "1";
}

// Why a test that needs the release `file` does not run: where it looked, and how to give it one.
[[nodiscard]] inline std::string missingRelease(const std::filesystem::path& file) {
    return "no REBASE release at " + file.string() + "; set " + rebaseDataVariable +
           " to a folder of bairoch.NNN files to run this test (see README)";
}

} // namespace cleavora::testing

// In a GoogleTest test or fixture SetUp: unless the release file `file` exists, skips the test, or
// fails it when real releases are required.
#define CLEAVORA_GTEST_NEEDS_RELEASE(file)                                                         \
    do {                                                                                           \
        if (const std::filesystem::path neededRelease_ = (file);                                   \
            !std::filesystem::exists(neededRelease_)) {                                            \
            if (::cleavora::testing::realReleasesRequired())                                       \
                FAIL() << ::cleavora::testing::missingRelease(neededRelease_);                     \
            GTEST_SKIP() << ::cleavora::testing::missingRelease(neededRelease_);                   \
        }                                                                                          \
    } while (false)

// The same in a QtTest test function.
#define CLEAVORA_QTEST_NEEDS_RELEASE(file)                                                         \
    do {                                                                                           \
        if (const std::filesystem::path neededRelease_ = (file);                                   \
            !std::filesystem::exists(neededRelease_)) {                                            \
            const std::string why_ = ::cleavora::testing::missingRelease(neededRelease_);          \
            if (::cleavora::testing::realReleasesRequired())                                       \
                QFAIL(why_.c_str());                                                               \
            QSKIP(why_.c_str());                                                                   \
        }                                                                                          \
    } while (false)
