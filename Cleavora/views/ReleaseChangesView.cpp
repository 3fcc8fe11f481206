/*
 * Fills the Changes tab from one comparison of two releases. showChanges sets a heading that names
 * both releases, then clears the tree and rebuilds it one section at a time. Each section is a
 * scoped Section object: while it lives it collects row items, and when it is destroyed it adds
 * its titled top-level item with the row count and hands the rows to it. Sections therefore appear
 * in the order their scopes close. The helper functions feed one section each from a list of
 * names, enzyme changes, supplier changes or vendor keys.
 */
#include "ReleaseChangesView.h"

#include "Alert.h"
#include "Locations.h"
#include "rebase/ReleaseDate.h"
#include "report/Report.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cleavora {

namespace {

// ColumnCount comes last, so it gives how many columns there are. A row fills as many columns as
// its item states, and the rest stay empty.
enum Column { ItemColumn, OldColumn, NewColumn, ColumnCount };

// For example, a file at /x/allenz.txt with number 405 and no date gives "allenz.txt (release
// 405)". With a date, ", " and the ISO date go inside the parentheses. Without a number, only the
// file name is shown.
QString releaseName(const ComparedFile& release) {
    QString name = QFileInfo(release.file).fileName();
    // The opening parenthesis is part of the translated text and the closing one is appended, so
    // the optional date part falls between them.
    if (!release.facts.number.empty())
        name += ReleaseChangesView::tr(" (release %1").arg(fromUtf8(release.facts.number)) +
                (release.facts.date ? QStringLiteral(", ") + fromUtf8(isoDate(*release.facts.date))
                                    : QString()) +
                QLatin1Char(')');
    return name;
}

// A section: its title with the count, and one row per item.
class Section {
public:
    Section(QTreeWidget& tree, const QString& title) : tree_(tree), title_(title) {}
    // Copying is deleted because a copy would add the same section, with the same row items, to
    // the tree a second time when it is destroyed.
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;
    // The top item is made only here, once every row has been added, so its title carries the
    // final count. For example, three rows give "Title (3)". An empty section still appears, with
    // "(0)". Constructing the item with the tree adds it as a top-level item, and addChildren puts
    // the rows under it.
    ~Section() {
        auto* top =
            new QTreeWidgetItem(&tree_, {title_ + QStringLiteral(" (%1)").arg(rows_.size())});
        QFont bold = top->font(ItemColumn);
        bold.setBold(true);
        top->setFont(ItemColumn, bold);
        // The title spans every column, so its text is not cut to the first column's width.
        top->setFirstColumnSpanned(true);
        top->addChildren(rows_);
    }

    // Row items are made without a parent and belong to no tree until the destructor adds them.
    void add(const QStringList& columns) { rows_.append(new QTreeWidgetItem(columns)); }
    void add(const std::string& name) { add(QStringList{fromUtf8(name)}); }
    // The enzyme name goes in the item column, its old form in the old column and its new form in
    // the new column.
    void add(const EnzymeChange& change) {
        add({fromUtf8(change.enzyme), fromUtf8(change.oldForm), fromUtf8(change.newForm)});
    }

private:
    QTreeWidget& tree_;
    QString title_;
    QList<QTreeWidgetItem*> rows_;
};

// Works for any item type that has a matching Section::add overload: names given as std::string,
// or EnzymeChange.
template <typename Item>
void addSection(QTreeWidget& tree, const QString& title, const std::vector<Item>& items) {
    Section section(tree, title);
    for (const Item& item : items)
        section.add(item);
}

// "B Thermo Fisher Scientific: EcoRI" for each enzyme of each supplier's `list`.
void addSupplierSection(QTreeWidget& tree, const QString& title,
                        const std::vector<SupplierChanges>& suppliers,
                        std::vector<std::string> SupplierChanges::*list) {
    // `list` picks which member of each supplier is listed (showChanges passes added or dropped).
    // A supplier whose list is empty adds no rows. Each row holds the enzyme, then the supplier
    // code, then the supplier name.
    Section section(tree, title);
    for (const SupplierChanges& supplier : suppliers)
        for (const std::string& enzyme : supplier.*list)
            section.add({fromUtf8(enzyme), fromUtf8(supplier.code), fromUtf8(supplier.name)});
}

// Each vendor key becomes one row of company code and company name.
void addKeySection(QTreeWidget& tree, const QString& title, const std::vector<VendorKey>& keys) {
    Section section(tree, title);
    for (const VendorKey& key : keys)
        section.add({fromUtf8(key.companyCode), fromUtf8(key.companyName)});
}

} // namespace

ReleaseChangesView::ReleaseChangesView(QWidget* parent)
    : QWidget(parent), heading_(new QLabel(this)), sections_(new QTreeWidget(this)) {
    // The heading is plain text, so release names from files are never read as rich text. It is
    // also selectable, so it can be copied.
    heading_->setTextFormat(Qt::PlainText);
    heading_->setWordWrap(true);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sections_->setColumnCount(ColumnCount);
    sections_->setHeaderHidden(true);
    // Columns size to their contents, so enzyme names and forms are shown whole.
    sections_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    sections_->setUniformRowHeights(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    // A stretch factor of 1 gives the tree all the space the heading leaves.
    layout->addWidget(sections_, 1);
}

QLabel* ReleaseChangesView::heading() const {
    return heading_;
}

QTreeWidget* ReleaseChangesView::sections() const {
    return sections_;
}

void ReleaseChangesView::showChanges(const ComparedFile& older, const ComparedFile& newer,
                                     const ReleaseChanges& changes) {
    QString heading = tr("From %1 to %2").arg(releaseName(older), releaseName(newer));
    // When both releases carry the same number, a second line warns of it, built from the
    // sameReleaseNumber report text with the newer release's number.
    if (haveSameReleaseNumber(older.facts, newer.facts))
        heading += QLatin1Char('\n') +
                   reportText({.code = ReportCode::sameReleaseNumber, .file = newer.facts.number});
    heading_->setText(heading);

    QTreeWidget& tree = *sections_;
    // Clearing first means a second call replaces the earlier sections instead of adding to them.
    tree.clear();
    // Each set gets four sections, in this order, before the sections for the whole release.
    for (const SetChanges& set : changes.sets) {
        const QString name = fromUtf8(set.name);
        addSection(tree, tr("Set %1: missing").arg(name), set.missing);
        addSection(tree, tr("Set %1: no longer sold").arg(name), set.noLongerSold);
        addSupplierSection(tree, tr("Set %1: no longer sold by").arg(name), set.noLongerSoldBy,
                           &SupplierChanges::dropped);
        addSection(tree, tr("Set %1: changed").arg(name), set.changed);
    }
    addSection(tree, tr("Newly sold"), changes.newlySold);
    addSection(tree, tr("No longer sold"), changes.noLongerSold);
    addSupplierSection(tree, tr("Added by suppliers"), changes.suppliers, &SupplierChanges::added);
    addSupplierSection(tree, tr("Dropped by suppliers"), changes.suppliers,
                       &SupplierChanges::dropped);
    addKeySection(tree, tr("Suppliers came"), changes.suppliersCame);
    addKeySection(tree, tr("Suppliers went"), changes.suppliersWent);
    {
        Section section(tree, tr("Suppliers renamed"));
        for (const SupplierRename& rename : changes.suppliersRenamed)
            section.add(
                {fromUtf8(rename.code), fromUtf8(rename.oldName), fromUtf8(rename.newName)});
    }
    addSection(tree, tr("Changed"), changes.changed);
}

} // namespace cleavora
