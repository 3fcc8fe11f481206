#include "Commands.h"

#include "RenzReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace cleavora::cli {

namespace {

using Bytes = std::vector<std::uint8_t>;

std::optional<Bytes> readFile(const std::string& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        std::cerr << "Failed to read " << file << ": "
                  << (error ? error.message() : "not a regular file") << '\n';
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "Failed to read " << file << ": cannot open it\n";
        return std::nullopt;
    }
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

void printText(const std::vector<RenzEntry>& entries) {
    for (const RenzEntry& entry : entries) {
        std::cout << "offset " << entry.offset << "  name " << quoted(entry.name) << "  cut code "
                  << int{entry.keys[1]} << " (cut " << cutPosition(entry) << ")  overhang code "
                  << int{entry.keys[3]} << " (overhang " << overhang(entry) << ")  site "
                  << quoted(entry.site) << "  search codes " << codeList(entry.searchCodes)
                  << "  comment " << quoted(entry.comment) << '\n';
    }
    std::cout << entries.size() << (entries.size() == 1 ? " entry" : " entries") << '\n';
}

void printJson(const std::vector<RenzEntry>& entries) {
    auto array = nlohmann::ordered_json::array();
    for (const RenzEntry& entry : entries) {
        array.push_back({{"offset", entry.offset},
                         {"name", entry.name},
                         {"cutCode", entry.keys[1]},
                         {"cut", cutPosition(entry)},
                         {"overhangCode", entry.keys[3]},
                         {"overhang", overhang(entry)},
                         {"keys", entry.keys},
                         {"site", entry.site},
                         {"searchCodes", entry.searchCodes},
                         {"comment", entry.comment}});
    }
    // Texts from a damaged file need not be UTF-8; they are shown with replacement characters.
    std::cout << array.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
}

} // namespace

int runInspect(const InspectOptions& options) {
    const auto bytes = readFile(options.file);
    if (!bytes)
        return 1;
    const auto result = readRenzData(*bytes);
    if (const auto* error = std::get_if<RenzReadError>(&result)) {
        std::cerr << options.file << " is not a valid RENZ file: " << error->message
                  << " (at offset " << error->offset << ")\n";
        return 1;
    }
    const auto& entries = std::get<std::vector<RenzEntry>>(result);
    if (options.json)
        printJson(entries);
    else
        printText(entries);
    return 0;
}

} // namespace cleavora::cli
