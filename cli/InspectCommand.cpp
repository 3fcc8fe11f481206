#include "Commands.h"
#include "InputFiles.h"
#include "JsonWriter.h"
#include "ReportStreams.h"
#include "ResultOutput.h"

#include "renz/RenzReader.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace cleavora::cli {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The text between quotes, with anything that would disturb a terminal line escaped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string codeList(const Bytes& codes) {
    std::string out = "[";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i != 0)
            out += ' ';
        out += std::to_string(codes[i]);
    }
    return out + "]";
}

// The cut code is the cut position minus 1.
int cutPosition(const RenzEntry& entry) {
    return hundredOffsetValue(entry.keys[1]) + 1;
}
int overhang(const RenzEntry& entry) {
    return hundredOffsetValue(entry.keys[3]);
}

std::string entryText(const RenzEntry& entry) {
    return "offset " + std::to_string(entry.offset) + "  name " + quoted(entry.name) +
           "  cut code " + std::to_string(entry.keys[1]) + " (cut " +
           std::to_string(cutPosition(entry)) + ")  overhang code " +
           std::to_string(entry.keys[3]) + " (overhang " + std::to_string(overhang(entry)) +
           ")  site " + quoted(entry.site) + "  search codes " + codeList(entry.searchCodes) +
           "  comment " + quoted(entry.comment);
}

void writeByteArray(JsonWriter& json, std::string_view name, std::span<const std::uint8_t> bytes) {
    json.key(name);
    json.beginArray();
    for (const std::uint8_t byte : bytes)
        json.value(byte);
    json.endArray();
}

void writeEntryJson(JsonWriter& json, const RenzEntry& entry) {
    // Texts from a damaged file need not be UTF-8; they are shown with replacement characters.
    json.beginObject();
    json.member("offset", entry.offset);
    json.member("name", entry.name);
    json.member("cutCode", entry.keys[1]);
    json.member("cut", cutPosition(entry));
    json.member("overhangCode", entry.keys[3]);
    json.member("overhang", overhang(entry));
    writeByteArray(json, "keys", entry.keys);
    json.member("site", entry.site);
    writeByteArray(json, "searchCodes", entry.searchCodes);
    json.member("comment", entry.comment);
    json.endObject();
}

// The file's bytes as the reader asks for them; a failed read ends the file and is kept.
class FileSource {
public:
    explicit FileSource(int descriptor) : descriptor_(descriptor) {}

    std::size_t operator()(std::span<std::uint8_t> buffer) {
        for (;;) {
            const ssize_t count = ::read(descriptor_, buffer.data(), buffer.size());
            if (count >= 0)
                return static_cast<std::size_t>(count);
            if (errno != EINTR) {
                error_ = errno;
                return 0;
            }
        }
    }
    [[nodiscard]] int error() const noexcept { return error_; }

private:
    int descriptor_;
    int error_ = 0;
};

std::string systemMessage(int error) {
    return std::generic_category().message(error);
}

// "629 enzymes in 779 entries": an enzyme of two sites has two entries, and one that cuts on both
// sides of its site stands in REBASE as two enzymes of one name.
std::string countsLine(std::size_t enzymes, std::size_t entries) {
    return std::to_string(enzymes) + (enzymes == 1 ? " enzyme in " : " enzymes in ") +
           std::to_string(entries) + (entries == 1 ? " entry" : " entries");
}

int inspect(const InspectOptions& options, int descriptor, ResultOutput& results) {
    FileSource source(descriptor);
    std::size_t count = 0;
    // The entries of one name follow each other (an enzyme's second entry its first, and REBASE
    // gives the entries of a name together), so enzymes are counted as runs of one name: the
    // memory stays that of one entry however long the file.
    std::size_t enzymes = 0;
    std::string lastName;
    JsonWriter json([&results](std::string_view text) { return results.write(text); });
    const auto print = [&](RenzEntry&& entry) {
        ++count;
        if (count == 1 || entry.name != lastName) {
            ++enzymes;
            lastName = entry.name;
        }
        if (!options.json)
            return results.writeLine(entryText(entry));
        // The array opens with its first entry: a file that is no RENZ file writes nothing.
        if (count == 1)
            json.beginArray();
        writeEntryJson(json, entry);
        return json.good();
    };
    const auto error = readRenzEntries(
        [&source](std::span<std::uint8_t> buffer) { return source(buffer); }, print);
    if (source.error() != 0) {
        printReport({.code = ReportCode::renzReadFailed,
                     .file = options.file,
                     .reason = systemMessage(source.error())},
                    results, LineRouting::byKind);
        return 1;
    }
    if (error) {
        printReport({.code = ReportCode::notRenzFile,
                     .file = options.file,
                     .reason = describe(*error),
                     .count = error->offset},
                    results, LineRouting::byKind);
        return 1;
    }
    if (!options.json)
        results.writeLine(countsLine(enzymes, count));
    else if (count == 0)
        results.write("[]\n");
    else {
        json.endArray();
        results.write("\n");
    }
    return 0;
}

} // namespace

int runInspect(const InspectOptions& options) {
    ResultOutput results;
    const int descriptor = ::open(openedPath(options.file).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        printReport({.code = ReportCode::renzReadFailed,
                     .file = options.file,
                     .reason = systemMessage(errno)},
                    results, LineRouting::byKind);
        return 1;
    }
    const int status = results.finish(inspect(options, descriptor, results));
    ::close(descriptor);
    return status;
}

} // namespace cleavora::cli
