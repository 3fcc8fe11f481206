#pragma once

// The subcommands of cleavora-cli. Each returns the process exit code: 0 on success, 1 when the
// work failed (the reason was printed), 2 for a usage error that only the input could show.

#include <optional>
#include <string>
#include <vector>

namespace cleavora::cli {

struct ListOptions {
    std::string input;
    bool json = false;
    // Only the enzymes that cut this DNA sequence, with where they cut; "-" reads it from standard
    // input, "@FILE" from a file.
    std::optional<std::string> cuts;
    bool circular = false;
    // Read as linear though the file calls the sequence circular.
    bool linear = false;
    // How often an enzyme cuts to be listed: at least once unless told.
    std::optional<std::size_t> minCuts;
    std::optional<std::size_t> maxCuts;
    // The enzymes of these suppliers' files and sets only, as `convert` takes them.
    std::vector<std::string> suppliers;
    std::vector<std::string> sets;
    bool noModifiedDNA = false;
};
int runList(const ListOptions& options);

struct ConvertOptions {
    std::string input;
    std::string outputFolder;
    // Suppliers (by code, codes or name) whose files are written; with no sets either, all
    // suppliers' files.
    std::vector<std::string> suppliers;
    // Enzyme set files, each written as a file of its own.
    std::vector<std::string> sets;
    // Whether files an earlier export of the release left, that this one did not write, go.
    bool prune = false;
    bool noAllCommercial = false;
    // Print on standard output one JSON account of the conversion, the lines on standard error.
    bool json = false;
    bool noModifiedDNA = false;
};
int runConvert(const ConvertOptions& options);

struct InspectOptions {
    std::string file;
    bool json = false;
};
int runInspect(const InspectOptions& options);

struct DiffOptions {
    std::string oldFile;
    std::string newFile;
    // Enzyme set files, each checked in a section of its own.
    std::vector<std::string> sets;
    // Suppliers (by code, codes or name) every section is limited to, resolved in each release.
    std::vector<std::string> suppliers;
    bool json = false;
};
// Exits 0 when the comparison ran, whether or not anything changed.
int runDiff(const DiffOptions& options);

struct FetchOptions {
    // A folder or release file URL; REBASE's own folder without it.
    std::optional<std::string> from;
    bool commercial = false;
    bool force = false;
    // "" for the default folder.
    std::string folder;
};
int runFetch(const FetchOptions& options);

} // namespace cleavora::cli
