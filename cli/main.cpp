// cleavora-cli: the converter from a terminal, and tools to look inside the data.

#include "Commands.h"

#include "Usage.h"
#include "platform/LostMappedText.h"
#include "platform/MemoryExhaustion.h"
#include "platform/TemporaryFiles.h"
#include "report/Quoting.h"
#include "report/Report.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

namespace {

// The import commands map their input: should it shrink while it is mapped, they end with this
// message and status 1 rather than being killed by the signal. Nothing is written by then.
void exitOnLostInput(const std::string& input) {
    cleavora::exitOnLostMappedText(cleavora::renderReport(
        {.code = cleavora::ReportCode::readFailed,
         .reason = "The file " + cleavora::quotedName(input) +
                   " shrank or became unreadable while it was being read."}));
}

} // namespace

int main(int argc, char** argv) {
    using namespace cleavora::cli;
    cleavora::removeTemporaryFileOnInterrupt();

    CLI::App app{"Converts REBASE EMBL text files into RENZ enzyme lists", "cleavora-cli"};
    app.set_version_flag("--version", std::string("cleavora-cli ") + CLEAVORA_VERSION);
    app.require_subcommand(1);
    describeExitStatus(app);

    ListOptions list;
    auto* listCommand = app.add_subcommand("list", "Import a REBASE file and list its enzymes");
    listCommand->add_option("INPUT", list.input, "REBASE text file (EMBL layout)")->required();
    auto* jsonFlag = listCommand->add_flag("--json", list.json, "Print the enzyme list as JSON");
    auto* cutsOption =
        listCommand
            ->add_option("--cuts", list.cuts,
                         "Only the enzymes with a site in this DNA sequence, on either strand "
                         "(A, C, G, T; blanks, digits and line ends skipped; - reads it from "
                         "standard input)")
            ->type_name("SEQUENCE")
            ->excludes(jsonFlag);
    listCommand
        ->add_flag("--circular", list.circular,
                   "The --cuts sequence is circular: a site may run across its end")
        ->needs(cutsOption);

    ConvertOptions convert;
    auto* convertCommand =
        app.add_subcommand("convert", "Import a REBASE file and export its RENZ files");
    convertCommand->add_option("INPUT", convert.input, "REBASE text file (EMBL layout)")
        ->required();
    convertCommand->add_option("OUTPUT", convert.outputFolder, "Folder to export into")->required();
    convertCommand
        ->add_option(
            "--supplier", convert.suppliers,
            "Write this supplier's file: its REBASE code (any case), codes separated by commas, "
            "or its name or the start of it (any case); repeatable")
        ->type_name("SUPPLIER")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    convertCommand
        ->add_option("--set", convert.sets,
                     "Write the enzyme set of FILE (enzyme names, one a line) as a file of its "
                     "own; repeatable")
        ->type_name("FILE")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    convertCommand->add_flag("--prune", convert.prune,
                             "Remove the release's files that this export did not write");
    convertCommand->add_flag("--no-all-commercial", convert.noAllCommercial,
                             "Leave out \"All Commercial Enzymes.renz\"");
    convertCommand->add_flag("--json", convert.json,
                             "Print an account of the conversion as JSON; the lines go to "
                             "standard error");
    convertCommand->add_flag("--no-modified-dna", convert.noModifiedDNA,
                             "Leave out enzymes that need modified DNA (type R2*)");

    InspectOptions inspect;
    auto* inspectCommand = app.add_subcommand("inspect", "Decode a RENZ file");
    inspectCommand->add_option("FILE", inspect.file, "RENZ file")->required();
    inspectCommand->add_flag("--json", inspect.json, "Print the entries as JSON");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return endParse(app, error, argc, argv);
    }

    // Running out of memory is a failure like others: the operations say so where they run out,
    // and whatever else runs out ends here.
    return cleavora::unlessMemoryRunsOut(
        [&] {
            if (*listCommand) {
                exitOnLostInput(list.input);
                return runList(list);
            }
            if (*convertCommand) {
                exitOnLostInput(convert.input);
                return runConvert(convert);
            }
            return runInspect(inspect);
        },
        [] {
            std::fputs("cleavora-cli: There isn\u2019t enough memory.\n", stderr);
            return 1;
        });
}
