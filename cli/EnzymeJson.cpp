/*
 * Writes a restriction enzyme record as one JSON object through a JsonWriter, with its sequences
 * and vendor keys as arrays of nested objects. The second overload adds the cut count text and the
 * cut positions found in a sequence. Both overloads share writeMembers, so members come in the
 * same order in each, and the cut members always come last.
 */
#include "EnzymeJson.h"

namespace cleavora::cli {

namespace {

void writeSequence(JsonWriter& json, const RESequence& sequence) {
    json.beginObject();
    json.member("recognitionSite", sequence.recognitionSite);
    json.member("cutSite", sequence.cutSite);
    json.member("recognitionSiteKnown", sequence.recognitionSiteKnown);
    json.member("cutSiteKnown", sequence.cutSiteKnown);
    json.member("isSymetric", sequence.isSymetric);
    json.endObject();
}

void writeVendorKey(JsonWriter& json, const VendorKey& key) {
    json.beginObject();
    json.member("companyName", key.companyName);
    json.member("companyCode", key.companyCode);
    json.endObject();
}

// Writes members only, with no braces, so that each caller opens the object and can add its own
// members before closing it.
void writeMembers(JsonWriter& json, const REEnzyme& enzyme) {
    json.member("acronym", enzyme.acronym);
    json.member("accession", enzyme.accession);
    json.member("type", enzyme.type);
    json.member("organism", enzyme.organism);
    json.member("comment", enzyme.comment);
    json.key("sequences");
    json.beginArray();
    for (const auto& sequence : enzyme.sequences)
        writeSequence(json, sequence);
    json.endArray();
    json.member("vendors", enzyme.vendors);
    json.member("prototype", enzyme.prototype);
    // The isoschizomers go out as the one value that their text() gives, not as an array.
    json.member("isos", enzyme.isos.text());
    json.key("vendorKeys");
    json.beginArray();
    for (const auto& key : enzyme.vendorKeys)
        writeVendorKey(json, key);
    json.endArray();
    json.member("rebaseVersion", enzyme.rebaseVersion);
}

} // namespace

void writeEnzymeJson(JsonWriter& json, const REEnzyme& enzyme) {
    json.beginObject();
    writeMembers(json, enzyme);
    json.endObject();
}

void writeEnzymeJson(JsonWriter& json, const REEnzyme& enzyme, const EnzymeCuts& cuts) {
    json.beginObject();
    writeMembers(json, enzyme);
    json.member("cuts", cutCountText(cuts));
    json.key("positions");
    json.beginArray();
    // Each position becomes a bare number element; an empty positions list comes out as [].
    for (std::size_t position : cuts.positions)
        json.value(position);
    json.endArray();
    json.endObject();
}

} // namespace cleavora::cli
