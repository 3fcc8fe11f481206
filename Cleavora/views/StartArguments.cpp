#include "StartArguments.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace cleavora {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("cleavora::StartArguments", text);
}

[[noreturn]] void endWithUsageError(const QCommandLineParser& parser, const QString& problem) {
    std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(problem), qPrintable(parser.helpText()));
    std::exit(2);
}

} // namespace

StartArguments parseStartArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Converts REBASE text files into RENZ enzyme lists."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 tr("A REBASE text file to import into the first window."),
                                 QStringLiteral("[FILE]"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"),
        tr("Save a picture of the first window to PICTURE (PNG) and quit."),
        QStringLiteral("PICTURE"));
    parser.addOption(screenshotOption);

    if (!parser.parse(arguments))
        endWithUsageError(parser, parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        endWithUsageError(parser, tr("only one FILE can be imported at start"));
    return {files.value(0), parser.value(screenshotOption)};
}

} // namespace cleavora
