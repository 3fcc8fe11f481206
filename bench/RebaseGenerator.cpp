/*
 * Generates REBASE text from one seeded splitmix64 stream, so every random draw happens in a fixed
 * order and the same options give the same bytes. generateRebase draws the vocabulary, then an
 * isoschizomer group for every entry, then writes the header and the entries in serial order
 * through a buffered Writer that hands pieces to the sink. Entries of one group share a Group
 * whose prototype name and site are set by the first entry written for it. Adding, removing or
 * reordering any draw changes all later output for a given seed.
 */
#include "RebaseGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cleavora::bench {
namespace {

// splitmix64: tiny, fast and the same on every platform, unlike the standard distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        // The state only steps by the constant; the returned value is that sum scrambled by two
        // xor-shift-multiply rounds and a final xor-shift.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // n must be above zero; the result lies in [0, n).
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    // Inclusive at both ends, and needs high >= low: between(1, 3) uses below(3) and gives 1, 2 or
    // 3.
    int between(int low, int high) {
        return low + static_cast<int>(below(static_cast<std::size_t>(high - low + 1)));
    }
    // Keeps the top 53 bits and scales them by 2^-53, so the result lies in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Because unit() is below 1, chance(1) is always true and chance(0) is never true.
    bool chance(double p) { return unit() < p; }

private:
    std::uint64_t state_;
};

// A table row that pick() returns with probability weight divided by the sum of the table's
// weights.
template <typename T> struct Weighted {
    unsigned weight;
    T value;
};

// Rolls a number below the total weight and walks the rows, subtracting each weight until the roll
// falls inside one: with weights 35, 55, 5, 5 a roll of 92 passes 35 and 55, leaving 2, and lands
// on the third row. The total must be above zero; when it is, the loop always returns and the line
// after it is not reached.
template <typename T> const T& pick(Random& random, std::span<const Weighted<T>> table) {
    unsigned total = 0;
    for (const auto& row : table)
        total += row.weight;
    auto roll = static_cast<unsigned>(random.below(total));
    for (const auto& row : table) {
        if (roll < row.weight)
            return row.value;
        roll -= row.weight;
    }
    return table.back().value;
}

// Shape of the RS line: one site group or the site plus its reverse complement, and which cuts are
// printed as numbers rather than '?'. Unknown prints '?' for both site and cut.
enum class Sites {
    OneUnknownCut,
    OneKnownCut,
    TwoUnknownCuts,
    TwoKnownCuts,
    TwoMixedCuts,
    Unknown
};

// One row of the entry mix: the ET type, whether the CR line lists suppliers, and the RS shape.
struct EntryKind {
    std::string_view type;
    bool sold;
    Sites sites;
};

// Counts of (type, sold or not, shape of the RS line) in a recent release.
constexpr std::array<Weighted<EntryKind>, 41> entryKinds{{
    {4796, {"M2", false, Sites::OneUnknownCut}}, {4677, {"M1", false, Sites::OneUnknownCut}},
    {2056, {"R2", false, Sites::OneUnknownCut}}, {942, {"M3", false, Sites::OneUnknownCut}},
    {884, {"M", false, Sites::OneUnknownCut}},   {825, {"RM2", false, Sites::TwoUnknownCuts}},
    {734, {"R2", false, Sites::OneKnownCut}},    {489, {"R2", true, Sites::OneKnownCut}},
    {213, {"R2", false, Sites::Unknown}},        {158, {"R2", false, Sites::TwoUnknownCuts}},
    {121, {"M2", false, Sites::Unknown}},        {107, {"R2", true, Sites::TwoKnownCuts}},
    {96, {"R2", false, Sites::TwoKnownCuts}},    {82, {"R1", false, Sites::TwoUnknownCuts}},
    {75, {"IE", false, Sites::TwoKnownCuts}},    {68, {"M1", false, Sites::Unknown}},
    {57, {"M", false, Sites::Unknown}},          {53, {"RM2", false, Sites::TwoKnownCuts}},
    {36, {"R2*", false, Sites::OneUnknownCut}},  {24, {"R1", false, Sites::Unknown}},
    {23, {"R2*", false, Sites::TwoKnownCuts}},   {22, {"RM2", true, Sites::TwoKnownCuts}},
    {20, {"RM2", false, Sites::OneUnknownCut}},  {16, {"M3", false, Sites::Unknown}},
    {15, {"RM2", false, Sites::Unknown}},        {13, {"R3", false, Sites::TwoUnknownCuts}},
    {13, {"M2", true, Sites::OneUnknownCut}},    {12, {"R2*", true, Sites::OneKnownCut}},
    {9, {"IE", false, Sites::TwoUnknownCuts}},   {9, {"IE", false, Sites::Unknown}},
    {8, {"IE", false, Sites::TwoMixedCuts}},     {8, {"R2*", false, Sites::Unknown}},
    {7, {"R2*", false, Sites::OneKnownCut}},     {5, {"R3", false, Sites::Unknown}},
    {5, {"IE", true, Sites::TwoKnownCuts}},      {4, {"RM1", false, Sites::TwoUnknownCuts}},
    {4, {"R2*", true, Sites::TwoKnownCuts}},     {3, {"R3", false, Sites::TwoKnownCuts}},
    {3, {"R2*", false, Sites::TwoUnknownCuts}},  {3, {"M", true, Sites::OneUnknownCut}},
    {1, {"R3", true, Sites::TwoKnownCuts}},
}};

