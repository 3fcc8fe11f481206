#pragma once

// The enzyme list as JSON: every field under its record name, in record order.

#include "JsonWriter.h"
#include "rebase/Cuts.h"
#include "rebase/Records.h"

namespace cleavora::cli {

// Writes the enzyme as one JSON object.
void writeEnzymeJson(JsonWriter& json, const REEnzyme& enzyme);
// The same, with where its enzyme cuts a sequence: "cuts" as `list` shows the count ("3", "~2",
// "?") and "positions".
void writeEnzymeJson(JsonWriter& json, const REEnzyme& enzyme, const EnzymeCuts& cuts);

} // namespace cleavora::cli
