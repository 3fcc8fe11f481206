#pragma once

// Downloading the current release into a folder: the release number from the source's VERSION,
// the file written beside its target under a temporary name and kept only when it is complete and
// is the release it claims to be. A release already there and complete is not downloaded again.

#include "Transfer.h"
#include "report/Report.h"

#include <optional>
#include <string>

namespace cleavora {

struct DownloadRequest {
    // A folder or release file URL (ReleaseSource.h).
    std::string source;
    bool commercial = false;
    // Download again what is already there and complete.
    bool force = false;
    // Where the release goes; created if missing.
    std::string folder;
    TransferLimits limits = transferLimits();
    TransferProgressHandler progress = {};
};

struct DownloadOutcome {
    // The path of the complete release in the folder, downloaded or found there.
    std::optional<std::string> path;
    bool alreadyPresent = false;
    // The failure reported, if any.
    std::optional<Report> failure;
};

// Downloads the release `request` names, reporting a release already present and any failure.
// On failure nothing is left behind, and an existing file keeps its content.
[[nodiscard]] DownloadOutcome downloadRelease(const DownloadRequest& request,
                                              const ReportSink& report);

// The folder releases go to without one given: $XDG_DATA_HOME/Cleavora/releases when that is an
// absolute path, else ~/.local/share/Cleavora/releases.
[[nodiscard]] std::string defaultReleaseFolder();

} // namespace cleavora