// Printed in the header as code=name (date); popularity weights how often a sold entry draws this
// code.
struct Supplier {
    char code;
    std::string_view name;
    std::string_view date;
    unsigned popularity;
};

constexpr std::array<Supplier, 15> suppliers{{
    {'B', "Borealis Biotech Inc.", "10/22", 20},
    {'C', "Castellan Enzymes", "1/22", 5},
    {'E', "Eastbridge Life Sciences", "8/20", 3},
    {'I', "Ilmen Molecular Ltd.", "12/21", 12},
    {'J', "Jomon Reagents Co., Ltd.", "10/22", 5},
    {'K', "Kestrel Bio Inc.", "3/22", 6},
    {'M', "Meridian Applied Science", "9/21", 3},
    {'N', "Northfield Biolabs", "12/22", 25},
    {'O', "Orvale Biochemicals", "8/14", 2},
    {'Q', "Quillon Molecular Resources - QMR", "10/22", 3},
    {'R', "Redwater Corporation", "11/20", 4},
    {'S', "Silverleaf Chemical Corporation", "5/21", 3},
    {'V', "Vantage Molecular Technologies", "1/18", 10},
    {'X', "Xylem Enzyme Works Ltd.", "10/22", 4},
    {'Y', "Yarrow BioScience Co.", "1/18", 2},
}};

// Drawn uniformly for each RL line that is not an unpublished observation.
constexpr std::array<std::string_view, 12> journals{
    "Nucleic Acids Res.",
    "J. Bacteriol.",
    "Gene",
    "J. Biol. Chem.",
    "Mol. Microbiol.",
    "FEMS Microbiol. Lett.",
    "J. Mol. Biol.",
    "Appl. Environ. Microbiol.",
    "Biochemistry",
    "Proc. Natl. Acad. Sci. U. S. A.",
    "Genome Announc.",
    "Microbiology",
};

constexpr std::string_view bases = "ACGT";
// randomBases draws from ambiguous with the chance it is given and otherwise from bases.
constexpr std::string_view ambiguous = "RYKMSW";

// IUPAC complement; S, W, N and any other letter are returned unchanged.
char complement(char base) {
    switch (base) {
    case 'A':
        return 'T';
    case 'T':
        return 'A';
    case 'C':
        return 'G';
    case 'G':
        return 'C';
    case 'R':
        return 'Y';
    case 'Y':
        return 'R';
    case 'K':
        return 'M';
    case 'M':
        return 'K';
    default:
        return base;
    }
}

// Reverses, then complements each base: "GGTCTC" reversed is "CTCTGG", which complements to
// "GAGACC".
std::string reverseComplementOf(std::string_view site) {
    std::string result(site.rbegin(), site.rend());
    std::transform(result.begin(), result.end(), result.begin(), complement);
    return result;
}

