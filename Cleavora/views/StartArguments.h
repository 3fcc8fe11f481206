#pragma once

// The command line of the desktop application: `cleavora [--set SET]... [FILE]` imports FILE into
// the first window, as the desktop does when it opens a file with the application, and adds each
// enzyme set SET to the files it exports.

#include <QString>
#include <QStringList>

namespace cleavora {

struct StartArguments {
    // The file to import; empty for none.
    QString file;
    // Enzyme set files to add to the first window's files to export.
    QStringList sets;
    // Where to save a picture of the first window before quitting; empty for none.
    QString screenshot;
};

// Answers --help and --version among `arguments`, the program's name first, by printing and ending
// the process; they need no display, so this runs before the application starts. Does nothing
// otherwise, whatever else the arguments hold.
void answerHelpAndVersion(const QStringList& arguments);

// Parses `arguments`, the program's name first, once the application has removed its own
// options. --help and --version print and end the process; so does a wrong command line, with exit
// status 2.
[[nodiscard]] StartArguments parseStartArguments(const QStringList& arguments);

} // namespace cleavora
