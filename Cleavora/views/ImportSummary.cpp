#include "ImportSummary.h"

#include "Locations.h"
#include "SupplierFilesModel.h"
#include "rebase/EnzymeList.h"

#include <algorithm>

#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

namespace cleavora {

namespace {

QLabel* valueLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

ImportSummary::ImportSummary(REBaseViewModel& viewModel, QWidget* parent)
    : QWidget(parent), viewModel_(viewModel), release_(valueLabel(this)), file_(valueLabel(this)),
      enzymes_(valueLabel(this)), files_(new SupplierFilesModel(viewModel, this)),
      fileTable_(new QTableView(this)),
      modifiedDNA_(new QCheckBox(tr("Leave out enzymes that need modified DNA (type R2*)"), this)) {
    auto* form = new QFormLayout;
    form->addRow(tr("Release:"), release_);
    form->addRow(tr("File:"), file_);
    form->addRow(tr("Enzymes:"), enzymes_);

    fileTable_->setModel(files_);
    fileTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fileTable_->setSelectionMode(QAbstractItemView::NoSelection);
    fileTable_->verticalHeader()->hide();
    fileTable_->verticalHeader()->setDefaultSectionSize(fileTable_->fontMetrics().height() + 6);
    fileTable_->setShowGrid(false);
    fileTable_->setWordWrap(false);
    QHeaderView* header = fileTable_->horizontalHeader();
    header->setSectionResizeMode(SupplierFilesModel::CodeColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(SupplierFilesModel::NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(SupplierFilesModel::EnzymesColumn, QHeaderView::ResizeToContents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Files to export:"), this));
    layout->addWidget(fileTable_, 1);
    layout->addWidget(modifiedDNA_);
    connect(modifiedDNA_, &QCheckBox::toggled, this, [this](bool leaveOut) {
        files_->setEnzymeFilter(EnzymeFilter{leaveOut});
        showEnzymeCount();
    });
    reload({});
}

void ImportSummary::reload(const QString& fileName) {
    files_->reload();
    const std::vector<REEnzyme>& enzymes = viewModel_.reEnzymes();
    const QString none = QStringLiteral("\u2014");
    release_->setText(enzymes.empty() ? none : fromUtf8(enzymes.front().rebaseVersion));
    file_->setText(fileName.isEmpty() ? none : fileName);
    showEnzymeCount();
}

void ImportSummary::showEnzymeCount() {
    const std::span<const REEnzyme> sold = soldEnzymes(viewModel_.reEnzymes());
    const EnzymeFilter& filter = files_->enzymeFilter();
    const auto kept = std::count_if(sold.begin(), sold.end(), [&filter](const REEnzyme& enzyme) {
        return !isLeftOut(filter, enzyme);
    });
    enzymes_->setText(QLocale().toString(static_cast<qulonglong>(kept)));
}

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

} // namespace cleavora