// Each position is ambiguous on its own with the given chance; with 0.0 only A, C, G and T appear.
std::string randomBases(Random& random, int length, double ambiguity) {
    std::string text;
    for (int i = 0; i < length; ++i)
        text += random.chance(ambiguity) ? ambiguous[random.below(ambiguous.size())]
                                         : bases[random.below(bases.size())];
    return text;
}

// The recognition site and cuts that an isoschizomer group shares.
struct Site {
    std::string text;
    // Cut after the site and cut after its reverse complement, as printed in RS lines; only some
    // Sites shapes print them.
    int cut1 = 0;
    int cut2 = 0;
};

// Half lengths 2, 3 and 4 (weights 35, 55 and 5) give a site equal to its own reverse complement,
// e.g. arm "GAA" gives "GAATTC". Half 0 (weight 5) gives two plain bases, 1 to 3 Ns and the
// reverse complement of those two bases. Both cuts are the same position.
Site palindromicSite(Random& random) {
    static constexpr std::array<Weighted<int>, 4> halves{{{35, 2}, {55, 3}, {5, 4}, {5, 0}}};
    int half = pick<int>(random, halves);
    Site site;
    if (half == 0) {
        std::string arm = randomBases(random, 2, 0.0);
        site.text = arm + std::string(static_cast<std::size_t>(random.between(1, 3)), 'N') +
                    reverseComplementOf(arm);
    } else {
        std::string arm = randomBases(random, half, 0.08);
        site.text = arm + reverseComplementOf(arm);
    }
    // between(0, size) includes the site's end, so a 6-base site can cut at any position from 0 to
    // 6.
    site.cut1 = random.between(0, static_cast<int>(site.text.size()));
    site.cut2 = site.cut1;
    return site;
}

// A 5 to 7 base site cut 1 to 14 bases past its end; cut2 comes out negative: length 6 and cut1 =
// 6 + 8 = 14 give cut2 = 6 - 14 - (0 to 4), from -8 down to -12.
Site asymmetricSite(Random& random) {
    Site site;
    site.text = randomBases(random, random.between(5, 7), 0.03);
    int length = static_cast<int>(site.text.size());
    site.cut1 = length + random.between(1, 14);
    site.cut2 = length - site.cut1 - random.between(0, 4);
    return site;
}

// Two specified parts of 3-4 and 3-5 bases around 5 to 8 Ns; both cuts are negative, each drawn on
// its own from -12 to -7.
Site bipartiteSite(Random& random) {
    Site site;
    site.text = randomBases(random, random.between(3, 4), 0.05) +
                std::string(static_cast<std::size_t>(random.between(5, 8)), 'N') +
                randomBases(random, random.between(3, 5), 0.05);
    site.cut1 = -random.between(7, 12);
    site.cut2 = -random.between(7, 12);
    return site;
}

// An 18 to 30 base site with no ambiguous bases, cut near its middle: length 24 with offset +1
// gives cut1 = 12 + 1 = 13 and cut2 = 24 - 13 - 4 = 7.
Site homingSite(Random& random) {
    Site site;
    site.text = randomBases(random, random.between(18, 30), 0.0);
    int length = static_cast<int>(site.text.size());
    site.cut1 = length / 2 + random.between(-3, 3);
    site.cut2 = length - site.cut1 - 4;
    return site;
}

// IE gets a homing site, R1, M1 and RM1 a bipartite one, and R3 and M3 an asymmetric one. Every
// other type draws palindromic, asymmetric or bipartite with chances of 75, 20 and 5 percent.
Site siteForPrototype(Random& random, std::string_view type) {
    if (type == "IE")
        return homingSite(random);
    if (type == "R1" || type == "M1" || type == "RM1")
        return bipartiteSite(random);
    if (type == "R3" || type == "M3")
        return asymmetricSite(random);
    double roll = random.unit();
    if (roll < 0.75)
        return palindromicSite(random);
    if (roll < 0.95)
        return asymmetricSite(random);
    return bipartiteSite(random);
}

// Shared by every entry that groupOfEachEntry gives the same index; EntryWriter::write fills it
// when it writes the first of them.
struct Group {
    std::string prototype; // empty until its first entry names it
    Site site;
};

