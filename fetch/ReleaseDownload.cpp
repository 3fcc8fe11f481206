/*
 * Downloads a REBASE release into a folder. findTarget works out the release's URL, file name and
 * number, either from a URL that names a release file or by reading the VERSION file beside the
 * releases. A copy already present and complete is kept unless forced. Otherwise the bytes are
 * streamed into a temporary file in the same folder, checked by importing them as a REBASE file,
 * and committed under the release's name only after every check passes. Failures end in the
 * outcome's failure field.
 */
#include "ReleaseDownload.h"

#include "ReleaseSource.h"

#include "REBaseViewModel.h"
#include "platform/FileDescriptor.h"
#include "platform/TemporaryFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace cleavora {

namespace {

// VERSION is a line; anything longer is not the file meant.
constexpr std::uint64_t versionFileLimit = 4096;

// The release's name and where it is fetched from.
struct Target {
    // The full URL of the release file.
    std::string url;
    std::string fileName;
    // The release number, compared with the number the downloaded file itself declares.
    std::string number;
};

// Maps how a transfer ended to a report. For tooLarge the count is left 0 so that the caller fills
// in the limit it used. Every ending not named here, cutShort and notKept among them, becomes
// downloadFailed with the server's answer as reason.
Report transferFailure(const std::string& url, const TransferResult& result) {
    switch (result.ending) {
    case TransferResult::Ending::tooLarge:
        return {.code = ReportCode::downloadTooLarge, .file = url, .count = 0};
    case TransferResult::Ending::stalled:
        return {.code = ReportCode::downloadStalled, .file = url};
    case TransferResult::Ending::cancelled:
        return {.code = ReportCode::downloadCancelled, .file = url};
    default:
        return {.code = ReportCode::downloadFailed, .file = url, .reason = result.answer};
    }
}

// The release number and file the source names, or the failure reported.
std::variant<Target, Report> findTarget(const DownloadRequest& request, const ReportSink& report) {
    const std::optional<ReleaseSource> source = releaseSource(request.source);
    if (!source)
        return Report{.code = ReportCode::downloadFailed,
                      .file = request.source,
                      .reason = "unsupported URL scheme"};
    if (source->fileName) {
        const std::string& name = *source->fileName;
        // A URL naming a release file: the number is the name's last three characters, e.g.
        // bairoch.303 gives 303.
        return Target{source->url, name, name.substr(name.size() - 3)};
    }
    const std::string versionUrl = source->url + "VERSION";
    std::string version;
    TransferLimits limits = request.limits;
    // VERSION is read with the caller's limits but never more than 4096 bytes, so a large file at
    // that URL ends as tooLarge rather than being read whole.
    limits.maxBytes = std::min(limits.maxBytes, versionFileLimit);
    const TransferResult result = transfer(versionUrl, limits, [&version](std::string_view bytes) {
        version.append(bytes);
        return true;
    });
    if (result.ending != TransferResult::Ending::completed) {
        Report failure = transferFailure(versionUrl, result);
        if (failure.code == ReportCode::downloadTooLarge)
            failure.count = limits.maxBytes;
        report(failure);
        return failure;
    }
    const std::optional<std::string> number = releaseNumberIn(version);
    if (!number) {
        Report failure{.code = ReportCode::downloadNoReleaseNumber, .file = versionUrl};
        report(failure);
        return failure;
    }
    // The file name follows from the number and whether only the commercial enzymes were asked
    // for.
    const std::string name = releaseFileName(*number, request.commercial);
    return Target{source->url + name, name, *number};
}

// Why the file open as `descriptor` is not the complete release `target`; std::nullopt when it is.
std::optional<Report> checkRelease(int descriptor, const Target& target,
                                   const std::string& answer) {
    // The file is checked by importing it with a full view model whose own reports are thrown
    // away; only the outcome and the release facts count.
    REBaseViewModel model(ViewModelServices{std::make_shared<LocalFileServices>(),
                                            [](const Report&) {}, nullptr, false});
    const ImportOutcome imported =
        model.readREBaseFile(Location("/proc/self/fd/" + std::to_string(descriptor)));
    const ReleaseFacts& facts = model.release();
    // The checks go from coarse to fine: no entries at all means not a release, then a different
    // number or file name means the wrong release, and an unclosed last entry means the file was
    // cut.
    if (!imported.succeeded || !imported.foundEntries || facts.entries == 0)
        return Report{.code = ReportCode::downloadNotRelease, .file = target.url, .reason = answer};
    if (facts.number != target.number || facts.fileName != target.fileName)
        return Report{.code = ReportCode::downloadWrongRelease,
                      .file = target.url,
                      .wantedFile = target.fileName,
                      .names = {facts.number, facts.fileName}};
    if (!facts.lastEntryClosed)
        return Report{.code = ReportCode::downloadUnfinished, .file = target.url, .reason = answer};
    return std::nullopt;
}

// Whether `path` is a regular file that is the complete release `target`, opened without
// blocking and without following a link.
bool isCompleteRelease(const std::string& path, const Target& target) {
    // O_NOFOLLOW refuses a link at the path, and O_NONBLOCK keeps a FIFO from blocking the open;
    // fstat then rejects anything but a regular file.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // No server answer exists for a file already on disk, so an empty one is passed, and only
    // whether a problem was found matters.
    return !checkRelease(file.get(), target, {});
}

// Retries writes interrupted by EINTR and continues after partial writes; a write of zero bytes or
// any other error gives false, leaving that write's errno.
bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

// XDG_DATA_HOME counts only when it is an absolute path; otherwise HOME/.local/share is used, and
// the current folder without HOME. With HOME=/home/u and no XDG_DATA_HOME this gives
// /home/u/.local/share/Cleavora/releases.
std::string defaultReleaseFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path folder;
    if (data != nullptr && std::filesystem::path(data).is_absolute())
        folder = data;
    else if (const char* home = std::getenv("HOME"); home != nullptr)
        folder = std::filesystem::path(home) / ".local" / "share";
    else
        folder = ".";
    return (folder / "Cleavora" / "releases").string();
}

