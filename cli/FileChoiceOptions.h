#pragma once

// The --supplier and --set options that choose files of an export, as `convert` and `list` take
// them.

#include "export/EnzymeSets.h"
#include "export/ExportFiles.h"
#include "platform/FileServices.h"
#include "report/Report.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora::cli {

struct FileChoiceOptions {
    std::string_view command;
    std::string_view input;
    const std::vector<std::string>& suppliers;
    const std::vector<std::string>& sets;
};

// The files the options choose: the suppliers named and every set; every supplier's file when
// neither is given; the commercial file when `allCommercial`. std::nullopt, after a usage error,
// when a supplier is named by nothing.
[[nodiscard]] std::optional<FileChoice> chooseFiles(const FileChoiceOptions& options,
                                                    const std::vector<ExportFile>& exported,
                                                    bool allCommercial);

// The sets of the files given, or std::nullopt after reporting a file that cannot be read.
[[nodiscard]] std::optional<std::vector<EnzymeSet>>
readSets(const std::vector<std::string>& setFiles, FileServices& files, const ReportSink& report);

} // namespace cleavora::cli
