#include "RememberedChoices.h"

#include "ContentView.h"
#include "ImportSummary.h"
#include "Locations.h"
#include "RENZExportButton.h"
#include "SupplierFilesModel.h"
#include "TextImportButton.h"

#include <QCheckBox>
#include <QEvent>

namespace cleavora {

RememberedChoices::RememberedChoices(ContentView& window, RememberedState& remembered)
    : QObject(&window), window_(window), remembered_(remembered) {
    if (!remembered_.windowGeometry().isEmpty())
        window_.restoreGeometry(remembered_.windowGeometry());
    window_.installEventFilter(this);

    TextImportButton* import = window_.importButton();
    import->setStartFolder(remembered_.importFolder());
    connect(import, &TextImportButton::importFinished, this,
            [this, import] { remembered_.setImportFolder(import->startFolder()); });
    connect(import, &TextImportButton::listImported, &remembered_, &RememberedState::addRecentFile);

    RENZExportButton* exporter = window_.exportButton();
    exporter->setChosenFolder(remembered_.exportFolder());
    connect(exporter, &RENZExportButton::folderChosen, &remembered_,
            &RememberedState::setExportFolder);

    QCheckBox* modifiedDNA = window_.summary()->modifiedDNABox();
    modifiedDNA->setChecked(remembered_.leaveOutModifiedDNA());
    connect(modifiedDNA, &QCheckBox::toggled, &remembered_,
            &RememberedState::setLeaveOutModifiedDNA);

    SupplierFilesModel* files = window_.summary()->files();
    connect(files, &SupplierFilesModel::modelReset, this, &RememberedChoices::uncheckRemembered);
    connect(files, &SupplierFilesModel::choiceChanged, this, &RememberedChoices::rememberUnchecked);
}

bool RememberedChoices::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Close)
        remembered_.setWindowGeometry(window_.saveGeometry());
    return QObject::eventFilter(watched, event);
}

void RememberedChoices::uncheckRemembered() {
    SupplierFilesModel* files = window_.summary()->files();
    const QStringList unchecked = remembered_.uncheckedSuppliers();
    applying_ = true;
    for (std::size_t file = 0; file < files->files().size(); ++file) {
        if (unchecked.contains(fromUtf8(files->files()[file].name)))
            files->setChosen(file, false);
    }
    applying_ = false;
}

void RememberedChoices::rememberUnchecked() {
    if (applying_)
        return;
    // Suppliers this list does not have keep what was remembered for them.
    QStringList unchecked = remembered_.uncheckedSuppliers();
    const SupplierFilesModel* files = window_.summary()->files();
    const FileChoice choice = files->choice();
    for (std::size_t file = 0; file < files->files().size(); ++file) {
        const QString name = fromUtf8(files->files()[file].name);
        unchecked.removeAll(name);
        if (!isChosen(choice, file))
            unchecked.append(name);
    }
    if (unchecked != remembered_.uncheckedSuppliers())
        remembered_.setUncheckedSuppliers(unchecked);
}

} // namespace cleavora
