// window_benchmark: how long a window takes, from the moment its file chooser closes, to show the
// new status line, the summary and the enzyme table in a painted frame, with the lines ready in
// their tab. Runs offscreen unless a platform is set.
//
//   window_benchmark FILE [RUNS]
//
// Each run opens a fresh window, lets it paint once, imports FILE through the "Import Text"
// button with a chooser that answers at once, lets the queued refresh run and paints again.

#include "ContentView.h"
#include "Dialogs.h"
#include "EnzymeTable.h"
#include "ImportSummary.h"
#include "SupplierFilesModel.h"
#include "TextImportButton.h"

#include <QApplication>
#include <QByteArray>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cleavora::bench {
namespace {

using Clock = std::chrono::steady_clock;

// A chooser that yields one file at once and notes when it closed.
class InstantDialogs final : public Dialogs {
public:
    explicit InstantDialogs(Location file) : file_(std::move(file)) {}

    std::optional<ChooserOutcome> chooseTextFile(QWidget*, const QString&) override {
        closed_ = Clock::now();
        return ChooserOutcome{file_};
    }
    std::optional<ChooserOutcome> chooseFolder(QWidget*, const QString&) override {
        return std::nullopt;
    }
    void showAlert(QWidget*, const Alert&) override {}

    [[nodiscard]] Clock::time_point closed() const { return closed_; }

private:
    Location file_;
    Clock::time_point closed_;
};

void ignoreReport(const Report&) {}

// Milliseconds from the chooser closing to a painted frame that shows the import, or a negative
// value when the window did not show it.
double timeOneImport(const Location& file) {
    auto dialogs = std::make_shared<InstantDialogs>(file);
    ContentView window(dialogs, ViewModelServices{.report = ignoreReport, .mainThread = nullptr});
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    static_cast<void>(window.grab());

    window.importButton()->choose();
    QApplication::processEvents();
    static_cast<void>(window.grab());
    const auto painted = Clock::now();

    const bool shown = window.statusLine()->text().startsWith("File contains ") &&
                       window.lineList()->model()->rowCount() > 0 &&
                       window.summary()->files()->rowCount() > 0 &&
                       window.enzymeTable()->shownRows()->rowCount() > 0;
    return shown ? std::chrono::duration<double, std::milli>(painted - dialogs->closed()).count()
                 : -1.0;
}

} // namespace
} // namespace cleavora::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_benchmark FILE [RUNS]\n");
        return 2;
    }
    const cleavora::Location file(argv[1]);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double milliseconds = cleavora::bench::timeOneImport(file);
        if (milliseconds < 0) {
            std::fprintf(stderr, "The window did not show the import of %s\n", argv[1]);
            return 1;
        }
        times.push_back(milliseconds);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f ms median of %d (min %.1f, max %.1f): chooser closed to painted status, "
                "summary and table\n",
                times[times.size() / 2], runs, times.front(), times.back());
    return 0;
}
