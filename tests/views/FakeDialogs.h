#pragma once

// A Dialogs double: choosers answer from queues filled by the test (an empty queue cancels), and
// alerts are recorded instead of shown.

#include "Dialogs.h"

#include <deque>
#include <optional>
#include <vector>

namespace cleavora::testing {

class FakeDialogs final : public Dialogs {
public:
    std::deque<ChooserOutcome> textFiles;
    std::deque<ChooserOutcome> folders;
    std::vector<Alert> alerts;
    int textFileRequests = 0;
    int folderRequests = 0;

    std::optional<ChooserOutcome> chooseTextFile(QWidget*) override {
        ++textFileRequests;
        return next(textFiles);
    }
    std::optional<ChooserOutcome> chooseFolder(QWidget*) override {
        ++folderRequests;
        return next(folders);
    }
    void showAlert(QWidget*, const Alert& alert) override { alerts.push_back(alert); }

private:
    static std::optional<ChooserOutcome> next(std::deque<ChooserOutcome>& queue) {
        if (queue.empty())
            return std::nullopt;
        ChooserOutcome outcome = queue.front();
        queue.pop_front();
        return outcome;
    }
};

} // namespace cleavora::testing
