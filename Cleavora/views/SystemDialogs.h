#pragma once

// The desktop's own file dialogs and message boxes.

#include "Dialogs.h"

#include <QUrl>

#include <functional>
#include <memory>

class QAbstractButton;
class QFileDialog;
class QMessageBox;

namespace cleavora {

class SystemDialogs final : public Dialogs {
public:
    // Shows a folder in the desktop's file manager; false when nothing could.
    using FolderOpener = std::function<bool(const QUrl&)>;

    // `openFolder` is what "Open Folder" calls: the desktop's own opener unless given.
    explicit SystemDialogs(FolderOpener openFolder = {});

    std::optional<ChooserOutcome> chooseTextFile(QWidget* parent,
                                                 const QString& startFolder) override;
    std::optional<ChooserOutcome> chooseFolder(QWidget* parent,
                                               const QString& startFolder) override;
    // Shows the alert until it is dismissed; when its "Open Folder" could not open the folder, a
    // second alert says so and shows the folder's path.
    void showAlert(QWidget* parent, const Alert& alert) override;
    bool askAlert(QWidget* parent, const Alert& alert, const QString& action) override;
    std::optional<ChooserOutcome> chooseSetFile(QWidget* parent,
                                                const QString& startFolder) override;
    std::optional<ChooserOutcome> chooseSetFileToSave(QWidget* parent,
                                                      const QString& startFolder) override;
    std::optional<ChooserOutcome> chooseSequenceFile(QWidget* parent,
                                                     const QString& startFolder) override;

private:
    FolderOpener openFolder_;
};

// The warning that no file manager opened `folder`, with its path to copy.
[[nodiscard]] Alert folderNotOpenedAlert(const QString& folder);

// The dialogs SystemDialogs runs, built but not shown.
[[nodiscard]] std::unique_ptr<QFileDialog> makeTextFileDialog(QWidget* parent,
                                                              const QString& startFolder = {});
[[nodiscard]] std::unique_ptr<QFileDialog> makeFolderDialog(QWidget* parent,
                                                            const QString& startFolder = {});
[[nodiscard]] std::unique_ptr<QFileDialog> makeSetFileDialog(QWidget* parent, bool saving,
                                                             const QString& startFolder = {});
[[nodiscard]] std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const Alert& alert);
// The button of a message box that opens the alert's folder, or null when it has none.
[[nodiscard]] QAbstractButton* openFolderButton(const QMessageBox& box);

} // namespace cleavora