// Isoschizomer group sizes follow a power law with exponent 2.1 up to 1500 members, close to the
// real releases: most prototypes stand alone and a few are shared by over a thousand entries.
std::vector<std::uint32_t> groupOfEachEntry(Random& random, std::size_t entries,
                                            std::size_t& groupCount) {
    // cumulative[s - 1] holds the sum of k^-2.1 for k from 1 to s, so a uniform roll below the
    // total picks size s with weight s^-2.1. Size 1 outweighs all larger sizes together.
    constexpr int largestGroup = 1500;
    std::vector<double> cumulative(largestGroup);
    double total = 0;
    for (int size = 1; size <= largestGroup; ++size)
        cumulative[static_cast<std::size_t>(size - 1)] = total += std::pow(size, -2.1);

    std::vector<std::uint32_t> groups;
    groups.reserve(entries);
    groupCount = 0;
    while (groups.size() < entries) {
        // upper_bound finds the first prefix sum above the roll: a roll below cumulative[0] = 1
        // gives size 1, and a roll in [1, 1 + 2^-2.1) gives size 2.
        double roll = random.unit() * total;
        auto size = static_cast<std::size_t>(
            std::upper_bound(cumulative.begin(), cumulative.end(), roll) - cumulative.begin() + 1);
        // The last group is cut short so that the sizes add up to exactly entries; with zero
        // entries the loop never runs and groupCount stays 0.
        size = std::min(size, entries - groups.size());
        // A group's members are appended together under one new index, so groupCount ends as the
        // number of groups and every index is below it.
        groups.insert(groups.end(), size, static_cast<std::uint32_t>(groupCount++));
    }
    // Fisher-Yates shuffle, which spreads a group's members over the file instead of giving them
    // consecutive serials.
    for (std::size_t i = groups.size(); i > 1; --i)
        std::swap(groups[i - 1], groups[random.below(i)]);
    return groups;
}

// One to three consonant-vowel syllables plus one ending, e.g. "ba" and "ci" with "monas" give
// "bacimonas".
std::string latinWord(Random& random, std::span<const std::string_view> endings) {
    static constexpr std::string_view consonants = "bcdfghlmnprstvz";
    static constexpr std::string_view vowels = "aeiou";
    std::string word;
    int syllables = random.between(1, 3);
    for (int i = 0; i < syllables; ++i) {
        word += consonants[random.below(consonants.size())];
        word += vowels[random.below(vowels.size())];
    }
    word += endings[random.below(endings.size())];
    return word;
}

struct Vocabulary {
    std::vector<std::string> genera;
    std::vector<std::string> species;
    std::vector<std::string> surnames;
};

// Draws 400 genera, then 900 species, then 600 surnames; keeping this order keeps every later draw
// the same for a seed.
Vocabulary makeVocabulary(Random& random) {
    static constexpr std::array<std::string_view, 8> genusEndings{
        "bacter", "coccus", "monas", "bacillus", "ella", "ia", "ium", "spira"};
    static constexpr std::array<std::string_view, 7> speciesEndings{"is",    "us", "um",  "ae",
                                                                    "ensis", "ii", "icus"};
    static constexpr std::array<std::string_view, 7> surnameEndings{"ov",  "er",   "son", "ski",
                                                                    "ini", "mann", "ez"};
    Vocabulary vocabulary;
    for (int i = 0; i < 400; ++i) {
        std::string genus = latinWord(random, genusEndings);
        // latinWord always starts with a lower-case consonant, so shifting by 'A' - 'a'
        // capitalises it.
        genus[0] = static_cast<char>(genus[0] - 'a' + 'A');
        vocabulary.genera.push_back(genus);
    }
    for (int i = 0; i < 900; ++i)
        vocabulary.species.push_back(latinWord(random, speciesEndings));
    for (int i = 0; i < 600; ++i) {
        std::string surname = latinWord(random, surnameEndings);
        surname[0] = static_cast<char>(surname[0] - 'a' + 'A');
        vocabulary.surnames.push_back(surname);
    }
    return vocabulary;
}

