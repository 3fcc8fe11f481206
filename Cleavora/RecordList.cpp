#include "RecordList.h"

#include "RecordParser.h"
#include "UnicodeText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <numeric>
#include <string>

namespace cleavora {
namespace {

constexpr std::array<std::string_view, 5> acceptedEnzymeTypes = {"R2", "IE", "RM2", "R2*", "R3"};

constexpr std::string_view nameSeparator = isoschizomerSeparator;

using WorkingEntry = WorkingEnzymeList::Entry;
using WorkingList = std::vector<WorkingEntry>;
using Filing = WorkingEnzymeList::Filing;

// A list has a piece for every this many entries expected. The import expects about five times
// the entries a release-like file has, so a piece holds about 5,000, and the tables and arrays that
// complete it stay in the processor's caches.
constexpr std::size_t entriesPerPiece = 32768;

bool hasSupplierTable(const REEnzyme& enzyme) {
    return !enzyme.vendorKeys.empty();
}

bool isSoldBySeveralVendors(const REEnzyme& enzyme) {
    return characterCount(enzyme.vendors) >= 2;
}

// Every tag looked for has two bytes; comparing them directly spares a library call per line.
bool isTwoByteTag(std::string_view tag, char first, char second) {
    return tag.size() == 2 && tag[0] == first && tag[1] == second;
}

// Whether parseEMBLRecord would give an enzyme that the first pass discards, known from the lines
// alone: its type comes from the last "ET" line and is not accepted, it has no "CC" line that
// could define a supplier, and no "//" line that would report. Most entries of a release are of
// this kind, and they are not parsed at all.
bool parsesToADiscardedEntry(const EMBLRecord& record) {
    std::string_view type;
    for (const EMBLLine& line : record.lines) {
        if (isTwoByteTag(line.tag, 'C', 'C') || isTwoByteTag(line.tag, '/', '/')) {
            return false;
        }
        if (isTwoByteTag(line.tag, 'E', 'T')) {
            type = line.contents;
        }
    }
    return !isAcceptedEnzymeType(type);
}

RecordNames namesOf(std::span<const EMBLLineView> lines) {
    RecordNames names;
    for (const EMBLLineView& line : lines) {
        addToRecordNames(names, line.tag, [&line] { return line.contents; });
        if (names.needsParsing) {
            break;
        }
    }
    return names;
}

// Numbers the distinct values of one text field; canonically equal texts share a number.
struct TextClasses {
    std::vector<std::size_t> classOf; // by position in the entries classified
    std::size_t count = 0;
};

// Numbers distinct keys in the order they first come. Open addressing in a power-of-two table of
// eight-byte slots (a hash fragment and the number) keeps a lookup to one hash and usually one
// cache line; keys are compared only when the fragments agree. The keys must outlive it.
class KeyNumbering {
public:
    explicit KeyNumbering(std::size_t expectedKeys)
        : slots_(std::bit_ceil(2 * expectedKeys + 2), 0), mask_(slots_.size() - 1) {
        keys_.reserve(expectedKeys);
    }

    [[nodiscard]] static std::size_t hashOf(std::string_view key) {
        return std::hash<std::string_view>{}(key);
    }

    // Asks for the slot where a lookup of this hash starts to be brought into the cache.
    void prefetch(std::size_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

    // The number of `key`, whose hash is `hash`.
    std::size_t numberOf(std::string_view key, std::size_t hash) {
        const auto fragment = static_cast<std::uint32_t>(hash >> 32);
        for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
            const std::uint64_t entry = slots_[slot];
            if (entry == 0) {
                keys_.push_back(key);
                slots_[slot] = (std::uint64_t{fragment} << 32) | keys_.size();
                return keys_.size() - 1;
            }
            const std::size_t number = (entry & 0xFFFFFFFFU) - 1;
            if ((entry >> 32) == fragment && keys_[number] == key) {
                return number;
            }
        }
    }

