#pragma once

// Small REBASE texts in the real layout, and a window wired to a FakeDialogs and a line
// recorder.

#include "ContentView.h"
#include "FakeDialogs.h"
#include "REBaseViewModel.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cleavora::testing {

// Release 310 with suppliers B (Alpha Labs) and N (Beta Labs); AatII and EcoRI are kept, the
// methylase is not.
inline constexpr std::string_view twoEnzymes = R"(CC
CC   REBASE version 310                                           bairoch.310
CC
CC   REBASE codes for commercial sources of enzymes
CC
CC   B=Alpha Labs (10/24)
CC   N=Beta Labs (10/24)

//
ID   AatII
ET   R2
OS   Acetobacter aceti
PT   AatII
RS   GACGTC, 5;
CR   BN.
//
ID   EcoRI
ET   R2
OS   Escherichia coli
PT   EcoRI
RS   GAATTC, 1;
CR   N.
//
ID   M.AacDam
ET   M2
CR   .
//
)";
inline constexpr int twoEnzymesLines = 26;
inline constexpr int twoEnzymesRecords = 3;

// Lines, some of them equal, that hold no EMBL entry.
inline constexpr std::string_view noEntry = "just some text\nsame line\nsame line\n";

// Writes `text` to `name` inside `folder` and returns its location.
inline Location writeFile(const QTemporaryDir& folder, const QString& name, std::string_view text) {
    const QString fileName = QDir(folder.path()).filePath(name);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text.data(), static_cast<qint64>(text.size()));
    return Location(QFile::encodeName(fileName).toStdString());
}

// A window whose choosers and alerts are FakeDialogs and whose printed lines are recorded.
struct TestWindow {
    explicit TestWindow(ViewModelServices services = {})
        : dialogs(std::make_shared<FakeDialogs>()), printed(std::make_shared<Lines>()),
          window(dialogs, withRecorder(std::move(services), printed)) {}

    using Lines = std::vector<std::string>;

    std::shared_ptr<FakeDialogs> dialogs;
    std::shared_ptr<Lines> printed;
    ContentView window;

private:
    static ViewModelServices withRecorder(ViewModelServices services,
                                          const std::shared_ptr<Lines>& lines) {
        services.report = [lines](const Report& report) { lines->push_back(renderReport(report)); };
        return services;
    }
};

} // namespace cleavora::testing
