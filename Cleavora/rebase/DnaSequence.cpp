/*
 * Turns a user's text into one DnaSequence or a SequenceRefusal. readDnaSequence skips leading
 * blank lines, lets the first remaining line choose the layout, and takes circularity only from a
 * GenBank or EMBL first line. It then walks the lines with nextLine, counting record headers and
 * passing each sequence line to appendBases. appendBases refuses at the first character that is
 * neither a nucleotide letter nor skipped. After all lines, a text of several records, or one with
 * no bases, is refused too.
 */
#include "rebase/DnaSequence.h"

#include "rebase/NucleotideCodes.h"
#include "text/UnicodeText.h"

#include <algorithm>
#include <optional>

namespace cleavora {

namespace {

char upper(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isSkipped(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' ||
           (c >= '0' && c <= '9');
}

// The text's lines, each without its line end, with the offset each starts at.
struct Line {
    std::string_view text;
    std::size_t offset = 0;
};

std::optional<Line> nextLine(std::string_view text, std::size_t& at) {
    if (at >= text.size())
        return std::nullopt;
    // With no line feed left, find gives npos, so the last line runs to the text's end and `at`
    // passes the end, making the next call return nothing; a trailing line feed likewise adds no
    // empty line.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    Line line{text.substr(at, end - at), at};
    at = end + 1;
    return line;
}

bool startsWith(std::string_view line, std::string_view prefix) {
    return line.substr(0, prefix.size()) == prefix;
}

bool saysCircular(std::string_view line) {
    std::string lowered(line);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lowered.find("circular") != std::string::npos;
}

// Appends the bases of `line` (at `offset` in `text`); the refusal of its first unread character.
std::optional<SequenceRefusal> appendBases(std::string& bases, std::string_view text,
                                           const Line& line) {
    for (std::size_t at = 0; at < line.text.size(); ++at) {
        const char c = upper(line.text[at]);
        // U is stored as T, so "ugc" gives "TGC".
        if (const std::uint8_t set = nucleotideSet(c); set != 0) {
            bases.push_back(c == 'U' ? 'T' : c);
        } else if (!isSkipped(c)) {
            const std::size_t offset = line.offset + at;
            const std::string_view rest = text.substr(offset);
            // The refusal holds the whole offending character, even a multi-byte one, and its
            // 1-based position in characters from the text's start: for "AC é", 'é' is at 4.
            return SequenceRefusal{std::string(rest.substr(0, characterPrefixLength(rest, 1))),
                                   characterCount(text.substr(0, offset)) + 1};
        }
    }
    return std::nullopt;
}

enum class Layout { plain, fasta, genBank, embl };

Layout layoutOf(std::string_view firstLine) {
    if (startsWith(firstLine, ">") || startsWith(firstLine, ";"))
        return Layout::fasta;
    if (startsWith(firstLine, "LOCUS "))
        return Layout::genBank;
    if (startsWith(firstLine, "ID   "))
        return Layout::embl;
    return Layout::plain;
}

} // namespace

std::variant<DnaSequence, SequenceRefusal> readDnaSequence(std::string_view text) {
    DnaSequence sequence;
    sequence.bases.reserve(text.size());
    std::size_t at = 0;
    // Blank lines before the first line that says what the text is.
    std::optional<Line> line;
    // An empty body: only the condition advances; an all-blank text leaves `line` empty and is
    // refused below.
    while ((line = nextLine(text, at)) && trim(line->text).empty()) {
    }
    if (!line)
        return SequenceRefusal{};
    const Layout layout = layoutOf(line->text);
    sequence.circular =
        (layout == Layout::genBank || layout == Layout::embl) && saysCircular(line->text);
    bool inSequence = layout == Layout::plain;
    std::size_t records = 0; // FASTA headers, LOCUS or ID lines
    // The loop starts on the layout line itself, so a FASTA header or LOCUS/ID line is counted and
    // a plain first line's bases are read.
    for (; line; line = nextLine(text, at)) {
        if (layout == Layout::fasta &&
            (startsWith(line->text, ">") || startsWith(line->text, ";"))) {
            records += startsWith(line->text, ">") ? 1 : 0;
            continue;
        }
        if (layout == Layout::genBank || layout == Layout::embl) {
            if (startsWith(line->text, layout == Layout::genBank ? "LOCUS " : "ID   "))
                ++records;
            if (startsWith(line->text, "//")) {
                inSequence = false;
                continue;
            }
            if (!inSequence) {
                // The ORIGIN or SQ line itself is skipped; reading starts on the line after it,
                // and a "//" line ends it again.
                inSequence = startsWith(line->text, layout == Layout::genBank ? "ORIGIN" : "SQ ");
                continue;
            }
        }
        if (auto refusal = appendBases(sequence.bases, text, *line))
            return *std::move(refusal);
    }
    // Checked only after every line, so a bad character anywhere refuses first; two ">" headers
    // refuse with count 2 even when all bases are valid.
    if (records > 1)
        return SequenceRefusal{{}, 0, records};
    if (sequence.bases.empty())
        return SequenceRefusal{};
    return sequence;
}

} // namespace cleavora