// Buffers the text and hands it on in large pieces.
class Writer {
public:
    // The extra 4096 bytes leave room for the line that crosses flushSize, since flushing happens
    // only after a whole line has been appended.
    Writer(const TextSink& sink, bool crlf) : sink_(sink), lineEnd_(crlf ? "\r\n" : "\n") {
        buffer_.reserve(flushSize + 4096);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    // Hands on whatever is left, so the last piece reaches the sink when generateRebase returns.
    ~Writer() { flush(); }

    // line("ID", "X") writes "ID   X" followed by the line end.
    void line(std::string_view tag, std::string_view contents) {
        buffer_ += tag;
        buffer_ += "   ";
        buffer_ += contents;
        endLine();
    }
    void bareLine(std::string_view text) {
        buffer_ += text;
        endLine();
    }
    void blankLine() { endLine(); }

private:
    // Once the buffer reaches this size at a line end it is passed to the sink, so each piece ends
    // at a line end.
    static constexpr std::size_t flushSize = 1 << 20;

    void endLine() {
        buffer_ += lineEnd_;
        if (buffer_.size() >= flushSize)
            flush();
    }
    void flush() {
        // An empty buffer is not passed on, so the sink gets no empty piece from a flush.
        if (!buffer_.empty())
            sink_(buffer_);
        buffer_.clear();
    }

    // Held by reference: the TextSink must outlive the Writer, as it does in generateRebase.
    const TextSink& sink_;
    std::string_view lineEnd_;
    std::string buffer_;
};

// The version line is padded with blanks to 61 characters before "bairoch." and the release: with
// release "901", "REBASE version 901" is 18 characters, so 43 blanks follow. A release longer than
// 46 characters is cut short by resize.
void writeHeader(Writer& out, const GeneratorOptions& options) {
    const std::string rule = "=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=";
    std::string versionLine = "REBASE version " + options.release;
    versionLine.resize(61, ' ');
    versionLine += "bairoch." + options.release;

    out.line("CC", "");
    out.line("CC", versionLine);
    out.line("CC", "");
    out.line("CC", rule);
    out.line("CC", "Synthetic REBASE database in the EMBL layout, for benchmarks only");
    out.line("CC", "generate_rebase --entries " + std::to_string(options.entries) + " --seed " +
                       std::to_string(options.seed));
    out.line("CC", rule);
    out.line("CC", "");
    out.line("CC", "REBASE codes for commercial sources of enzymes");
    out.line("CC", "");
    for (const auto& supplier : suppliers)
        out.line("CC", std::string(1, supplier.code) + "=" + std::string(supplier.name) + " (" +
                           std::string(supplier.date) + ")");
    out.line("CC", "");
    out.line("CC", "");
}

class EntryWriter {
public:
    EntryWriter(Writer& out, Random& random, const Vocabulary& vocabulary)
        : out_(out), random_(random), vocabulary_(vocabulary) {}

    // Draws the kind, the group's site if the group is new, genus, species, strain and name, in
    // that order. The first entry written for a group becomes its prototype, so its PT line names
    // itself.
    void write(std::size_t serial, Group& group) {
        const EntryKind& kind = pick<EntryKind>(random_, entryKinds);
        // Only the group's first entry draws a site, so later members of other types still show
        // the prototype's site.
        if (group.prototype.empty())
            group.site = siteForPrototype(random_, kind.type);

        const std::string& genus = vocabulary_.genera[random_.below(vocabulary_.genera.size())];
        const std::string& species = vocabulary_.species[random_.below(vocabulary_.species.size())];
        std::string strain = random_.chance(0.6) ? strainName() : std::string();
        std::string name = enzymeName(kind.type, genus, species, serial);
        if (group.prototype.empty())
            group.prototype = name;

        out_.blankLine();
        out_.line("ID", name);
        out_.line("ET", kind.type);
        out_.line("AC", accession(serial));
        out_.line("OS", genus + " " + species + (strain.empty() ? "" : " " + strain));
        out_.line("PT", group.prototype);
        out_.line("RS", sitesLine(kind.sites, group.site));
        // Every type starting with M gets an MS line, and RM types get one 97 percent of the time.
        if (kind.type.starts_with('M') || (kind.type.starts_with("RM") && random_.chance(0.97)))
            out_.line("MS", methylationLine());
        // An unsold entry has only "." on its CR line.
        out_.line("CR", kind.sold ? supplierText() : std::string("."));
        writeReferences();
        out_.bareLine("//");
    }

private:
    // 0 to 4 capital letters, a number from 1 to 99999 and, one time in ten, "-" and a number up
    // to 999, e.g. "KX417-12".
    std::string strainName() {
        std::string strain;
        int letters = random_.between(0, 4);
        for (int i = 0; i < letters; ++i)
            strain += static_cast<char>('A' + random_.below(26));
        strain += std::to_string(random_.between(1, 99999));
        if (random_.chance(0.1))
            strain += "-" + std::to_string(random_.between(1, 999));
        return strain;
    }

