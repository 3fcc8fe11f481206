/*
 * Builds one command-line parser for the desktop application and runs it in two passes.
 * answerHelpAndVersion parses the raw arguments only so that --help or --version can print and
 * exit, and it ignores any parse failure. parseStartArguments parses again after the application
 * has removed its own options, and any error ends the process with status 2 and the help text.
 * Each pass builds a fresh StartParser, so the two passes share no state.
 */
#include "StartArguments.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace cleavora {

namespace {

// Lets free functions translate under the fixed context "cleavora::StartArguments", since they
// have no QObject tr of their own.
QString tr(const char* text) {
    return QCoreApplication::translate("cleavora::StartArguments", text);
}

// Prints "<application name>: <problem>", a blank line, then the full help to standard error, and
// exits with status 2. It never returns, so callers need no value after calling it.
[[noreturn]] void endWithUsageError(const QCommandLineParser& parser, const QString& problem) {
    std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(problem), qPrintable(parser.helpText()));
    std::exit(2);
}

// Keeps the options as members so that, after parsing, parseStartArguments can read values through
// the same option objects the parser registered.
struct StartParser {
    QCommandLineParser parser;
    QCommandLineOption screenshotOption{
        QStringLiteral("screenshot"),
        tr("Save a picture of the first window to PICTURE (PNG) and quit; any alert the window "
           "would show is written to standard error instead, and the exit status is then 1."),
        QStringLiteral("PICTURE")};
    QCommandLineOption setOption{
        QStringLiteral("set"),
        tr("Add the enzyme set of SET, a text file of enzyme names, one a line, to the files the "
           "first window exports. Repeat it for more sets."),
        QStringLiteral("SET")};

    // Help, version, the optional FILE argument and both options are registered here, before any
    // parse.
    StartParser() {
        parser.setApplicationDescription(tr("Converts REBASE text files into RENZ enzyme lists."));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     tr("A REBASE text file to import into the first window."),
                                     QStringLiteral("[FILE]"));
        parser.addOption(setOption);
        parser.addOption(screenshotOption);
    }

    // Parses `arguments`; --help and --version print and end the process.
    bool parse(const QStringList& arguments) {
        // The result is kept, and help and version are still checked after a failed parse, so
        // "--help -platform x" prints help on the first pass.
        const bool parsed = parser.parse(arguments);
        if (parser.isSet(QStringLiteral("help"))) {
            // Before the application exists, the parser does not know the program's name.
            QString help = parser.helpText();
            // arguments.value(0) gives an empty string for an empty list, so the placeholder is
            // then simply removed.
            help.replace(QStringLiteral("<executable_name>"), arguments.value(0));
            std::fputs(qPrintable(help), stdout);
            std::exit(0);
        }
        // showVersion prints the version and exits the process, like the help branch above.
        if (parser.isSet(QStringLiteral("version")))
            parser.showVersion();
        return parsed;
    }
};

} // namespace

void answerHelpAndVersion(const QStringList& arguments) {
    // Qt's own options, such as -platform, fail this parse: only the application removes them.
    // What is wrong is told after it has.
    StartParser().parse(arguments);
}

StartArguments parseStartArguments(const QStringList& arguments) {
    StartParser start;
    if (!start.parse(arguments))
        endWithUsageError(start.parser, start.parser.errorText());
    const QStringList files = start.parser.positionalArguments();
    if (files.size() > 1)
        endWithUsageError(start.parser, tr("only one FILE can be imported at start"));
    // An absent FILE gives an empty string through value(0); values() returns every --set in the
    // order given; value() returns the screenshot path, or empty when the option is absent.
    return {files.value(0), start.parser.values(start.setOption),
            start.parser.value(start.screenshotOption)};
}

} // namespace cleavora
