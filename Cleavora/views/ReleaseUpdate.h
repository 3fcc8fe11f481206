#pragma once

// Bringing the lab's files to a newer release in one step: what changed between the loaded
// release and the other one, and the offer to export the newer one with the last export's
// choices, which names what the user should know before saying yes.

#include "Alert.h"
#include "SupplierFilesModel.h"
#include "rebase/ReleaseComparison.h"
#include "rebase/ReleaseFacts.h"
#include "text/LineList.h"

#include <QString>

#include <set>
#include <string>
#include <vector>

namespace cleavora {

// The supplier codes whose files the choice of `files` leaves out.
[[nodiscard]] std::set<std::string> uncheckedSupplierCodes(const SupplierFilesModel& files);

// The sets among the files to export, as a comparison checks them.
[[nodiscard]] std::vector<ComparedSet> comparedSets(const SupplierFilesModel& files);

// Compares the releases whose enzyme lists and lines are given, checking `sets` in the newer.
[[nodiscard]] ReleaseChanges compareLists(const std::vector<REEnzyme>& older,
                                          const std::vector<REEnzyme>& newer,
                                          const LineList& newerLines,
                                          const std::vector<ComparedSet>& sets);

// The offer to export `newer` into its own folder within `folder` (empty when none was chosen
// yet): the suppliers renamed, the sets whose enzymes changed, the modified-DNA choice.
[[nodiscard]] Alert updateOffer(const ReleaseChanges& changes, const ReleaseFacts& newer,
                                const QString& folder, bool leaveOutModifiedDNA);

} // namespace cleavora
