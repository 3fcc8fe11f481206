#pragma once

// The choosers and alerts a window shows. Windows reach them only through this interface, so a
// test can answer them without a modal dialog.

#include "Alert.h"
#include "platform/FileServices.h"

#include <QString>

#include <optional>

class QWidget;

namespace cleavora {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // One plain-text file, starting in `startFolder`; std::nullopt when the user cancelled.
    [[nodiscard]] virtual std::optional<ChooserOutcome>
    chooseTextFile(QWidget* parent, const QString& startFolder) = 0;
    // One folder, starting in `startFolder`; std::nullopt when the user cancelled.
    [[nodiscard]] virtual std::optional<ChooserOutcome>
    chooseFolder(QWidget* parent, const QString& startFolder) = 0;
    // Returns when the user dismissed the alert.
    virtual void showAlert(QWidget* parent, const Alert& alert) = 0;
    // The alert with a button for `action` besides "OK"; returns whether the user chose the action.
    // Where nobody can answer, the alert is shown and the action not taken.
    [[nodiscard]] virtual bool askAlert(QWidget* parent, const Alert& alert,
                                        const QString& action) {
        static_cast<void>(action);
        showAlert(parent, alert);
        return false;
    }
    // An enzyme set's text file to read, or the file to save one to, starting in `startFolder`;
    // std::nullopt when the user cancelled, or where nobody can choose.
    [[nodiscard]] virtual std::optional<ChooserOutcome> chooseSetFile(QWidget* parent,
                                                                      const QString& startFolder) {
        static_cast<void>(parent);
        static_cast<void>(startFolder);
        return std::nullopt;
    }
    [[nodiscard]] virtual std::optional<ChooserOutcome>
    chooseSetFileToSave(QWidget* parent, const QString& startFolder) {
        static_cast<void>(parent);
        static_cast<void>(startFolder);
        return std::nullopt;
    }
    // A DNA sequence file (plain, FASTA, GenBank or EMBL) for the enzyme table's filter.
    [[nodiscard]] virtual std::optional<ChooserOutcome>
    chooseSequenceFile(QWidget* parent, const QString& startFolder) {
        static_cast<void>(parent);
        static_cast<void>(startFolder);
        return std::nullopt;
    }
};

} // namespace cleavora
