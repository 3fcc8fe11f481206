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
};

} // namespace cleavora
