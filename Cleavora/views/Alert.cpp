/*
 * Builds the Alert values that the window shows after exports, stale-file removal and imports, and
 * for the About box. Most text is rendered from report codes, and the rest is translated in the
 * cleavora::Alert context. Report lists are joined one per line, and they are added to a message
 * after a blank line only when there are any. Only a completed export fills in the folder, so only
 * it offers Open Folder.
 */
#include "Alert.h"

#include <QCoreApplication>

namespace cleavora {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("cleavora::Alert", text);
}

QString joinedLines(const std::vector<Report>& reports) {
    QStringList joined;
    for (const Report& report : reports)
        joined.append(reportText(report));
    // An empty list joins to an empty string.
    return joined.join(QLatin1Char('\n'));
}

QString withLines(QString message, const std::vector<Report>& reports) {
    if (!reports.empty())
        message += QStringLiteral("\n\n") + joinedLines(reports);
    return message;
}

// What an export with a choice left in the folder from an earlier one; empty when nothing.
QString staleFilesText(const std::vector<std::string>& staleFiles) {
    if (staleFiles.empty())
        return {};
    // The heading line comes first, then each stale file name on its own line.
    QString text = QStringLiteral("\n\n") + reportText({.code = ReportCode::staleFilesListed});
    for (const std::string& file : staleFiles)
        text += QStringLiteral("\n") + QString::fromStdString(file);
    return text;
}

} // namespace

QString reportText(const Report& report) {
    return QString::fromStdString(renderReport(report));
}

Alert exportAlert(const ExportOutcome& outcome, const std::string& exportedLocation,
                  const std::vector<Report>& operationReports) {
    const QString location = QString::fromStdString(exportedLocation);
    switch (outcome.result) {
    // A completed export has no details. The exported location becomes the folder for Open Folder,
    // and the operation reports are not shown.
    case ExportOutcome::Result::Completed:
        return {Alert::Kind::Information,
                reportText({.code = ReportCode::exportCompleted}),
                reportText({.code = ReportCode::filesSaved, .file = exportedLocation}) +
                    QStringLiteral("\n\n") +
                    reportText({.code = ReportCode::exportCounts,
                                .count = outcome.filesWritten,
                                .enzymeCount = outcome.enzymesWritten}) +
                    staleFilesText(outcome.staleFiles),
                {},
                location};
    // An incomplete export puts its problems in the message and every report of the operation in
    // the details. It has no folder button.
    case ExportOutcome::Result::Incomplete:
        return {
            Alert::Kind::Warning,
            reportText({.code = ReportCode::exportPartial}),
            withLines(reportText({.code = ReportCode::filesNotAllSaved, .file = exportedLocation}),
                      outcome.problems),
            joinedLines(operationReports),
            {}};
    // Failed breaks to the return after the switch, which builds the failure warning in the same
    // shape as the incomplete one.
    case ExportOutcome::Result::Failed:
        break;
    }
    return {Alert::Kind::Warning,
            reportText({.code = ReportCode::exportFailed}),
            withLines(reportText({.code = ReportCode::noFilesSaved}), outcome.problems),
            joinedLines(operationReports),
            {}};
}

Alert removalFailureAlert(const std::vector<Report>& failures) {
    return {Alert::Kind::Warning,
            reportText({.code = ReportCode::staleFilesNotRemoved}),
            reportText({.code = ReportCode::staleFilesNotAllRemoved}) + QStringLiteral("\n\n") +
                joinedLines(failures),
            {},
            {}};
}

// An outcome with no failure report gets an empty message.
Alert importFailureAlert(const ImportOutcome& outcome) {
    return {Alert::Kind::Warning,
            reportText({.code = ReportCode::importFailed}),
            outcome.failure ? reportText(*outcome.failure) : QString(),
            {},
            {}};
}

Alert noEntriesAlert(const QString& fileName, const QString& loadedList) {
    // The last paragraph says whether an earlier list is still loaded, and names it when
    // loadedList is not empty.
    const QString kept = loadedList.isEmpty()
                             ? tr("No enzyme list is loaded.")
                             : tr("The enzyme list of %1 stays loaded for export.").arg(loadedList);
    return {Alert::Kind::Information,
            reportText({.code = ReportCode::noEntriesFound}),
            reportText({.code = ReportCode::noEntriesIn, .file = fileName.toStdString()}) +
                QLatin1Char(' ') +
                tr("Cleavora reads the EMBL-style \u201Cbairoch\u201D text of a REBASE release "
                   "(such as bairoch.303), plain or gzip-compressed.") +
                QStringLiteral("\n\n") + kept,
            {},
            {}};
}

// The version is the CLEAVORA_VERSION macro, used as a string literal.
Alert aboutAlert() {
    return {Alert::Kind::Information,
            tr("About Cleavora"),
            tr("Cleavora %1").arg(QStringLiteral(CLEAVORA_VERSION)) + QStringLiteral("\n\n") +
                tr("Converts the REBASE restriction enzyme database into RENZ enzyme lists for "
                   "plasmid editors: one file per supplier and one of all commercial enzymes.") +
                QStringLiteral("\n\n") +
                tr("REBASE: Roberts RJ, Vincze T, Posfai J, Macelis D. REBASE\u2014a database "
                   "for DNA restriction and modification: enzymes, genes and genomes. Nucleic "
                   "Acids Res. 2023; 51(D1):D629\u2013D630."),
            {},
            {}};
}

} // namespace cleavora