    // "M." for types starting with M and "I-" for IE, then the genus initial, the first two
    // letters of the species, the serial and a numeral: genus "Bacimonas", species "tuis", serial
    // 42 and numeral "II" give "Btu42II".
    std::string enzymeName(std::string_view type, const std::string& genus,
                           const std::string& species, std::size_t serial) {
        static constexpr std::array<Weighted<std::string_view>, 4> numerals{
            {{70, "I"}, {20, "II"}, {8, "III"}, {2, "IV"}}};
        std::string name;
        if (type.starts_with('M'))
            name = "M.";
        else if (type == "IE")
            name = "I-";
        name += genus[0];
        name += species.substr(0, 2);
        name += std::to_string(serial);
        name += pick<std::string_view>(random_, numerals);
        return name;
    }

    // Pads the serial to at least five digits: 42 gives "RB00042;" and 123456 gives "RB123456;".
    static std::string accession(std::size_t serial) {
        std::string number = std::to_string(serial);
        if (number.size() < 5)
            number.insert(0, 5 - number.size(), '0');
        return "RB" + number + ";";
    }

    // Site "GAATTC" with cut "1" gives "GAATTC, 1;".
    static std::string siteGroup(std::string_view site, const std::string& cut) {
        return std::string(site) + ", " + cut + ";";
    }

    // The second group is the reverse complement with cut2: TwoKnownCuts for site GGTCTC with cuts
    // 7 and -3 gives "GGTCTC, 7; GAGACC, -3;".
    static std::string sitesLine(Sites sites, const Site& site) {
        const std::string unknown = "?";
        std::string second = reverseComplementOf(site.text);
        switch (sites) {
        case Sites::OneUnknownCut:
            return siteGroup(site.text, unknown);
        case Sites::OneKnownCut:
            return siteGroup(site.text, std::to_string(site.cut1));
        case Sites::TwoUnknownCuts:
            return siteGroup(site.text, unknown) + " " + siteGroup(second, unknown);
        case Sites::TwoKnownCuts:
            return siteGroup(site.text, std::to_string(site.cut1)) + " " +
                   siteGroup(second, std::to_string(site.cut2));
        case Sites::TwoMixedCuts:
            return siteGroup(site.text, unknown) + " " +
                   siteGroup(second, std::to_string(site.cut2));
        case Sites::Unknown:
            break;
        }
        // Reached only by Unknown, which prints "?, ?;".
        return siteGroup(unknown, unknown);
    }

    // One mark and, 45 percent of the time, a second after ",-"; a mark is a position from 1 to 6
    // (or "?" one time in twenty) and a base, e.g. "2(m6A),-3(m5C);".
    std::string methylationLine() {
        static constexpr std::array<Weighted<std::string_view>, 4> bases{
            {{80, "m6A"}, {9, "m5C"}, {8, "Nm4C"}, {3, "?"}}};
        auto mark = [&] {
            std::string position =
                random_.chance(0.05) ? std::string("?") : std::to_string(random_.between(1, 6));
            return position + "(" + std::string(pick<std::string_view>(random_, bases)) + ")";
        };
        std::string line = mark();
        if (random_.chance(0.45))
            line += ",-" + mark();
        return line + ";";
    }

