#include "rebase/RecordList.h"

#include "platform/LargePages.h"
#include "rebase/EnzymeList.h"
#include "rebase/RecordParser.h"
#include "text/UnicodeText.h"

#include <algorithm>
#include <array>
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
    reserveInLargePages(back_, count / 16);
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
        std::vector<Entry>& entries = accepted ? back_ : front_;
        makeRoomInLargePages(entries, 1);
        entries.push_back(Entry{std::move(enzyme), member, kept});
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
    std::vector<REEnzyme> result;
    reserveInLargePages(result, front_.size() + back_.size());
    // The working list holds the front entries in reverse file order, then the back entries.
    // Putting each table entry at the front of the result reverses that order once more.
    const auto takeTableOnly = [&result](Entry& entry) {
        if (!entry.kept) {
            result.push_back(std::move(entry.enzyme));
        }
    };
    std::for_each(back_.rbegin(), back_.rend(), takeTableOnly);
    std::for_each(front_.begin(), front_.end(), takeTableOnly);
    // The kept entries in the working list's order: the front's from the last, then the back's.
    std::vector<Entry*> kept;
    std::vector<IsoschizomerIndex::Member> members;
    const auto keep = [&](Entry& entry) {
        if (entry.kept) {
            kept.push_back(&entry);
            members.push_back(entry.member);
        }
    };
    std::for_each(front_.rbegin(), front_.rend(), keep);
    std::for_each(back_.begin(), back_.end(), keep);
    std::vector<Isoschizomers> isoschizomers = index_.isoschizomersOf(members);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        kept[i]->enzyme.isos = std::move(isoschizomers[i]);
        result.push_back(std::move(kept[i]->enzyme));
    }
    return result;
}

bool isAcceptedEnzymeType(std::string_view type) {
    return std::any_of(acceptedEnzymeTypes.begin(), acceptedEnzymeTypes.end(),
                       [type](std::string_view accepted) { return textEquals(type, accepted); });
}

} // namespace cleavora
