#pragma once

// The enzyme list as JSON: every field under its record name, in record order.

#include "JsonWriter.h"
#include "rebase/Records.h"

namespace cleavora::cli {

// Writes the enzyme as one JSON object.
void writeEnzymeJson(JsonWriter& json, const REEnzyme& enzyme);

} // namespace cleavora::cli
