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
    // Where the last chooser of each kind started.
    QString textFileStart;
    QString folderStart;

    std::optional<ChooserOutcome> chooseTextFile(QWidget*, const QString& startFolder) override {
        ++textFileRequests;
        textFileStart = startFolder;
        return next(textFiles);
    }
    std::optional<ChooserOutcome> chooseFolder(QWidget*, const QString& startFolder) override {
        ++folderRequests;
        folderStart = startFolder;
        return next(folders);
    }
    void showAlert(QWidget*, const Alert& alert) override { alerts.push_back(alert); }
    bool askAlert(QWidget*, const Alert& alert, const QString& action) override {
        alerts.push_back(alert);
        actions.push_back(action);
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<ChooserOutcome> chooseSetFile(QWidget*, const QString&) override {
        return next(setFiles);
    }
    std::optional<ChooserOutcome> chooseSetFileToSave(QWidget*, const QString&) override {
        return next(savedSetFiles);
    }

    std::optional<ChooserOutcome> chooseSequenceFile(QWidget*, const QString&) override {
        return next(sequenceFiles);
    }

    std::deque<ChooserOutcome> setFiles;
    std::deque<ChooserOutcome> sequenceFiles;
    std::deque<ChooserOutcome> savedSetFiles;
    // The actions offered by askAlert, and its answers in turn (none left: not taken).
    std::vector<QString> actions;
    std::deque<bool> answers;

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