    [[nodiscard]] std::size_t count() const { return keys_.size(); }

private:
    std::vector<std::uint64_t> slots_; // 0: empty; else the fragment and the number plus one
    std::size_t mask_;
    std::vector<std::string_view> keys_; // by number
};

// ASCII texts are their own canonical form and serve as keys where they stand; only the forms of
// other texts are made and kept.
TextClasses classifyTexts(const WorkingList& working, std::string WorkingEntry::*field) {
    KeyNumbering numbers(working.size());
    std::deque<std::string> canonicalForms;
    TextClasses classes;
    classes.classOf.reserve(working.size());
    // The table is larger than the caches on a large file and every lookup lands somewhere else
    // in it: the keys are hashed a batch ahead and their slots fetched, so that the lookups, still
    // made one after another in list order, find them at hand.
    constexpr std::size_t batch = 16;
    std::array<std::string_view, batch> keys;
    std::array<std::size_t, batch> hashes{};
    for (std::size_t first = 0; first < working.size(); first += batch) {
        const std::size_t count = std::min(batch, working.size() - first);
        for (std::size_t i = 0; i < count; ++i) {
            std::string_view key = working[first + i].*field;
            if (!isAscii(key)) {
                key = canonicalForms.emplace_back(canonicalForm(key));
            }
            keys[i] = key;
            hashes[i] = KeyNumbering::hashOf(key);
            numbers.prefetch(hashes[i]);
        }
        for (std::size_t i = 0; i < count; ++i) {
            classes.classOf.push_back(numbers.numberOf(keys[i], hashes[i]));
        }
    }
    classes.count = numbers.count();
    return classes;
}

// The working-list positions of each prototype, in list order, stored group after group.
//
// Names before the first non-empty one add nothing to the joined text, so the scan of a group
// starts at its first named member, or for that member's own acronym at the next named member of
// another acronym; otherwise a group with many unnamed entries would cost its size for every
// acronym in it.
struct PrototypeIndex {
    TextClasses prototypes;
    TextClasses acronyms;
    std::vector<std::size_t> groupBegin; // group g spans members[groupBegin[g], groupBegin[g + 1])
    std::vector<std::size_t> members;
    std::vector<std::size_t> scanStart;          // by group: a member offset or the group end
    std::vector<std::size_t> scanStartOfItsKind; // by group: a member offset or the group end
};

void groupMembers(PrototypeIndex& index) {
    const auto& groupOf = index.prototypes.classOf;
    index.groupBegin.assign(index.prototypes.count + 1, 0);
    for (const std::size_t group : groupOf) {
        ++index.groupBegin[group + 1];
    }
    std::partial_sum(index.groupBegin.begin(), index.groupBegin.end(), index.groupBegin.begin());
    std::vector<std::size_t> next(index.groupBegin.begin(), index.groupBegin.end() - 1);
    index.members.resize(groupOf.size());
    for (std::size_t position = 0; position < groupOf.size(); ++position) {
        index.members[next[groupOf[position]]++] = position;
    }
}

void findScanStarts(const std::vector<bool>& named, PrototypeIndex& index) {
    index.scanStart.resize(index.prototypes.count);
    index.scanStartOfItsKind.resize(index.prototypes.count);
    const auto& acronymOf = index.acronyms.classOf;
    for (std::size_t group = 0; group < index.prototypes.count; ++group) {
        const std::size_t end = index.groupBegin[group + 1];
        std::size_t first = index.groupBegin[group];
        while (first < end && !named[index.members[first]]) {
            ++first;
        }
        std::size_t next = first;
        while (next < end && (!named[index.members[next]] ||
                              acronymOf[index.members[next]] == acronymOf[index.members[first]])) {
            ++next;
        }
        index.scanStart[group] = first;
        index.scanStartOfItsKind[group] = next;
    }
}

PrototypeIndex buildPrototypeIndex(const WorkingList& working) {
    PrototypeIndex index;
    index.prototypes = classifyTexts(working, &WorkingEntry::prototype);
    index.acronyms = classifyTexts(working, &WorkingEntry::acronym);
    groupMembers(index);
    std::vector<bool> named;
    named.reserve(working.size());
    for (const WorkingEntry& entry : working) {
        named.push_back(!entry.acronym.empty());
    }
    findScanStarts(named, index);
    return index;
}

// For every kept entry, the first kept entry of its prototype and acronym: entries that share both
// share their isoschizomers, which are therefore joined once.
std::vector<std::size_t> findRepresentatives(const PrototypeIndex& index,
                                             const std::vector<bool>& kept) {
    constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> representative(kept.size(), none);
    std::vector<std::size_t> lastGroupOfAcronym(index.acronyms.count, none);
    std::vector<std::size_t> firstKeptOfAcronym(index.acronyms.count, 0);
    for (std::size_t group = 0; group < index.prototypes.count; ++group) {
        for (std::size_t member = index.groupBegin[group]; member < index.groupBegin[group + 1];
             ++member) {
            const std::size_t position = index.members[member];
            if (!kept[position]) {
                continue;
            }
            const std::size_t acronym = index.acronyms.classOf[position];
            if (lastGroupOfAcronym[acronym] != group) {
                lastGroupOfAcronym[acronym] = group;
                firstKeptOfAcronym[acronym] = position;
            }
            representative[position] = firstKeptOfAcronym[acronym];
        }
    }
    return representative;
}

// The acronyms of the index's members in member order, each group's joined with the separator, so
// that joining the names of a group copies runs of that text instead of appending name by name.
struct MemberNames {
    std::string text;
    std::vector<std::size_t> starts;   // member m's acronym is text[starts[m], ends[m])
    std::vector<std::size_t> ends;     //
    std::vector<std::size_t> acronyms; // the acronym class of each member

