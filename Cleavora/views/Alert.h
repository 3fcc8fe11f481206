#pragma once

// What an alert shows: a title, a message, an optional block of details, an optional "Open Folder"
// button and one "OK" button.

#include "REBaseViewModel.h"

#include <QString>

#include <string>
#include <vector>

namespace cleavora {

// The line of `report`, as the window shows it in an alert.
[[nodiscard]] QString reportText(const Report& report);

struct Alert {
    enum class Kind { Information, Warning };
    Kind kind = Kind::Information;
    QString title;
    QString message;
    // Shown on request below the message; empty for none.
    QString details;
    // The folder that "Open Folder" opens; empty for no such button.
    QString folder;
};

// The alert after an export: the completion alert with what was written and a way to open the
// folder when every file was written, otherwise a warning that lists what went wrong.
// `operationReports` are all the reports of the export, shown as the lines they print.
[[nodiscard]] Alert exportAlert(const ExportOutcome& outcome, const std::string& exportedLocation,
                                const std::vector<Report>& operationReports);

// The warning after files left from an earlier export were not all removed: the lines of
// `failures`.
[[nodiscard]] Alert removalFailureAlert(const std::vector<Report>& failures);

// The warning after an import that reported a failure, quoting its line.
[[nodiscard]] Alert importFailureAlert(const ImportOutcome& outcome);

// The information after an import of `fileName` that yielded no enzyme list: what the import
// expects, and which list stays loaded (`loadedList` names it; empty when none is).
[[nodiscard]] Alert noEntriesAlert(const QString& fileName, const QString& loadedList);

// Help > About Cleavora.
[[nodiscard]] Alert aboutAlert();

} // namespace cleavora
