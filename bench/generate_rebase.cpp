// generate_rebase: writes a synthetic REBASE database in the EMBL layout, for benchmarks.

#include "RebaseGenerator.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

// Writes to --output or to standard output, and returns 1 if the file cannot be opened or if any
// write or the final flush fails.
int main(int argc, char** argv) {
    cleavora::bench::GeneratorOptions options;
    std::string output;

    CLI::App app{"Writes a synthetic REBASE database (EMBL layout) of any size"};
    app.add_option("--entries", options.entries, "Number of enzyme entries")->capture_default_str();
    app.add_option("--seed", options.seed, "Seed; the same seed gives the same bytes")
        ->capture_default_str();
    app.add_flag("--crlf", options.crlf, "End lines with CR LF instead of LF");
    app.add_option("--release", options.release, "Release number of the header")
        ->capture_default_str();
    app.add_option("--output", output, "File to write; standard output when absent");
    // Returns from main on --help or on a parse error.
    CLI11_PARSE(app, argc, argv);

    std::FILE* file = stdout;
    // Owns only a file opened here, so stdout is not closed; fclose runs when main returns, after
    // the flush.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> owned(nullptr, std::fclose);
    if (!output.empty()) {
        // Binary mode keeps "\n" from turning into CR LF on Windows, so only --crlf decides the
        // line ends.
        owned.reset(std::fopen(output.c_str(), "wb"));
        if (!owned) {
            std::cerr << "Cannot open " << output << " for writing\n";
            return 1;
        }
        file = owned.get();
    }
    bool failed = false;
    // A failed write does not stop generation; it is reported only after all pieces have been
    // written.
    cleavora::bench::generateRebase(options, [&](std::string_view piece) {
        if (std::fwrite(piece.data(), 1, piece.size(), file) != piece.size())
            failed = true;
    });
    if (std::fflush(file) != 0 || failed) {
        std::cerr << "Writing failed\n";
        return 1;
    }
    return 0;
}
