#pragma once

// The desktop's own file dialogs and message boxes.

#include "Dialogs.h"

#include <memory>

class QAbstractButton;
class QFileDialog;
class QMessageBox;

namespace cleavora {

class SystemDialogs final : public Dialogs {
public:
    std::optional<ChooserOutcome> chooseTextFile(QWidget* parent,
                                                 const QString& startFolder) override;
    std::optional<ChooserOutcome> chooseFolder(QWidget* parent,
                                               const QString& startFolder) override;
    void showAlert(QWidget* parent, const Alert& alert) override;
};

// The dialogs SystemDialogs runs, built but not shown.
[[nodiscard]] std::unique_ptr<QFileDialog> makeTextFileDialog(QWidget* parent,
                                                              const QString& startFolder = {});
[[nodiscard]] std::unique_ptr<QFileDialog> makeFolderDialog(QWidget* parent,
                                                            const QString& startFolder = {});
[[nodiscard]] std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const Alert& alert);
// The button of a message box that opens the alert's folder, or null when it has none.
[[nodiscard]] QAbstractButton* openFolderButton(const QMessageBox& box);

} // namespace cleavora