DownloadOutcome downloadRelease(const DownloadRequest& request, const ReportSink& report) {
    DownloadOutcome outcome;
    // Passes the failure to the sink, then stores it, and returns the outcome to end
    // downloadRelease in one step.
    const auto fail = [&](Report failure) {
        report(failure);
        outcome.failure = std::move(failure);
        return outcome;
    };
    // The tests set this, so that none of them reaches REBASE's own server.
    if (request.source == defaultReleaseSource &&
        std::getenv("CLEAVORA_FETCH_FORBID_DEFAULT_SOURCE") != nullptr)
        return fail({.code = ReportCode::downloadFailed,
                     .file = request.source,
                     .reason = "CLEAVORA_FETCH_FORBID_DEFAULT_SOURCE is set"});
    const std::string folder = request.folder.empty() ? defaultReleaseFolder() : request.folder;
    std::error_code error;
    // The folder is made before the release is looked up, so a folder that cannot be created fails
    // before any transfer.
    std::filesystem::create_directories(folder, error);
    if (error)
        return fail(
            {.code = ReportCode::downloadSaveFailed, .file = folder, .reason = error.message()});

    auto found = findTarget(request, report);
    if (auto* failure = std::get_if<Report>(&found)) {
        // Not passed to the sink again: findTarget reports the failures of VERSION itself.
        outcome.failure = std::move(*failure);
        return outcome;
    }
    const Target& target = std::get<Target>(found);
    const std::string path = (std::filesystem::path(folder) / target.fileName).string();
    // --force skips this check, and the release is downloaded anew even when a complete copy is
    // present.
    if (!request.force && isCompleteRelease(path, target)) {
        report({.code = ReportCode::releasePresent, .file = path});
        outcome.path = path;
        outcome.alreadyPresent = true;
        return outcome;
    }

    // Created in the destination folder; the release's own path is touched only by commit, after
    // every check has passed.
    TemporaryFile temporary(folder);
    if (!temporary.valid())
        return fail({.code = ReportCode::downloadSaveFailed,
                     .file = path,
                     .reason = std::strerror(temporary.error())});
    const TransferResult result = transfer(
        target.url, request.limits,
        [&temporary](std::string_view bytes) { return writeAll(temporary.descriptor(), bytes); },
        request.progress);
    // notKept means the write callback refused bytes; it is reported with the errno left by the
    // failed write.
    if (result.ending == TransferResult::Ending::notKept)
        return fail(
            {.code = ReportCode::downloadSaveFailed, .file = path, .reason = std::strerror(errno)});
    if (result.ending != TransferResult::Ending::completed) {
        Report failure = transferFailure(target.url, result);
        if (failure.code == ReportCode::downloadTooLarge)
            failure.count = request.limits.maxBytes;
        if (failure.code == ReportCode::downloadStalled)
            failure.count = static_cast<std::size_t>(request.limits.stallSeconds);
        // A transfer cut short replaces the generic report with one giving the bytes received so
        // far.
        if (result.ending == TransferResult::Ending::cutShort)
            failure = {.code = ReportCode::downloadCutShort,
                       .file = target.url,
                       .reason = result.answer,
                       .count = result.received};
        return fail(std::move(failure));
    }
    // A transfer that completed but received a different number of bytes than announced also
    // counts as cut short, e.g. 1000 received of 1200 announced.
    if (result.announced && result.received != *result.announced)
        return fail({.code = ReportCode::downloadCutShort,
                     .file = target.url,
                     .reason = result.answer,
                     .count = result.received});
    // Checked on the temporary descriptor before commit, so a wrong or unfinished release never
    // takes the release's name.
    if (auto problem = checkRelease(temporary.descriptor(), target, result.answer))
        return fail(std::move(*problem));
    if (!temporary.commit(path))
        return fail({.code = ReportCode::downloadSaveFailed,
                     .file = path,
                     .reason = std::strerror(temporary.error())});
    outcome.path = path;
    return outcome;
}

} // namespace cleavora