    // The names of members [first, last) of one group as joined in it.
    [[nodiscard]] std::string_view run(std::size_t first, std::size_t last) const {
        return std::string_view(text).substr(starts[first], ends[last - 1] - starts[first]);
    }
};

// The working list is read in its own order; only the compact arrays are visited out of order.
MemberNames collectMemberNames(const WorkingList& working, const PrototypeIndex& index) {
    const std::size_t count = index.members.size();
    std::vector<std::size_t> memberOf(count);
    for (std::size_t member = 0; member < count; ++member) {
        memberOf[index.members[member]] = member;
    }
    MemberNames names;
    names.starts.resize(count);
    names.ends.resize(count);
    for (std::size_t position = 0; position < count; ++position) {
        names.ends[memberOf[position]] = working[position].acronym.size();
    }
    std::size_t offset = 0;
    for (std::size_t group = 0; group < index.prototypes.count; ++group) {
        for (std::size_t member = index.groupBegin[group]; member < index.groupBegin[group + 1];
             ++member) {
            if (member > index.groupBegin[group]) {
                offset += nameSeparator.size();
            }
            names.starts[member] = offset;
            offset += names.ends[member];
            names.ends[member] = offset;
        }
    }
    names.text.assign(offset, '\0');
    for (std::size_t position = 0; position < count; ++position) {
        const std::string& acronym = working[position].acronym;
        std::copy(acronym.begin(), acronym.end(),
                  names.text.begin() +
                      static_cast<std::ptrdiff_t>(names.starts[memberOf[position]]));
    }
    for (std::size_t group = 0; group < index.prototypes.count; ++group) {
        for (std::size_t member = index.groupBegin[group] + 1; member < index.groupBegin[group + 1];
             ++member) {
            names.text.replace(names.ends[member - 1], nameSeparator.size(), nameSeparator);
        }
    }
    names.acronyms.resize(count);
    for (std::size_t member = 0; member < count; ++member) {
        names.acronyms[member] = index.acronyms.classOf[index.members[member]];
    }
    return names;
}

// The acronyms of the entries of the group outside the given acronym, in list order, joined. Names
// are appended as the platform's join would: an empty name before the first name adds nothing, any
// later one adds its separator. So the result is the group's joined text with the given acronym's
// members cut out, taken in runs.
std::string joinIsoschizomers(const MemberNames& names, const PrototypeIndex& index,
                              std::size_t group, std::size_t acronym) {
    const std::size_t end = index.groupBegin[group + 1];
    // The first named member, or past those that share its acronym when that is the one left
    // out: the members before it add nothing.
    std::size_t member = index.scanStart[group];
    if (member < end && names.acronyms[member] == acronym) {
        member = index.scanStartOfItsKind[group];
    }
    std::string joined;
    if (member == end) {
        return joined;
    }
    joined.reserve(names.ends[end - 1] - names.starts[member]);
    const auto appendRun = [&](std::size_t first, std::size_t last) {
        if (first < last) {
            if (!joined.empty()) {
                joined += nameSeparator;
            }
            joined += names.run(first, last);
        }
    };
    std::size_t runStart = member;
    for (; member < end; ++member) {
        if (names.acronyms[member] == acronym) {
            appendRun(runStart, member);
            runStart = member + 1;
        }
    }
    appendRun(runStart, end);
    return joined;
}

// Fills in the isoschizomers of the kept entries of `working`, a piece of the working list in list
// order.
void fillIsoschizomers(const WorkingList& working, std::vector<REEnzyme>& enzymes) {
    std::vector<bool> kept;
    kept.reserve(working.size());
    for (const WorkingEntry& entry : working) {
        kept.push_back(entry.kept);
    }
    const PrototypeIndex index = buildPrototypeIndex(working);
    const std::vector<std::size_t> representative = findRepresentatives(index, kept);
    const MemberNames names = collectMemberNames(working, index);
    for (std::size_t position = 0; position < working.size(); ++position) {
        if (!kept[position]) {
            continue;
        }
        const std::size_t first = representative[position];
        enzymes[working[position].enzyme].isos =
            first == position ? joinIsoschizomers(names, index, index.prototypes.classOf[position],
                                                  index.acronyms.classOf[position])
                              : enzymes[working[first].enzyme].isos;
    }
}

// Inserting the table entries at the front one after another leaves them in reverse list order,
// ahead of the kept enzymes in list order; the result is built in that final order directly. In
// the working list the front stands in reverse filing order, ahead of the back in filing order,
// and enzymes are numbered in filing order.
std::vector<REEnzyme> selectEnzymes(std::vector<REEnzyme>& enzymes,
                                    const std::vector<Filing>& filings) {
    std::vector<REEnzyme> result;
    result.reserve(enzymes.size());
    const auto take = [&](bool front, bool reversed, auto&& selected) {
        for (std::size_t i = 0; i < filings.size(); ++i) {
            const std::size_t index = reversed ? filings.size() - 1 - i : i;
            if (filings[index].front == front && selected(filings[index])) {
                result.push_back(std::move(enzymes[index]));
            }
        }
    };
    const auto tableOnly = [](const Filing& filing) {
        return !filing.kept && filing.supplierTable;
    };
    const auto kept = [](const Filing& filing) { return filing.kept; };
    // The table entries in reverse list order: the back's, then the front's.
    take(false, true, tableOnly);
    take(true, false, tableOnly);
    // The kept entries in list order: the front's, then the back's.
    take(true, true, kept);
    take(false, false, kept);
    return result;
}

} // namespace

WorkingEnzymeList::WorkingEnzymeList(std::size_t expectedEntries)
    : pieces(std::bit_ceil((expectedEntries + entriesPerPiece - 1) / entriesPerPiece)) {
    // The import expects about five times the entries a release has; a quarter of each piece's
    // share holds what a release-like file brings without moving, and what it leaves unused stays
    // small. A piece that outgrows it moves.
    for (Piece& piece : pieces) {
        piece.back.reserve(expectedEntries / pieces.size() / 4);
    }
}

WorkingEnzymeList::Piece& WorkingEnzymeList::pieceFor(std::string_view prototype) {
    if (pieces.size() == 1) {
        return pieces.front();
    }
    const std::size_t hash =
        KeyNumbering::hashOf(isAscii(prototype) ? prototype : canonicalForm(prototype));
    // Bits that the tables completing a piece do not index by.
    return pieces[(hash >> 24) & (pieces.size() - 1)];
}

std::vector<REEnzyme> parseEMBLRecords(const std::vector<EMBLRecord>& records,
                                       const ReportSink& report) {
    WorkingEnzymeList working(records.size());
    for (const EMBLRecord& record : records) {
        sortOutRecord(working, record, report);
    }
    return completeEnzymeList(std::move(working));
}

// Accepted enzymes go to the back in file order; entries kept only for their supplier table go to
// the front, so they stand there in reverse file order.
void sortOutRecord(WorkingEnzymeList& working, const EMBLRecord& record, const ReportSink& report) {
    if (parsesToADiscardedEntry(record)) {
        return;
    }
    REEnzyme enzyme = parseEMBLRecord(record, report);
    const bool accepted = isAcceptedEnzymeType(enzyme.type);
    if (!accepted && !hasSupplierTable(enzyme)) {
        return;
    }
    const bool supplierTable = hasSupplierTable(enzyme);
    WorkingEntry entry{.acronym = {},
                       .prototype = {},
                       .kept = isSoldBySeveralVendors(enzyme),
                       .enzyme = working.enzymes.size()};
    if (entry.kept || supplierTable) {
        entry.acronym = enzyme.acronym;
        entry.prototype = enzyme.prototype;
        working.enzymes.push_back(std::move(enzyme));
        working.filings.push_back(
            Filing{.front = !accepted, .kept = entry.kept, .supplierTable = supplierTable});
    } else {
        entry.acronym = std::move(enzyme.acronym);
        entry.prototype = std::move(enzyme.prototype);
    }
    WorkingEnzymeList::Piece& piece = working.pieceFor(entry.prototype);
    (accepted ? piece.back : piece.front).push_back(std::move(entry));
}

bool sortOutWithoutParsing(WorkingEnzymeList& working, std::span<const EMBLLineView> lines) {
    return sortOutWithoutParsing(working, namesOf(lines));
}

bool sortOutWithoutParsing(WorkingEnzymeList& working, const RecordNames& names) {
    if (names.needsParsing) {
        return false;
    }
    if (!isAcceptedEnzymeType(names.type)) {
        return true;
    }
    if (characterCount(names.vendors) >= 2) {
        return false;
    }
    working.pieceFor(names.prototype)
        .back.push_back(WorkingEntry{.acronym = std::string(names.acronym),
                                     .prototype = std::string(names.prototype),
                                     .kept = false,
                                     .enzyme = working.enzymes.size()});
    return true;
}

std::vector<REEnzyme> completeEnzymeList(WorkingEnzymeList working) {
    for (WorkingEnzymeList::Piece& piece : working.pieces) {
        // One contiguous list, so that every later pass reads memory in order.
        WorkingList entries = std::move(piece.back);
        entries.insert(entries.begin(), std::make_move_iterator(piece.front.rbegin()),
                       std::make_move_iterator(piece.front.rend()));
        if (!entries.empty()) {
            fillIsoschizomers(entries, working.enzymes);
        }
    }
    return selectEnzymes(working.enzymes, working.filings);
}

bool isAcceptedEnzymeType(std::string_view type) {
    // ASCII text is canonically equal to another only when the bytes are.
    if (isAscii(type)) {
        return std::find(acceptedEnzymeTypes.begin(), acceptedEnzymeTypes.end(), type) !=
               acceptedEnzymeTypes.end();
    }
    return std::any_of(acceptedEnzymeTypes.begin(), acceptedEnzymeTypes.end(),
                       [type](std::string_view accepted) { return textEquals(type, accepted); });
}

} // namespace cleavora
