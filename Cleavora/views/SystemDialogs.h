#pragma once

// The desktop's own file dialogs and message boxes.

#include "Dialogs.h"

#include <memory>

class QFileDialog;
class QMessageBox;

namespace cleavora {

class SystemDialogs final : public Dialogs {
public:
    std::optional<ChooserOutcome> chooseTextFile(QWidget* parent) override;
    std::optional<ChooserOutcome> chooseFolder(QWidget* parent) override;
    void showAlert(QWidget* parent, const Alert& alert) override;
};

// The dialogs SystemDialogs runs, built but not shown.
[[nodiscard]] std::unique_ptr<QFileDialog> makeTextFileDialog(QWidget* parent);
[[nodiscard]] std::unique_ptr<QFileDialog> makeFolderDialog(QWidget* parent);
[[nodiscard]] std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const Alert& alert);

} // namespace cleavora
