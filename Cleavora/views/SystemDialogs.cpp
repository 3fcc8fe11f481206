/*
 * Implements Dialogs with Qt's file dialogs and message boxes, all run modally through exec. Each
 * chooser gets a configured QFileDialog from a public builder, or builds one locally, and passes
 * it to run. run turns an accepted first selected URL into a ChooserOutcome, and anything else
 * into nullopt. An alert becomes a message box whose optional "Open Folder" button is found again
 * after exec by a dynamic property. showAlert then calls the stored folder opener, and if it
 * reports failure, shows a follow-up alert with the path.
 */
#include "SystemDialogs.h"

#include "Locations.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace cleavora {

namespace {

// Marks the button that opens the alert's folder.
constexpr const char* openFolderProperty = "cleavoraOpenFolder";

// Lets free functions translate under the fixed context "cleavora::SystemDialogs".
QString tr(const char* text) {
    return QCoreApplication::translate("cleavora::SystemDialogs", text);
}

// A cancelled dialog, or an accepted one with nothing selected, gives nullopt; only the first
// selected URL is used.
std::optional<ChooserOutcome> run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QList<QUrl> urls = dialog.selectedUrls();
    if (urls.isEmpty())
        return std::nullopt;
    return chooserOutcome(urls.front());
}

} // namespace

// ExistingFile lets the dialog accept only one file that already exists.
std::unique_ptr<QFileDialog> makeTextFileDialog(QWidget* parent, const QString& startFolder) {
    auto dialog = std::make_unique<QFileDialog>(parent, tr("Import Text"), startFolder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // REBASE names its releases by number (bairoch.310, bairochc.310 for the commercial subset),
    // so the extension alone says little.
    dialog->setNameFilters({tr("REBASE text files (bairoch*.* *.bairoch *.txt *.text)"),
                            tr("Gzip-compressed files (*.gz)"), tr("All files (*)")});
    return dialog;
}

std::unique_ptr<QFileDialog> makeFolderDialog(QWidget* parent, const QString& startFolder) {
    auto dialog = std::make_unique<QFileDialog>(parent, tr("Export .renz"), startFolder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Directory mode picks a folder rather than a file, and ShowDirsOnly hides files from the
    // listing.
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return dialog;
}

// The alert's title serves as both the window title and the main text; the message becomes the
// informative text below it.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const Alert& alert) {
    const auto icon =
        alert.kind == Alert::Kind::Warning ? QMessageBox::Warning : QMessageBox::Information;
    auto box = std::make_unique<QMessageBox>(icon, alert.title, alert.title, QMessageBox::NoButton,
                                             parent);
    // Plain text, so alert texts containing markup characters are shown literally.
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(alert.message);
    // Paths and error texts are worth copying.
    for (QLabel* label : box->findChildren<QLabel*>())
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Empty details add no "Show Details" section.
    if (!alert.details.isEmpty())
        box->setDetailedText(alert.details);
    if (!alert.folder.isEmpty()) {
        // The property both marks the button and carries the folder; openFolderButton checks only
        // that the property is present.
        QPushButton* open = box->addButton(tr("Open Folder"), QMessageBox::ActionRole);
        open->setProperty(openFolderProperty, alert.folder);
    }
    // OK is added after any "Open Folder" button and made the default, so Enter dismisses the box.
    box->setDefaultButton(box->addButton(tr("OK"), QMessageBox::AcceptRole));
    return box;
}

QAbstractButton* openFolderButton(const QMessageBox& box) {
    // Returns the first button that carries the marker property, or null when the alert had no
    // folder.
    for (QAbstractButton* button : box.buttons()) {
        if (button->property(openFolderProperty).isValid())
            return button;
    }
    return nullptr;
}

// The path follows the copy hint after a blank line, in a label that makeMessageBox makes
// selectable.
Alert folderNotOpenedAlert(const QString& folder) {
    return {Alert::Kind::Warning,
            reportText({.code = ReportCode::folderNotOpened}),
            reportText({.code = ReportCode::folderPathToCopy}) + QStringLiteral("\n\n") + folder,
            {},
            {}};
}

// An empty opener falls back to QDesktopServices::openUrl, so a caller passes its own opener only
// to replace that default.
SystemDialogs::SystemDialogs(FolderOpener openFolder)
    : openFolder_(openFolder ? std::move(openFolder) : FolderOpener(&QDesktopServices::openUrl)) {}

std::optional<ChooserOutcome> SystemDialogs::chooseTextFile(QWidget* parent,
                                                            const QString& startFolder) {
    // The temporary unique_ptr lives to the end of the full expression, so the dialog outlives run
    // and is deleted afterwards.
    return run(*makeTextFileDialog(parent, startFolder));
}

std::optional<ChooserOutcome> SystemDialogs::chooseFolder(QWidget* parent,
                                                          const QString& startFolder) {
    return run(*makeFolderDialog(parent, startFolder));
}

// In saving mode, the dialog accepts new file names and appends ".txt" to a name typed without a
// suffix; otherwise it opens an existing file.
std::unique_ptr<QFileDialog> makeSetFileDialog(QWidget* parent, bool saving,
                                               const QString& startFolder) {
    auto dialog = std::make_unique<QFileDialog>(
        parent, saving ? tr("Save Set As") : tr("Add Enzyme Set"), startFolder);
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters({tr("Enzyme sets (*.txt)"), tr("All files (*)")});
    if (saving)
        dialog->setDefaultSuffix(QStringLiteral("txt"));
    return dialog;
}

std::optional<ChooserOutcome> SystemDialogs::chooseSetFile(QWidget* parent,
                                                           const QString& startFolder) {
    return run(*makeSetFileDialog(parent, false, startFolder));
}

std::optional<ChooserOutcome> SystemDialogs::chooseSetFileToSave(QWidget* parent,
                                                                 const QString& startFolder) {
    return run(*makeSetFileDialog(parent, true, startFolder));
}

std::optional<ChooserOutcome> SystemDialogs::chooseSequenceFile(QWidget* parent,
                                                                const QString& startFolder) {
    // Built on the stack, because no public builder exists for this dialog.
    QFileDialog dialog(parent, tr("Open Sequence"), startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {tr("Sequences (*.fa *.fasta *.fna *.fas *.gb *.gbk *.genbank *.embl *.seq *.txt)"),
         tr("All files (*)")});
    return run(dialog);
}

bool SystemDialogs::askAlert(QWidget* parent, const Alert& alert, const QString& action) {
    const auto box = makeMessageBox(parent, alert);
    // The extra button is added after OK, and the result is true only when it was clicked; OK,
    // Escape or closing the window give false.
    QPushButton* button = box->addButton(action, QMessageBox::DestructiveRole);
    box->exec();
    return box->clickedButton() == button;
}

void SystemDialogs::showAlert(QWidget* parent, const Alert& alert) {
    const auto box = makeMessageBox(parent, alert);
    box->exec();
    // clickedButton is null when the box closes without a button. openFolderButton is also null
    // without a folder, so the null check stops an empty folder being opened. The follow-up alert
    // goes through this same method.
    if (box->clickedButton() != nullptr && box->clickedButton() == openFolderButton(*box) &&
        !openFolder_(QUrl::fromLocalFile(alert.folder)))
        showAlert(parent, folderNotOpenedAlert(alert.folder));
}

} // namespace cleavora
