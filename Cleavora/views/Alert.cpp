#include "Alert.h"

#include <QCoreApplication>

namespace cleavora {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("cleavora::Alert", text);
}

QString joinedLines(const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines)
        joined.append(QString::fromStdString(line));
    return joined.join(QLatin1Char('\n'));
}

QString withLines(QString message, const std::vector<std::string>& lines) {
    if (!lines.empty())
        message += QStringLiteral("\n\n") + joinedLines(lines);
    return message;
}

} // namespace

Alert exportAlert(const ExportOutcome& outcome, const std::string& exportedLocation,
                  const std::vector<std::string>& operationLines) {
    const QString location = QString::fromStdString(exportedLocation);
    switch (outcome.result) {
    case ExportOutcome::Result::Completed:
        return {Alert::Kind::Information,
                tr("RENZ file export completed"),
                tr("The files were saved to ") + location,
                {}};
    case ExportOutcome::Result::Incomplete:
        return {Alert::Kind::Warning, tr("RENZ file export incomplete"),
                withLines(tr("Some files could not be saved to ") + location + QLatin1Char('.'),
                          outcome.problems),
                joinedLines(operationLines)};
    case ExportOutcome::Result::Failed:
        break;
    }
    return {Alert::Kind::Warning, tr("RENZ file export failed"),
            withLines(tr("No files were saved."), outcome.problems), joinedLines(operationLines)};
}

Alert importFailureAlert(const ImportOutcome& outcome) {
    return {Alert::Kind::Warning,
            tr("Text import failed"),
            QString::fromStdString(outcome.failure),
            {}};
}

} // namespace cleavora
