#pragma once

// The choosers and alerts a window shows. Windows reach them only through this interface, so a
// test can answer them without a modal dialog.

#include "Alert.h"
#include "FileServices.h"

#include <optional>

class QWidget;

namespace cleavora {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // One plain-text file; std::nullopt when the user cancelled.
    [[nodiscard]] virtual std::optional<ChooserOutcome> chooseTextFile(QWidget* parent) = 0;
    // One folder; std::nullopt when the user cancelled.
    [[nodiscard]] virtual std::optional<ChooserOutcome> chooseFolder(QWidget* parent) = 0;
    // Returns when the user dismissed the alert.
    virtual void showAlert(QWidget* parent, const Alert& alert) = 0;
};

} // namespace cleavora
