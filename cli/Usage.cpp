#include "Usage.h"

#include "ResultOutput.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

namespace cleavora::cli {

namespace {

// The complaint about the words before any command: the first word that is not a known option.
std::string withoutCommand(const CLI::App& app, int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "-h" || word == "--help" || word == "--version")
            continue;
        if (word.starts_with('-') && word != "-")
            return renderReport(
                {.code = ReportCode::usageUnknownOption, .reason = std::string(word)});
        return renderReport({.code = ReportCode::usageUnknownCommand, .reason = std::string(word)});
    }
    std::vector<std::string> commands;
    for (const CLI::App* command : app.get_subcommands({}))
        commands.push_back(command->get_name());
    return renderReport({.code = ReportCode::usageCommandRequired, .names = std::move(commands)});
}

// The command named after a word that is neither an option nor a command, as in
// `cleavora-cli bairoch.303 convert out`; null when the words are in order.
const CLI::App* commandAfterWords(const CLI::App& app, int argc, const char* const* argv) {
    bool wordBefore = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        for (const CLI::App* command : app.get_subcommands({})) {
            if (command->get_name() == word)
                return wordBefore ? command : nullptr;
        }
        if (!word.starts_with('-') || word == "-")
            wordBefore = true;
    }
    return nullptr;
}

// "cleavora-cli convert INPUT OUTPUT": a command with its required words.
std::string commandLineOf(const CLI::App& app, const CLI::App& command) {
    std::string line = app.get_name() + " " + command.get_name();
    for (const CLI::Option* option : command.get_options()) {
        if (option->get_positional() && option->get_required())
            line += " " + option->get_name();
    }
    return line;
}

} // namespace

int reportUsageError(std::string_view command, const Report& problem) {
    return reportUsageError(command, renderReport(problem));
}

int reportUsageError(std::string_view command, std::string_view problem) {
    printProblem("cleavora-cli " + std::string(command) + ": " + std::string(problem));
    return usageErrorStatus;
}

void describeExitStatus(CLI::App& app) {
    app.footer("Exit status: 0 when the work is done, 1 when it failed (the reason is printed on "
               "standard error), 2 when the command line is wrong.\nINPUT or FILE \"-\" reads "
               "standard input.");
}

int endParse(const CLI::App& app, const CLI::ParseError& error, int argc, const char* const* argv) {
    std::ostringstream out;
    std::ostringstream err;
    if (app.exit(error, out, err) == 0) {
        ResultOutput results;
        results.write(out.str());
        return results.finish(0);
    }
    const auto commands = app.get_subcommands();
    if (const CLI::App* command = commandAfterWords(app, argc, argv))
        printProblem(app.get_name() + ": " +
                     renderReport({.code = ReportCode::usageCommandFirst,
                                   .reason = commandLineOf(app, *command)}));
    else if (commands.empty())
        printProblem(app.get_name() + ": " + withoutCommand(app, argc, argv));
    else
        printProblem(app.get_name() + " " + commands.front()->get_name() + ": " + error.what());
    // The help of the command that was given, or of the whole program.
    const std::string usage = app.help();
    std::fwrite(usage.data(), 1, usage.size(), stderr);
    return usageErrorStatus;
}

} // namespace cleavora::cli