    // Draws codes by popularity until count different ones are held, redrawing repeats; count is
    // at most 15, the number of suppliers, and every popularity is above zero, so the loop can
    // finish. Sorting gives the codes in alphabetical order, e.g. "BIN.".
    std::string supplierText() {
        static constexpr std::array<Weighted<int>, 6> counts{
            {{70, 1}, {16, 2}, {7, 3}, {4, 4}, {2, 6}, {1, 15}}};
        int count = pick<int>(random_, counts);
        std::string codes;
        unsigned totalPopularity = 0;
        for (const auto& supplier : suppliers)
            totalPopularity += supplier.popularity;
        while (static_cast<int>(codes.size()) < count) {
            auto roll = static_cast<unsigned>(random_.below(totalPopularity));
            for (const auto& supplier : suppliers) {
                if (roll < supplier.popularity) {
                    if (codes.find(supplier.code) == std::string::npos)
                        codes += supplier.code;
                    break;
                }
                roll -= supplier.popularity;
            }
        }
        std::sort(codes.begin(), codes.end());
        return codes + ".";
    }

    // One to ten references by weight; each writes RN "[n]", its authors, then RL, which reads
    // "Unpublished observations." 63 percent of the time and is otherwise a citation.
    void writeReferences() {
        static constexpr std::array<Weighted<int>, 8> counts{
            {{800, 1}, {125, 2}, {36, 3}, {17, 4}, {9, 5}, {6, 6}, {4, 8}, {3, 10}}};
        int references = pick<int>(random_, counts);
        for (int i = 1; i <= references; ++i) {
            std::string number = std::to_string(i);
            out_.line("RN", std::string("[").append(number).append("]"));
            writeAuthors();
            out_.line("RL",
                      random_.chance(0.63) ? std::string("Unpublished observations.") : citation());
        }
    }

    // Author lists wrap near 70 characters; a wrapped line keeps its ", " and trailing blank.
    void writeAuthors() {
        // An author who would take the line past 68 characters starts a new one, so a finished
        // line with its ", " stays within 70; the first author always fits, and the last line ends
        // in ";".
        int authors = random_.between(1, 8);
        std::string line;
        for (int i = 0; i < authors; ++i) {
            std::string author = vocabulary_.surnames[random_.below(vocabulary_.surnames.size())] +
                                 " " + static_cast<char>('A' + random_.below(26)) + ".";
            if (random_.chance(0.4))
                author += std::string(1, static_cast<char>('A' + random_.below(26))) + ".";
            if (!line.empty() && line.size() + author.size() > 68) {
                out_.line("RA", line + ", ");
                line.clear();
            } else if (!line.empty()) {
                line += ", ";
            }
            line += author;
        }
        out_.line("RA", line + ";");
    }

    // Journal, volume:first-last(year), where last is 1 to 20 above first, e.g. "Gene
    // 12:300-305(...)".
    std::string citation() {
        int first = random_.between(1, 9000);
        return std::string(journals[random_.below(journals.size())]) + " " +
               std::to_string(random_.between(1, 120)) + ":" + std::to_string(first) + "-" +
               std::to_string(first + random_.between(1, 20)) + "(" +
               std::to_string(random_.between(1975, 2023)) + ").";
    }

    // References to objects that generateRebase owns and that outlive this writer.
    Writer& out_;
    Random& random_;
    const Vocabulary& vocabulary_;
};

} // namespace

// Vocabulary, groups and entries all draw from one Random in this order, so moving a step changes
// every later draw. Serials start at 1, and the Writer passes its last piece to the sink when it
// goes out of scope.
void generateRebase(const GeneratorOptions& options, const TextSink& sink) {
    Random random(options.seed);
    Vocabulary vocabulary = makeVocabulary(random);
    std::size_t groupCount = 0;
    std::vector<std::uint32_t> groupOf = groupOfEachEntry(random, options.entries, groupCount);
    std::vector<Group> groups(groupCount);

    Writer out(sink, options.crlf);
    writeHeader(out, options);
    EntryWriter entries(out, random, vocabulary);
    for (std::size_t i = 0; i < options.entries; ++i)
        entries.write(i + 1, groups[groupOf[i]]);
}

// Reserves about 300 bytes per entry plus room for the header, then appends each piece the sink
// receives.
std::string generateRebaseText(const GeneratorOptions& options) {
    std::string text;
    text.reserve(options.entries * 300 + 4096);
    generateRebase(options, [&text](std::string_view piece) { text += piece; });
    return text;
}

} // namespace cleavora::bench
