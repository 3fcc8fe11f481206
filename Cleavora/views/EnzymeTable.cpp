/*
 * Builds the enzyme widget: a filter row, a count label, a splitter holding the table and the
 * detail view, and the set buttons. Every filter control leads to applyFilter, which passes a
 * typed text or an opened sequence to the row filter, shows or hides the Cuts column, and
 * refreshes the count and the details. A sequence opened from a file is kept in opened_ and
 * applies only while the filter text equals openedText_. The proxy's reset, insert, remove and
 * layout signals keep the count current.
 */
#include "EnzymeTable.h"

#include "ActionButtons.h"
#include "DroppedFile.h"
#include "EnzymeDetails.h"
#include "EnzymeRowFilter.h"
#include "EnzymeTableModel.h"
#include "Locations.h"
#include "platform/MemoryExhaustion.h"

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace cleavora {

// The initializers run in declaration order, so model_ is built before proxy_, which takes
// *model_.
EnzymeTable::EnzymeTable(REBaseViewModel& viewModel, QWidget* parent)
    : QWidget(parent), model_(new EnzymeTableModel(viewModel, this)),
      proxy_(new EnzymeRowFilter(*model_, this)), filter_(new QLineEdit(this)),
      circular_(new QCheckBox(tr("Circular"), this)),
      cutsOnce_(new QCheckBox(tr("Cuts once"), this)),
      doesNotCut_(new QCheckBox(tr("Doesn\u2019t cut"), this)),
      openSequence_(new QToolButton(this)), count_(new QLabel(this)), table_(new QTableView(this)),
      details_(new EnzymeDetails(this)), checked_(new QLabel(this)),
      checkedOnly_(new QCheckBox(tr("Show checked only"), this)) {
    filter_->setPlaceholderText(
        tr("Filter by name, site or supplier; \u201C=\u201D and a DNA sequence: the enzymes that "
           "cut it"));
    filter_->setClearButtonEnabled(true);
    circular_->setToolTip(tr("A sequence after \u201C=\u201D is circular: a site may run across "
                             "its end and its start"));
    connect(filter_, &QLineEdit::textChanged, this, &EnzymeTable::applyFilter);
    connect(circular_, &QCheckBox::toggled, this, &EnzymeTable::applyFilter);
    cutsOnce_->setToolTip(tr("With a sequence in the filter: the enzymes that cut it once"));
    doesNotCut_->setToolTip(
        tr("With a sequence in the filter: the enzymes that do not cut it, to spare a part"));
    // One quick filter at a time.
    connect(cutsOnce_, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked)
            doesNotCut_->setChecked(false);
        applyFilter();
    });
    connect(doesNotCut_, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked)
            cutsOnce_->setChecked(false);
        applyFilter();
    });
    openSequence_->setText(tr("Open Sequence\u2026"));
    openSequence_->setToolTip(tr("Filter by the sequence of a FASTA, GenBank, EMBL or plain text "
                                 "file; a file can also be dropped on the filter"));
    connect(openSequence_, &QToolButton::clicked, this, &EnzymeTable::openSequenceRequested);
    filter_->installEventFilter(this);
    count_->setTextFormat(Qt::PlainText);

    table_->setModel(proxy_);
    table_->setSortingEnabled(true);
    // Column -1 keeps the rows in source order until the user clicks a header.
    table_->sortByColumn(-1, Qt::AscendingOrder);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(false);
    table_->setAlternatingRowColors(true);
    // Tab moves on to the next control; the arrow keys move within the table.
    table_->setTabKeyNavigation(false);
    // Every row one line high and no size measured from contents, so that many rows stay cheap.
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height is the font height plus 6 pixels, e.g. 14 + 6 = 20.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    QHeaderView* header = table_->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The sites and the suppliers are the long texts: they take the spare width.
    header->setSectionResizeMode(EnzymeTableModel::SiteColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(EnzymeTableModel::SuppliersColumn, QHeaderView::Stretch);
    const QFontMetrics metrics = table_->fontMetrics();
    // Start widths are measured from sample texts in the table's font, so they scale with it; the
    // user can still resize these Interactive columns.
    table_->setColumnWidth(EnzymeTableModel::NameColumn,
                           metrics.horizontalAdvance(QStringLiteral("Bsp1286IIM")));
    table_->setColumnWidth(EnzymeTableModel::OverhangColumn,
                           metrics.horizontalAdvance(QStringLiteral("Overhang 5\u2032 4 nt")));
    table_->setColumnWidth(EnzymeTableModel::TypeColumn,
                           metrics.horizontalAdvance(QStringLiteral("Type RM2")));
    table_->setColumnWidth(EnzymeTableModel::IsoschizomersColumn,
                           metrics.horizontalAdvance(QStringLiteral("BssHII, PauI, PteI, BsePI")));
    // Hidden from the start; applyFilter shows the column only while the model holds a sequence.
    table_->setColumnHidden(EnzymeTableModel::CutsColumn, true);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &EnzymeTable::showDetails);
    // Activation refreshes the details and moves the focus to them.
    connect(table_, &QAbstractItemView::activated, this, [this] {
        showDetails();
        details_->setFocus(Qt::OtherFocusReason);
    });
    // The count follows every change to the proxy's rows, whether it comes from filtering, a model
    // reset or sorting.
    connect(proxy_, &QAbstractItemModel::modelReset, this, &EnzymeTable::showCount);
    connect(proxy_, &QAbstractItemModel::rowsInserted, this, &EnzymeTable::showCount);
    connect(proxy_, &QAbstractItemModel::rowsRemoved, this, &EnzymeTable::showCount);
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, &EnzymeTable::showCount);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filter_, 1);
    filterRow->addWidget(openSequence_);
    filterRow->addWidget(circular_);
    filterRow->addWidget(cutsOnce_);
    filterRow->addWidget(doesNotCut_);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(table_);
    splitter->addWidget(details_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(filterRow);
    layout->addWidget(count_);
    layout->addWidget(splitter, 1);
    // buildSetButtons uses table_, proxy_, model_ and checked_, which the initializer list has
    // already built.
    layout->addLayout(buildSetButtons());
    setTabOrder(filter_, openSequence_);
    setTabOrder(openSequence_, circular_);
    setTabOrder(circular_, cutsOnce_);
    setTabOrder(cutsOnce_, doesNotCut_);
    setTabOrder(doesNotCut_, table_);
    setTabOrder(table_, details_);
    showCount();
}

