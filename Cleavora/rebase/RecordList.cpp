#include "rebase/RecordList.h"

#include "platform/LargePages.h"
#include "rebase/EnzymeList.h"
#include "rebase/RecordParser.h"
#include "text/UnicodeText.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>

namespace cleavora {
namespace {

constexpr std::array<std::string_view, 5> acceptedEnzymeTypes = {"R2", "IE", "RM2", "R2*", "R3"};

} // namespace

std::vector<REEnzyme> parseEMBLRecords(const std::vector<EMBLRecord>& records,
                                       const ReportSink& report) {
    EnzymeListBuilder builder;
    for (const EMBLRecord& record : records) {
        builder.add(parseEMBLRecord(record, report));
    }
    return std::move(builder).finish();
}

void EnzymeListBuilder::reserve(std::size_t count) {
    index_.reserve(count);
    // Releases sell about one entry in twenty-five.
    reserveInLargePages(back_.enzymes, count / 16);
}

void EnzymeListBuilder::add(REEnzyme enzyme) {
    tookAny_ = true;
    const bool accepted = isAcceptedEnzymeType(enzyme.type);
    const bool supplierTable = !enzyme.vendorKeys.empty();
    if (!accepted && !supplierTable) {
        return;
    }
    const bool kept = isSoldByAnySupplier(enzyme.vendors);
    const auto member = accepted ? index_.addToBack(enzyme.acronym, enzyme.prototype)
                                 : index_.addToFront(enzyme.acronym, enzyme.prototype);
    if (kept || supplierTable) {
        Entries& entries = accepted ? back_ : front_;
        makeRoomInLargePages(entries.enzymes, 1);
        entries.enzymes.push_back(std::move(enzyme));
        entries.places.push_back({member, kept});
    }
}

void EnzymeListBuilder::add(std::span<const EMBLLineView> lines, const ReportSink& report) {
    const EMBLRecordNames names = readRecordNames(lines);
    if (!names.hasCommentOrEnd && !isSoldByAnySupplier(names.vendors)) {
        // No supplier table and no report: the names settle the entry.
        tookAny_ = true;
        if (isAcceptedEnzymeType(names.type)) {
            index_.addToBack(names.acronym, names.prototype);
        }
        return;
    }
    add(parseEMBLRecord(lines, report));
}

std::vector<REEnzyme> EnzymeListBuilder::finish() && {
    // The sold entries in the working list's order: the front's from the last, then the back's.
    std::vector<REEnzyme*> sold;
    std::vector<IsoschizomerIndex::Member> members;
    const auto gather = [&](REEnzyme& enzyme, const Place& place) {
        if (place.sold) {
            sold.push_back(&enzyme);
            members.push_back(place.member);
        }
    };
    for (std::size_t i = front_.enzymes.size(); i-- > 0;)
        gather(front_.enzymes[i], front_.places[i]);
    for (std::size_t i = 0; i < back_.enzymes.size(); ++i)
        gather(back_.enzymes[i], back_.places[i]);
    std::vector<Isoschizomers> isoschizomers = index_.isoschizomersOf(members);
    for (std::size_t i = 0; i < sold.size(); ++i)
        sold[i]->isos = std::move(isoschizomers[i]);

    // The working list holds the front entries in reverse file order, then the back entries.
    // Putting each table entry at the front of the result reverses that order once more; the
    // sold entries follow in the working list's order.
    std::vector<REEnzyme> ahead;
    for (std::size_t i = back_.enzymes.size(); i-- > 0;)
        if (!back_.places[i].sold)
            ahead.push_back(std::move(back_.enzymes[i]));
    for (std::size_t i = 0; i < front_.enzymes.size(); ++i)
        if (!front_.places[i].sold)
            ahead.push_back(std::move(front_.enzymes[i]));
    for (std::size_t i = front_.enzymes.size(); i-- > 0;)
        if (front_.places[i].sold)
            ahead.push_back(std::move(front_.enzymes[i]));
    // The back's sold entries stay where they are, closed up, behind what goes ahead of them.
    std::vector<REEnzyme>& result = back_.enzymes;
    std::size_t next = 0;
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (!back_.places[i].sold)
            continue;
        if (next != i)
            result[next] = std::move(result[i]);
        ++next;
    }
    result.resize(next);
    makeRoomInLargePages(result, ahead.size());
    result.insert(result.begin(), std::make_move_iterator(ahead.begin()),
                  std::make_move_iterator(ahead.end()));
    return std::move(result);
}

bool isAcceptedEnzymeType(std::string_view type) {
    return std::any_of(acceptedEnzymeTypes.begin(), acceptedEnzymeTypes.end(),
                       [type](std::string_view accepted) { return textEquals(type, accepted); });
}

} // namespace cleavora
