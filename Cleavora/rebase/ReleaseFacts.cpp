/*
 * Gathers a release's facts in two steps. ReleaseHeaderReader is fed each line and keeps the first
 * date and the first version line of the leading "CC" block. releaseFacts then adds the record
 * count and what the list's first entry and sold entries give.
 */
#include "rebase/ReleaseFacts.h"

#include "rebase/EnzymeList.h"
#include "rebase/EnzymesByName.h"
#include "rebase/ReleaseDate.h"
#include "text/UnicodeText.h"

namespace cleavora {

namespace {

constexpr std::string_view versionPhrase = "REBASE version ";

// "bairoch.303" from "REBASE version 303   bairoch.303": the fourth word.
std::string namedFile(std::string_view contents) {
    const auto words = splitAtCharacters(trim(contents), " ", false);
    return words.size() >= 4 ? std::string(words[3]) : std::string();
}

} // namespace

void ReleaseHeaderReader::take(std::string_view line) {
    // Set before the header check, so it tracks every line and, after the last, tells whether that
    // one was "//" alone.
    lastLineClosesEntry_ = line.starts_with("//") && trim(line.substr(2)).empty();
    if (!inHeader_)
        return;
    // The leading comment block ends at the first line tagged otherwise.
    if (!line.starts_with("CC")) {
        inHeader_ = false;
        return;
    }
    const std::string_view contents = line.substr(2);
    if (!date_)
        date_ = dateEndingComment(contents);
    // Only the first version line is read; if it has fewer than four words, fileName stays "".
    if (!sawVersion_ && containsText(contents, versionPhrase)) {
        sawVersion_ = true;
        fileName_ = namedFile(contents);
    }
}

ReleaseFacts releaseFacts(const std::vector<REEnzyme>& list, const ReleaseHeaderReader& header,
                          std::size_t records) {
    ReleaseFacts facts;
    facts.date = header.date();
    facts.fileName = header.fileName();
    facts.records = records;
    facts.lastEntryClosed = header.lastLineClosesEntry();
    // Header facts and the record count still come through, while number, suppliers, entries and
    // enzymes keep their defaults.
    if (list.empty())
        return facts;
    facts.number = list.front().rebaseVersion;
    facts.suppliers = list.front().vendorKeys;
    const std::span<const REEnzyme> sold = soldEnzymes(list);
    facts.entries = sold.size();
    facts.enzymes = EnzymesByName(sold).size();
    return facts;
}

} // namespace cleavora