QHBoxLayout* EnzymeTable::buildSetButtons() {
    const auto add = [this](const QString& text, auto slot) {
        QAction* action = addListAction(*table_, *this, text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    checkShown_ = add(tr("Check Shown"), [this] {
        // Maps each proxy row back to its source row, so only the rows the filter passes are
        // checked, in one setChecked call.
        std::vector<int> rows;
        for (int row = 0; row < proxy_->rowCount(); ++row)
            rows.push_back(proxy_->mapToSource(proxy_->index(row, 0)).row());
        model_->setChecked(rows, true);
    });
    uncheckAll_ = add(tr("Uncheck All"), [this] {
        // Covers every source row, including the ones the filter hides, e.g. rows 0 to 639 for 640
        // enzymes.
        std::vector<int> rows(static_cast<std::size_t>(model_->rowCount()));
        for (std::size_t row = 0; row < rows.size(); ++row)
            rows[row] = static_cast<int>(row);
        model_->setChecked(rows, false);
    });
    saveSet_ = add(tr("Save Set As\u2026"), &EnzymeTable::saveSetRequested);
    table_->installEventFilter(this);
    checked_->setTextFormat(Qt::PlainText);
    connect(model_, &EnzymeTableModel::checkedChanged, this, &EnzymeTable::showChecked);
    // The count is refreshed because hiding unchecked rows changes how many show.
    connect(checkedOnly_, &QCheckBox::toggled, this, [this](bool checkedOnly) {
        proxy_->setCheckedOnly(checkedOnly);
        showCount();
    });
    // Sets the label and the enabled state of Save and Uncheck All before any check is made.
    showChecked();
    QHBoxLayout* row = actionButtonRow(*this, {checkShown_, uncheckAll_, saveSet_}, checked_);
    row->insertWidget(1, checkedOnly_);
    return row;
}

bool EnzymeTable::eventFilter(QObject* watched, QEvent* event) {
    // A file dropped on the filter is a sequence to filter by.
    if (watched == filter_ &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::Drop)) {
        // Only a drag that carries a file is taken; otherwise returning false lets the line edit
        // handle the event as usual.
        auto* drop = static_cast<QDropEvent*>(event);
        const std::optional<QUrl> file = droppedFile(drop->mimeData());
        if (!file)
            return false;
        // Both DragEnter and Drop are accepted so that the drag shows as allowed; only Drop opens
        // the file.
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop)
            openSequenceFile(locationFromLocalFile(file->toLocalFile()));
        return true;
    }
    // Space toggles the current row's check whichever of its cells has the focus.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // The toggle goes through the proxy's setData on the Name cell of the current row, so the
        // model's checking rules and signals apply whichever column is current.
        if (const QModelIndex current = table_->currentIndex(); current.isValid()) {
            const QModelIndex name = current.siblingAtColumn(EnzymeTableModel::NameColumn);
            proxy_->setData(
                name, name.data(Qt::CheckStateRole) == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                Qt::CheckStateRole);
        }
        // Space is consumed even with no current row, so the view's own Space handling never runs.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void EnzymeTable::showChecked() {
    // With none checked, Save and Uncheck All are disabled.
    const std::size_t count = model_->checkedNames().size();
    checked_->setText(tr("%1 checked").arg(QLocale().toString(static_cast<qulonglong>(count))));
    saveSet_->setEnabled(count > 0);
    uncheckAll_->setEnabled(count > 0);
}

// The model reload does nothing unless the list was replaced; the details and the count are
// refreshed either way.
void EnzymeTable::reload() {
    model_->reload();
    showDetails();
    showCount();
}

void EnzymeTable::focusFilter() {
    filter_->setFocus(Qt::ShortcutFocusReason);
    filter_->selectAll();
}

void EnzymeTable::setEnzymeFilter(const EnzymeFilter& filter) {
    proxy_->setEnzymeFilter(filter);
    showCount();
}

