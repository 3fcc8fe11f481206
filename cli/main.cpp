// cleavora-cli: the converter from a terminal, and tools to look inside the data.

#include "Commands.h"

#include "Usage.h"
#include "platform/LostMappedText.h"
#include "platform/MemoryExhaustion.h"
#include "platform/TemporaryFiles.h"
#include "report/FileError.h"
#include "report/Report.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

namespace {

// The import commands map their input: should it shrink while it is mapped, they end with this
// message and status 1 rather than being killed by the signal. Nothing is written by then.
void exitOnLostInput(const std::string& input) {
    // The whole line is rendered here, before the command runs, from a readFailed report whose
    // reason describes `input` as lost while read.
    cleavora::exitOnLostMappedText(cleavora::renderReport(
        {.code = cleavora::ReportCode::readFailed,
         .reason = cleavora::describe(
             {.kind = cleavora::FileError::Kind::lostWhileRead, .path = input})}));
}

} // namespace

// Builds the command line with one subcommand per tool, each filling its own options struct during
// parsing. Parse errors, --help and --version all end in endParse. Otherwise the subcommand given
// runs inside a guard that turns running out of memory into status 1.
int main(int argc, char** argv) {
    using namespace cleavora::cli;
    // Set up first, before any command can create a temporary file.
    cleavora::removeTemporaryFileOnInterrupt();

    CLI::App app{"Converts REBASE EMBL text files into RENZ enzyme lists", "cleavora-cli"};
    // CLI11 signals --version and --help as ParseErrors, so both finish in endParse, which prints
    // them on standard output with status 0.
    app.set_version_flag("--version", std::string("cleavora-cli ") + CLEAVORA_VERSION);
    // Exactly one subcommand: giving none or two is a parse error, which endParse reports with
    // status 2.
    app.require_subcommand(1);
    describeExitStatus(app);

    // Parsing writes each flag and option straight into this struct, which must outlive app.parse
    // because runList reads it afterwards.
    ListOptions list;
    auto* listCommand = app.add_subcommand("list", "Import a REBASE file and list its enzymes");
    listCommand->add_option("INPUT", list.input, "REBASE text file (EMBL layout)")->required();
    listCommand->add_flag("--json", list.json,
                          "Print the enzyme list as JSON; with --cuts, the entries of the enzymes "
                          "listed, with their cuts and positions");
    // Kept so that the options below can depend on it: --circular, --linear, --min-cuts and
    // --max-cuts are refused at parse time without --cuts.
    auto* cutsOption =
        listCommand
            ->add_option("--cuts", list.cuts,
                         "Only the enzymes that cut this DNA sequence, with how often and where "
                         "(IUPAC letters; blanks, digits and line ends skipped); @FILE reads it "
                         "from a plain, FASTA, GenBank or EMBL file, - from standard input")
            ->type_name("SEQUENCE");
    auto* circularFlag =
        listCommand
            ->add_flag("--circular", list.circular,
                       "The --cuts sequence is circular: a site may run across its end")
            ->needs(cutsOption);
    // excludes makes giving both --linear and --circular a parse error; it needs circularFlag,
    // declared just above.
    listCommand
        ->add_flag("--linear", list.linear,
                   "The --cuts sequence is linear, though its file calls it circular")
        ->needs(cutsOption)
        ->excludes(circularFlag);
    listCommand
        ->add_option("--min-cuts", list.minCuts,
                     "Only the enzymes that cut at least N times (default 1, or 0 with "
                     "--max-cuts 0)")
        ->type_name("N")
        ->needs(cutsOption);
    listCommand
        ->add_option("--max-cuts", list.maxCuts,
                     "Only the enzymes that cut at most N times; 0 lists those that do not cut")
        ->type_name("N")
        ->needs(cutsOption);
    // expected(1) with TakeAll: each --supplier takes one word, and repeating the option adds to
    // the earlier values instead of replacing them; every --supplier and --set below works the
    // same way.
    listCommand
        ->add_option("--supplier", list.suppliers,
                     "Only the enzymes of this supplier's file, named as convert takes it; "
                     "repeatable")
        ->type_name("SUPPLIER")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    listCommand
        ->add_option("--set", list.sets,
                     "Only the enzymes of the enzyme set of FILE (enzyme names, one a line); "
                     "repeatable")
        ->type_name("FILE")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    listCommand->add_flag("--no-modified-dna", list.noModifiedDNA,
                          "Leave out enzymes that need modified DNA (type R2*)");

    ConvertOptions convert;
    auto* convertCommand =
        app.add_subcommand("convert", "Import a REBASE file and export its RENZ files");
    // Both positionals are required, so leaving out INPUT or OUTPUT ends in endParse with status
    // 2.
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
    // The JSON account takes standard output for itself, which is why the report lines of convert
    // go to standard error when this is set.
    convertCommand->add_flag("--json", convert.json,
                             "Print an account of the conversion as JSON; the lines go to "
                             "standard error");
    convertCommand->add_flag("--no-modified-dna", convert.noModifiedDNA,
                             "Leave out enzymes that need modified DNA (type R2*)");

    InspectOptions inspect;
    auto* inspectCommand = app.add_subcommand("inspect", "Decode a RENZ file");
    inspectCommand->add_option("FILE", inspect.file, "RENZ file")->required();
    inspectCommand->add_flag("--json", inspect.json, "Print the entries as JSON");

    DiffOptions diff;
    auto* diffCommand = app.add_subcommand(
        "diff", "Compare two REBASE releases: what changed for the commercial enzymes");
    diffCommand->add_option("OLD", diff.oldFile, "The older REBASE text file")->required();
    diffCommand->add_option("NEW", diff.newFile, "The newer REBASE text file")->required();
    diffCommand
        ->add_option("--set", diff.sets,
                     "Check the enzyme set of FILE (enzyme names, one a line) first; repeatable")
        ->type_name("FILE")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    diffCommand
        ->add_option("--supplier", diff.suppliers,
                     "Limit every section to this supplier, named as convert takes it; "
                     "repeatable")
        ->type_name("SUPPLIER")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    diffCommand->add_flag("--json", diff.json, "Print the changes as JSON");

    FetchOptions fetch;
    auto* fetchCommand = app.add_subcommand(
        "fetch", "Download the current REBASE release and print where it was saved");
    // Unlike the other commands' positionals, FOLDER is optional.
    fetchCommand->add_option("FOLDER", fetch.folder,
                             "Folder to save it in (default: $XDG_DATA_HOME/Cleavora/releases)");
    fetchCommand->add_flag("--commercial", fetch.commercial,
                           "The commercial enzymes only (bairochc.NNN)");
    fetchCommand
        ->add_option("--from", fetch.from,
                     "A folder holding VERSION and the releases, or a release file's URL "
                     "(ftp, https, http or file; default: ftp://ftp.neb.com/pub/rebase/)")
        ->type_name("URL");
    // Without --force, a release already present and complete is kept, and nothing is downloaded.
    fetchCommand->add_flag("--force", fetch.force,
                           "Download again a release already present and complete");

    try {
        // Only parsing is inside the try: errors the commands raise later are not ParseErrors and
        // are not turned into usage errors.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // endParse prints the problem and the usage on standard error and gives 2, except for
        // --help and --version.
        return endParse(app, error, argc, argv);
    }

    // Running out of memory is a failure like others: the operations say so where they run out,
    // and whatever else runs out ends here.
    return cleavora::unlessMemoryRunsOut(
        [&] {
            // A subcommand object tests true when it was given. Since exactly one is required,
            // only one branch runs, and inspect is the one left when the others were not given.
            if (*listCommand) {
                // The lost-input handler is set up for the command's input before the command
                // runs; fetch reads no local input and sets up none.
                exitOnLostInput(list.input);
                return runList(list);
            }
            if (*convertCommand) {
                exitOnLostInput(convert.input);
                return runConvert(convert);
            }
            if (*fetchCommand)
                return runFetch(fetch);
            if (*diffCommand) {
                exitOnLostInput(diff.oldFile);
                return runDiff(diff);
            }
            // inspect gets no lost-input handler here.
            return runInspect(inspect);
        },
        [] {
            // The memoryExhausted line carries no reason and is written with fputs straight to
            // standard error, not through a ResultOutput or printProblem; the status is 1, like
            // any other failure.
            const std::string line =
                "cleavora-cli: " +
                cleavora::renderReport({.code = cleavora::ReportCode::memoryExhausted});
            std::fputs((line + "\n").c_str(), stderr);
            return 1;
        });
}
