// Arbitrary bytes as an enzyme set file, taken as the file layer takes one (a gzip stream is
// inflated first, and must be refused or give its text): its names, matched against a small
// release, and every line the match makes. Besides crashes it stops on a name that is blank, a
// comment or untrimmed; on a selected entry that the set does not name, exactly or ignoring case;
// on a closest name that is no enzyme of the release; and on more unknown names looked for than
// the limit allows.

#include "FuzzCheck.h"
#include "export/EnzymeSets.h"
#include "platform/GzipText.h"
#include "rebase/Records.h"
#include "report/Report.h"
#include "text/UnicodeText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace cleavora;

REEnzyme sold(std::string name, std::string site) {
    REEnzyme enzyme;
    enzyme.acronym = std::move(name);
    enzyme.type = "R2";
    enzyme.vendors = "B";
    enzyme.sequences.push_back({std::move(site), 1, true, true, true});
    return enzyme;
}

// A release of names that differ in case, by one letter, and in length, with an enzyme given as
// two entries.
const std::vector<REEnzyme>& release() {
    static const std::vector<REEnzyme> enzymes = [] {
        REEnzyme header;
        header.vendorKeys = {{"Alpha", "B"}};
        header.rebaseVersion = "901";
        std::vector<REEnzyme> list{header,
                                   sold("EcoRI", "GAATTC"),
                                   sold("EcoRV", "GATATC"),
                                   sold("BcgI", "CGANNNNNNTGC"),
                                   sold("BcgI", "GCANNNNNNTCG"),
                                   sold("HindIII", "AAGCTT"),
                                   sold("Hpy99I", "CGWCG"),
                                   sold("HPY99I", "CGWCG"),
                                   sold("Caf\xC3\xA9I", "GGCC")};
        return list;
    }();
    return enzymes;
}

bool isTrimmed(std::string_view name) {
    return !name.empty() && trim(name) == name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<InflatedText> inflated;
    if (startsWithGzipSignature(text)) {
        inflated = inflateGzip(text);
        if (!inflated)
            return 0;
        text = inflated->text.view();
    }

    const std::vector<std::string> names = enzymeSetNames(text);
    std::set<std::string> listed;
    for (const std::string& name : names) {
        FUZZ_CHECK(isTrimmed(name));
        FUZZ_CHECK(!name.starts_with(enzymeSetCommentStart));
        FUZZ_CHECK(name.find('\n') == std::string::npos);
        listed.insert(caselessForm(name));
    }

    const std::vector<REEnzyme>& enzymes = release();
    std::set<std::string> enzymeNames;
    for (std::size_t index = 1; index < enzymes.size(); ++index)
        enzymeNames.insert(enzymes[index].acronym);

    const SetSelection selection = selectSetEnzymes(enzymes, names);
    std::optional<std::size_t> previous;
    for (const std::size_t index : selection.enzymes) {
        FUZZ_CHECK(index > 0 && index < enzymes.size());
        FUZZ_CHECK(!previous || *previous < index);
        FUZZ_CHECK(listed.contains(caselessForm(enzymes[index].acronym)));
        previous = index;
    }
    std::size_t unknown = 0;
    for (const SetNameMatch& match : selection.matches) {
        if (match.kind == SetNameMatch::Kind::unknown)
            ++unknown;
        for (const std::string& closest : match.closest)
            FUZZ_CHECK(enzymeNames.contains(closest));
        FUZZ_CHECK(match.kind != SetNameMatch::Kind::caseOnly ||
                   enzymeNames.contains(match.spelling));
        static_cast<void>(renderReport(setNameReport("Freezer", match)));
    }
    FUZZ_CHECK(selection.unknownLookedFor <= unknownNamesLookedFor);
    FUZZ_CHECK(selection.unknownLookedFor + selection.unknownNotLookedFor <= unknown);
    if (selection.unknownNotLookedFor > 0)
        static_cast<void>(renderReport(unknownNotLookedForReport("Freezer", selection)));
    return 0;
}
