#include "EnzymeJson.h"

namespace cleavora::cli {

namespace {

nlohmann::ordered_json sequenceJson(const RESequence& sequence) {
    return {
        {"recognitionSite", sequence.recognitionSite},
        {"cutSite", sequence.cutSite},
        {"recognitionSiteKnown", sequence.recognitionSiteKnown},
        {"cutSiteKnown", sequence.cutSiteKnown},
        {"isSymetric", sequence.isSymetric},
    };
}

nlohmann::ordered_json vendorKeyJson(const VendorKey& key) {
    return {{"companyName", key.companyName}, {"companyCode", key.companyCode}};
}

} // namespace

nlohmann::ordered_json enzymeJson(const REEnzyme& enzyme) {
    auto sequences = nlohmann::ordered_json::array();
    for (const auto& sequence : enzyme.sequences)
        sequences.push_back(sequenceJson(sequence));
    auto vendorKeys = nlohmann::ordered_json::array();
    for (const auto& key : enzyme.vendorKeys)
        vendorKeys.push_back(vendorKeyJson(key));
    return nlohmann::ordered_json{
        {"acronym", enzyme.acronym},
        {"accession", enzyme.accession},
        {"type", enzyme.type},
        {"organism", enzyme.organism},
        {"comment", enzyme.comment},
        {"sequences", sequences},
        {"vendors", enzyme.vendors},
        {"prototype", enzyme.prototype},
        {"isos", enzyme.isos.text()},
        {"vendorKeys", vendorKeys},
        {"rebaseVersion", enzyme.rebaseVersion},
    };
}

nlohmann::ordered_json enzymeListJson(const std::vector<REEnzyme>& enzymes) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& enzyme : enzymes)
        list.push_back(enzymeJson(enzyme));
    return list;
}

} // namespace cleavora::cli