void EnzymeTable::openSequenceFile(const Location& location) {
    const QString fileName = fromUtf8(lastPathComponent(location));
    // The reason goes into count_, where it stays until the next showCount overwrites it.
    const auto refuse = [&](const std::string& reason) {
        count_->setText(tr("%1 was not read: %2").arg(fileName, fromUtf8(reason)));
    };
    // The second function is the out-of-memory path and reports the failure the same way as the
    // other failures.
    unlessMemoryRunsOut(
        [&] {
            const FileResult<SharedText> read = readPickedText(location);
            if (const auto* error = std::get_if<FileError>(&read))
                return refuse(describe(*error));
            auto sequence = readDnaSequence(std::get<SharedText>(read));
            if (const auto* refusal = std::get_if<SequenceRefusal>(&sequence))
                return refuse(describe(*refusal));
            opened_ = std::get<DnaSequence>(std::move(sequence));
            // E.g. "=@plasmid.gb": the text begins with the sequence mark, like a typed sequence.
            openedText_ = QString(EnzymeRowFilter::sequenceMark) + QLatin1Char('@') + fileName;
            {
                // The blocker stops toggled from running applyFilter before the text is set; the
                // file's own circularity is taken over first.
                const QSignalBlocker blocker(circular_);
                circular_->setChecked(opened_->circular);
            }
            // Reopening a file with the same name leaves the text unchanged and textChanged would
            // not fire, so applyFilter is called directly to use the new sequence.
            if (filter_->text() == openedText_)
                applyFilter();
            else
                filter_->setText(openedText_);
        },
        [&] { refuse(renderReport({.code = ReportCode::sequenceReadOutOfMemory})); });
}

void EnzymeTable::applyFilter() {
    // Exactly one CutFilter is chosen; cutsOnce wins if both boxes are checked.
    const EnzymeRowFilter::CutFilter cutFilter =
        cutsOnce_->isChecked()     ? EnzymeRowFilter::CutFilter::cutsOnce
        : doesNotCut_->isChecked() ? EnzymeRowFilter::CutFilter::doesNotCut
                                   : EnzymeRowFilter::CutFilter::cuts;
    // A copy takes the current Circular choice, so opened_ keeps the circularity read from the
    // file.
    if (opened_ && filter_->text() == openedText_) {
        DnaSequence sequence = *opened_;
        sequence.circular = circular_->isChecked();
        proxy_->setSequence(std::move(sequence), cutFilter);
    } else {
        // Any other text drops the opened sequence, so typing "=@…" back treats it as typed text.
        opened_.reset();
        proxy_->setFilter(filter_->text(), circular_->isChecked(), cutFilter);
    }
    // model_->sequence() is non-null only while the row filter has passed a sequence to the model.
    table_->setColumnHidden(EnzymeTableModel::CutsColumn, model_->sequence() == nullptr);
    showCount();
    showDetails();
}

void EnzymeTable::showCount() {
    const QString problem = proxy_->problem();
    if (!problem.isEmpty()) {
        count_->setText(problem);
        return;
    }
    const QLocale locale;
    count_->setText(
        tr("%1 of %2 shown")
            .arg(locale.toString(proxy_->rowCount()), locale.toString(model_->rowCount())));
}

void EnzymeTable::showDetails() {
    const QModelIndex current = table_->currentIndex();
    // The current index belongs to the proxy and is mapped back to the source; with no current
    // row, -1 makes enzymeRow return null and the details are cleared.
    const int row = current.isValid() ? proxy_->mapToSource(current).row() : -1;
    const EnzymeRow* shown = model_->enzymeRow(row);
    if (shown == nullptr)
        details_->showNothing();
    else
        details_->showEnzyme(model_->entries(row), *shown, model_->cuts(row), model_->sequence());
}

QLineEdit* EnzymeTable::filterField() const {
    return filter_;
}
QCheckBox* EnzymeTable::circularBox() const {
    return circular_;
}
QCheckBox* EnzymeTable::cutsOnceBox() const {
    return cutsOnce_;
}
QCheckBox* EnzymeTable::doesNotCutBox() const {
    return doesNotCut_;
}
QToolButton* EnzymeTable::openSequenceButton() const {
    return openSequence_;
}
QLabel* EnzymeTable::shownCount() const {
    return count_;
}
QTableView* EnzymeTable::tableView() const {
    return table_;
}
EnzymeDetails* EnzymeTable::details() const {
    return details_;
}
QSortFilterProxyModel* EnzymeTable::shownRows() const {
    return proxy_;
}
EnzymeTableModel* EnzymeTable::enzymes() const {
    return model_;
}
QLabel* EnzymeTable::checkedCount() const {
    return checked_;
}
QCheckBox* EnzymeTable::checkedOnlyBox() const {
    return checkedOnly_;
}
QAction* EnzymeTable::checkShownAction() const {
    return checkShown_;
}
QAction* EnzymeTable::uncheckAllAction() const {
    return uncheckAll_;
}
QAction* EnzymeTable::saveSetAction() const {
    return saveSet_;
}

} // namespace cleavora
