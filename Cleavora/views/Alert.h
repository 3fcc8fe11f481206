#pragma once

// What an alert shows: a title, a message, an optional block of details and one "OK" button.

#include "REBaseViewModel.h"

#include <QString>

#include <string>
#include <vector>

namespace cleavora {

struct Alert {
    enum class Kind { Information, Warning };
    Kind kind = Kind::Information;
    QString title;
    QString message;
    // Shown on request below the message; empty for none.
    QString details;
};

// The alert after an export: the completion alert when every file was written, otherwise a
// warning that lists what went wrong. `operationLines` are all the lines the export printed.
[[nodiscard]] Alert exportAlert(const ExportOutcome& outcome, const std::string& exportedLocation,
                                const std::vector<std::string>& operationLines);

// The warning after an import that printed a failure line.
[[nodiscard]] Alert importFailureAlert(const ImportOutcome& outcome);

} // namespace cleavora
