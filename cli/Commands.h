#pragma once

// The subcommands of cleavora-cli. Each returns the process exit code: 0 on success, 1 when the
// work failed (the reason was printed).

#include <string>

namespace cleavora::cli {

struct ListOptions {
    std::string input;
    bool json = false;
};
int runList(const ListOptions& options);

struct ConvertOptions {
    std::string input;
    std::string outputFolder;
};
int runConvert(const ConvertOptions& options);

struct InspectOptions {
    std::string file;
    bool json = false;
};
int runInspect(const InspectOptions& options);

} // namespace cleavora::cli
