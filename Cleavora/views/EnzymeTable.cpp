#include "EnzymeTable.h"

#include "EnzymeTableModel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace cleavora {

EnzymeTable::EnzymeTable(REBaseViewModel& viewModel, QWidget* parent)
    : QWidget(parent), model_(new EnzymeTableModel(viewModel, this)),
      proxy_(new QSortFilterProxyModel(this)), filter_(new QLineEdit(this)),
      table_(new QTableView(this)) {
    proxy_->setSourceModel(model_);
    proxy_->setFilterRole(EnzymeTableModel::FilterRole);
    proxy_->setFilterKeyColumn(EnzymeTableModel::NameColumn);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy_->setSortCaseSensitivity(Qt::CaseInsensitive);

    filter_->setPlaceholderText(tr("Filter by name, site or supplier"));
    filter_->setClearButtonEnabled(true);
    connect(filter_, &QLineEdit::textChanged, proxy_, &QSortFilterProxyModel::setFilterFixedString);

    table_->setModel(proxy_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(-1, Qt::AscendingOrder);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    table_->setAlternatingRowColors(true);
    // Every row one line high and no size measured from contents, so that many rows stay cheap.
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(EnzymeTableModel::NameColumn, 110);
    table_->setColumnWidth(EnzymeTableModel::PrototypeColumn, 110);
    table_->setColumnWidth(EnzymeTableModel::SitesColumn, 200);
    table_->setColumnWidth(EnzymeTableModel::SuppliersColumn, 260);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(filter_);
    layout->addWidget(table_, 1);
}

void EnzymeTable::reload() {
    model_->reload();
}

void EnzymeTable::focusFilter() {
    filter_->setFocus(Qt::ShortcutFocusReason);
    filter_->selectAll();
}

QLineEdit* EnzymeTable::filterField() const {
    return filter_;
}
QTableView* EnzymeTable::tableView() const {
    return table_;
}
QSortFilterProxyModel* EnzymeTable::shownRows() const {
    return proxy_;
}

} // namespace cleavora
