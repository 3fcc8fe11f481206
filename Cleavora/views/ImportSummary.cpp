/*
 * Builds the import panel: three selectable value labels for release, file and enzyme counts, a
 * read-only table over a SupplierFilesModel of export files, a row of choice buttons, and the
 * modified-DNA box. Toggling the box hands the files model a new EnzymeFilter and recounts the
 * enzymes, because the count shown depends on the same filter. reload refreshes the files model
 * first and then the labels from the view model's enzyme list. Space on the table toggles the
 * current row's choice through the event filter, and the button actions enable themselves from the
 * current row and from model resets.
 */
#include "ImportSummary.h"

#include "ActionButtons.h"
#include "Locations.h"
#include "SupplierFilesModel.h"
#include "rebase/EnzymeList.h"
#include "text/UnicodeText.h"

#include <string>
#include <unordered_set>

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

namespace cleavora {

namespace {

// Plain text so that text taken from a file is shown as it stands and never read as markup;
// selectable so that the user can copy it.
QLabel* valueLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// "629 commercial enzymes in 640 entries, of 16,703 records in the file": the enzymes the files
// hold, by name; their entries (an enzyme that cuts on both sides of its site is two); and every
// enzyme record of the file, sold or not. The records are left unsaid when not known.
QString enzymeCounts(std::size_t enzymeNames, std::size_t entries, std::size_t records) {
    // The default locale groups the digits, so 16703 shows as 16,703 in an English locale.
    const QLocale locale;
    const auto number = [&locale](std::size_t count) {
        return locale.toString(static_cast<qulonglong>(count));
    };
    // Singular or plural by count: 1 gives "1 commercial enzyme". That phrase then fills %1 of the
    // entries clause, and the entry count fills %2.
    const QString enzymes = (enzymeNames == 1 ? ImportSummary::tr("%1 commercial enzyme")
                                              : ImportSummary::tr("%1 commercial enzymes"))
                                .arg(number(enzymeNames));
    const QString inEntries =
        (entries == 1 ? ImportSummary::tr("%1 in %2 entry") : ImportSummary::tr("%1 in %2 entries"))
            .arg(enzymes, number(entries));
    // A record count of 0 means the file's record count was not told, so the record clause is
    // dropped.
    if (records == 0)
        return inEntries;
    return (records == 1 ? ImportSummary::tr("%1, of %2 record in the file")
                         : ImportSummary::tr("%1, of %2 records in the file"))
        .arg(inEntries, number(records));
}

} // namespace

ImportSummary::ImportSummary(REBaseViewModel& viewModel, QWidget* parent)
    : QWidget(parent), viewModel_(viewModel), release_(valueLabel(this)), file_(valueLabel(this)),
      enzymes_(valueLabel(this)), files_(new SupplierFilesModel(viewModel, this)),
      fileTable_(new QTableView(this)),
      modifiedDNA_(new QCheckBox(tr("Leave out enzymes that need modified DNA (type R2*)"), this)) {
    modifiedDNA_->setToolTip(
        tr("Enzymes such as DpnI and AbaSI cut only methylated or otherwise modified DNA: in a map "
           "of plain DNA they would mark sites they do not cut. Left out, they are in neither the "
           "files nor the enzyme table."));
    // The count sentence can outgrow the form's width, so it wraps.
    enzymes_->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(tr("Release:"), release_);
    form->addRow(tr("File:"), file_);
    form->addRow(tr("Enzymes:"), enzymes_);

    fileTable_->setModel(files_);
    // The table is read-only. Choices change only through the actions and Space, and the
    // single-row selection gives those actions one current row.
    fileTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fileTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    fileTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With tab navigation off, Tab leaves the table instead of stepping through its cells.
    fileTable_->setTabKeyNavigation(false);
    // The panel filters the table's key presses so that eventFilter can take Space.
    fileTable_->installEventFilter(this);
    fileTable_->verticalHeader()->hide();
    fileTable_->verticalHeader()->setDefaultSectionSize(fileTable_->fontMetrics().height() + 6);
    fileTable_->setShowGrid(false);
    fileTable_->setWordWrap(false);
    QHeaderView* header = fileTable_->horizontalHeader();
    // The code and count columns fit their contents, and the supplier name takes the width left
    // over.
    header->setSectionResizeMode(SupplierFilesModel::CodeColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(SupplierFilesModel::NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(SupplierFilesModel::EnzymesColumn, QHeaderView::ResizeToContents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Files to export:"), this));
    layout->addWidget(fileTable_, 1);
    // buildChoiceButtons connects to the table's selection model, which setModel replaces, so it
    // must run after the model is set.
    layout->addLayout(buildChoiceButtons());
    layout->addWidget(modifiedDNA_);
    connect(modifiedDNA_, &QCheckBox::toggled, this, [this](bool leaveOut) {
        files_->setEnzymeFilter(EnzymeFilter{leaveOut});
        showEnzymeCount();
    });
    // An empty file name shows a dash, and no record count is told until the first real reload.
    reload({});
}

QHBoxLayout* ImportSummary::buildChoiceButtons() {
    // Each action is added to the table and to the panel, and its triggered signal goes to the
    // slot. For Add Enzyme Set the slot is the panel's own signal, so triggering it only emits
    // addSetRequested.
    const auto add = [this](const QString& text, auto slot) {
        QAction* action = addListAction(*fileTable_, *this, text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    allAction_ = add(tr("All"), [this] { files_->setAllChosen(true); });
    noneAction_ = add(tr("None"), [this] { files_->setAllChosen(false); });
    onlyAction_ = add(tr("Only this"), [this] {
        // With no current row, row is -1 and nothing is chosen.
        if (const int row = fileTable_->currentIndex().row(); row >= 0)
            files_->chooseOnly(static_cast<std::size_t>(row));
    });
    addSetAction_ = add(tr("Add Enzyme Set\u2026"), &ImportSummary::addSetRequested);
    removeSetAction_ = add(tr("Remove Set"), [this] {
        if (const int row = fileTable_->currentIndex().row(); row >= 0)
            files_->removeSet(static_cast<std::size_t>(row));
    });
    // Only this needs a current row. Remove Set also needs that row to lie within the model's
    // files and to be of kind set, so supplier files cannot be removed. The bound check matters
    // after a reset shrinks the list.
    const auto followCurrentRow = [this] {
        const int row = fileTable_->currentIndex().row();
        const auto& files = files_->files();
        onlyAction_->setEnabled(row >= 0);
        removeSetAction_->setEnabled(row >= 0 && static_cast<std::size_t>(row) < files.size() &&
                                     files[static_cast<std::size_t>(row)].kind ==
                                         ExportFile::Kind::set);
    };
    connect(fileTable_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            followCurrentRow);
    // A reset can change which rows are sets, so the enabled states are worked out again.
    connect(files_, &QAbstractItemModel::modelReset, this, followCurrentRow);
    // Run once now so that the buttons start right before any row becomes current.
    followCurrentRow();

    return actionButtonRow(*this,
                           {allAction_, noneAction_, onlyAction_, addSetAction_, removeSetAction_});
}

bool ImportSummary::eventFilter(QObject* watched, QEvent* event) {
    // Space toggles the current row's box whichever of its cells has the focus.
    if (watched == fileTable_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // The row's new state is the opposite of what the model's choice holds for it.
        if (const int row = fileTable_->currentIndex().row(); row >= 0) {
            const auto file = static_cast<std::size_t>(row);
            files_->setChosen(file, !isChosen(files_->choice(), file));
        }
        // Space is consumed even with no current row, so the view never handles it a second time.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ImportSummary::reload(const QString& fileName, const QString& releaseDate,
                           std::size_t recordCount) {
    // The files model catches up first. recordCount_ is then stored before showEnzymeCount reads
    // it.
    files_->reload();
    recordCount_ = recordCount;
    const std::vector<REEnzyme>& enzymes = viewModel_.reEnzymes();
    const QString none = QStringLiteral("\u2014");
    // The first entry's rebaseVersion names the release. With a date, the label becomes "release
    // (date)", and an empty list shows a dash with any date dropped.
    const QString release = enzymes.empty() ? none : fromUtf8(enzymes.front().rebaseVersion);
    release_->setText(releaseDate.isEmpty() || enzymes.empty()
                          ? release
                          : tr("%1 (%2)").arg(release, releaseDate));
    file_->setText(fileName.isEmpty() ? none : fileName);
    showEnzymeCount();
}

void ImportSummary::showEnzymeCount() {
    const std::vector<REEnzyme>& enzymes = viewModel_.reEnzymes();
    // Only entries of sold enzymes are counted. kept counts entries, and names counts distinct
    // canonical acronyms: an enzyme with two entries adds 2 to kept but 1 to names.
    const std::span<const REEnzyme> sold = soldEnzymes(enzymes);
    const EnzymeFilter& filter = files_->enzymeFilter();
    std::size_t kept = 0;
    std::unordered_set<std::string> names;
    for (const REEnzyme& enzyme : sold) {
        if (isLeftOut(filter, enzyme))
            continue;
        ++kept;
        names.insert(canonicalForm(enzyme.acronym));
    }
    // An empty list shows a dash whatever the record count is.
    enzymes_->setText(enzymes.empty() ? QStringLiteral("\u2014")
                                      : enzymeCounts(names.size(), kept, recordCount_));
}

// The accessors hand out the panel's child widgets and actions; the widgets have the panel as
// their Qt parent.
QLabel* ImportSummary::releaseLabel() const {
    return release_;
}
QLabel* ImportSummary::fileLabel() const {
    return file_;
}
QLabel* ImportSummary::enzymesLabel() const {
    return enzymes_;
}
QTableView* ImportSummary::fileTable() const {
    return fileTable_;
}
SupplierFilesModel* ImportSummary::files() const {
    return files_;
}
QCheckBox* ImportSummary::modifiedDNABox() const {
    return modifiedDNA_;
}
QAction* ImportSummary::allAction() const {
    return allAction_;
}
QAction* ImportSummary::noneAction() const {
    return noneAction_;
}
QAction* ImportSummary::onlyThisAction() const {
    return onlyAction_;
}
QAction* ImportSummary::addSetAction() const {
    return addSetAction_;
}
QAction* ImportSummary::removeSetAction() const {
    return removeSetAction_;
}

} // namespace cleavora
