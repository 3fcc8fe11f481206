#include "SystemDialogs.h"

#include "Locations.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace cleavora {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("cleavora::SystemDialogs", text);
}

std::optional<ChooserOutcome> run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QList<QUrl> urls = dialog.selectedUrls();
    if (urls.isEmpty())
        return std::nullopt;
    return chooserOutcome(urls.front());
}

} // namespace

std::unique_ptr<QFileDialog> makeTextFileDialog(QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, tr("Import Text"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // REBASE names its releases by number (bairoch.310, bairochc.310 for the commercial subset),
    // so the extension alone says little.
    dialog->setNameFilters(
        {tr("REBASE text files (bairoch*.* *.bairoch *.txt *.text)"), tr("All files (*)")});
    return dialog;
}

std::unique_ptr<QFileDialog> makeFolderDialog(QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, tr("Export .renz"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return dialog;
}

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const Alert& alert) {
    const auto icon =
        alert.kind == Alert::Kind::Warning ? QMessageBox::Warning : QMessageBox::Information;
    auto box = std::make_unique<QMessageBox>(icon, alert.title, alert.title, QMessageBox::NoButton,
                                             parent);
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(alert.message);
    if (!alert.details.isEmpty())
        box->setDetailedText(alert.details);
    box->setDefaultButton(box->addButton(tr("OK"), QMessageBox::AcceptRole));
    return box;
}

std::optional<ChooserOutcome> SystemDialogs::chooseTextFile(QWidget* parent) {
    return run(*makeTextFileDialog(parent));
}

std::optional<ChooserOutcome> SystemDialogs::chooseFolder(QWidget* parent) {
    return run(*makeFolderDialog(parent));
}

void SystemDialogs::showAlert(QWidget* parent, const Alert& alert) {
    makeMessageBox(parent, alert)->exec();
}

} // namespace cleavora
