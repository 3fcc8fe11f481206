/*
 * Keeps one window's choices in step with RememberedState. The constructor restores the geometry,
 * the chooser folders, the modified-DNA box and the remembered enzyme sets, then connects the
 * window's signals so that each later change is written back. When the files model is reset,
 * uncheckRemembered applies the remembered unchecks to the new rows. When the choice changes,
 * rememberUnchecked and rememberSets write it back. The applying_ flag separates the two
 * directions: while a choice is applied row by row, the choiceChanged signals this causes must not
 * save a half-applied choice over the remembered one.
 */
#include "RememberedChoices.h"

#include "ContentView.h"
#include "ImportSummary.h"
#include "Locations.h"
#include "RENZExportButton.h"
#include "SupplierFilesModel.h"
#include "TextImportButton.h"
#include "text/NameMatching.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace cleavora {

RememberedChoices::RememberedChoices(ContentView& window, RememberedState& remembered)
    : QObject(&window), window_(window), remembered_(remembered) {
    // Geometry is restored only when some was saved; with none, the window keeps the size and
    // place it already has.
    if (!remembered_.windowGeometry().isEmpty())
        restoreWindowGeometry();
    // Watching the window's events lets eventFilter save its geometry as the window closes.
    window_.installEventFilter(this);

    TextImportButton* import = window_.importButton();
    import->setStartFolder(remembered_.importFolder());
    // The import folder is remembered when an import finishes, taken from whatever folder the
    // button then starts in.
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

    // Sets are restored before the model's signals below are connected, so adding them calls none
    // of these handlers.
    restoreSets();
    SupplierFilesModel* files = window_.summary()->files();
    connect(files, &SupplierFilesModel::modelReset, this, &RememberedChoices::uncheckRemembered);
    connect(files, &SupplierFilesModel::choiceChanged, this, &RememberedChoices::rememberUnchecked);
    // Both handlers follow the same signal, and each returns early while applying_ is set.
    connect(files, &SupplierFilesModel::choiceChanged, this, &RememberedChoices::rememberSets);
}

bool RememberedChoices::eventFilter(QObject* watched, QEvent* event) {
    // Geometry is saved only on close. The event still reaches the window, because the base
    // filter's result is returned.
    if (watched == &window_ && event->type() == QEvent::Close)
        remembered_.setWindowGeometry(window_.saveGeometry());
    return QObject::eventFilter(watched, event);
}

namespace {

bool isSet(const ExportFile& file) {
    return file.kind == ExportFile::Kind::set;
}

RememberedSet remembered(const EnzymeSet& set) {
    // Names are converted to QString and the check starts true; callers replace the check where
    // they know it.
    RememberedSet kept{fromUtf8(set.name), {}, true};
    for (const std::string& name : set.enzymeNames)
        kept.enzymeNames.append(fromUtf8(name));
    return kept;
}

std::vector<std::string> namesOf(const QList<RememberedSet>& sets) {
    std::vector<std::string> names;
    for (const RememberedSet& set : sets)
        names.push_back(set.name.toStdString());
    return names;
}

// Whether the remembered sets hold `set` unchecked: one of its name, or of the one name that
// differs from it only in case, with the same enzymes.
bool isUncheckedIn(const QList<RememberedSet>& sets, const RememberedSet& set) {
    const std::vector<std::size_t> named = positionsNamed(namesOf(sets), set.name.toStdString());
    return std::any_of(named.begin(), named.end(), [&](std::size_t position) {
        const RememberedSet& kept = sets[static_cast<qsizetype>(position)];
        // Both the name and the enzyme list must match. A remembered unchecked set whose enzymes
        // have since changed does not match, so the set comes back checked.
        return !kept.checked && kept.enzymeNames == set.enzymeNames;
    });
}

// The supplier rows of the files, with their names.
struct SupplierRows {
    std::vector<std::string> names;
    std::vector<std::size_t> rows;
};

// Every file that is not a set counts as a supplier row. Names and rows stay aligned, so a name
// match at position i maps to rows[i].
SupplierRows supplierRows(const SupplierFilesModel& files) {
    SupplierRows suppliers;
    for (std::size_t file = 0; file < files.files().size(); ++file) {
        if (!isSet(files.files()[file])) {
            suppliers.names.push_back(files.files()[file].name);
            suppliers.rows.push_back(file);
        }
    }
    return suppliers;
}

// The row of the model's set `set`, when the model has rows.
// Whether a window of `geometry` lies within the screens available now: one saved beside other
// screens, or a damaged one, does not, and a window of any size it states would be drawn.
bool fitsScreens(const QRect& geometry) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The whole rectangle must lie within one screen's available virtual geometry. With no screens
    // at all, the result is false.
    return std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        return screen->availableVirtualGeometry().contains(geometry);
    });
}

std::optional<std::size_t> setRow(const SupplierFilesModel& files, std::size_t set) {
    const std::size_t rows = files.files().size();
    // Sets are the last rows of the model, so set i sits at row files − sets + i. For example, 5
    // files with 2 sets put set 0 at row 3 and set 1 at row 4. With no rows, or fewer rows than
    // sets, there is no row.
    if (rows == 0 || rows < files.sets().size())
        return std::nullopt;
    return rows - files.sets().size() + set;
}

} // namespace

void RememberedChoices::restoreWindowGeometry() {
    const QRect before = window_.geometry();
    // restoreGeometry may already have applied the saved state, for example a maximized one,
    // before the check runs. If it fails or lands off the screens, the window returns to a normal
    // state and its earlier geometry.
    if (window_.restoreGeometry(remembered_.windowGeometry()) && fitsScreens(window_.geometry()))
        return;
    window_.setWindowState(Qt::WindowNoState);
    window_.setGeometry(before);
}

void RememberedChoices::restoreSets() {
    SupplierFilesModel* files = window_.summary()->files();
    // The sets are added with applying_ set, so no handler writes back a half-restored list.
    applying_ = true;
    for (const RememberedSet& set : remembered_.enzymeSets()) {
        std::vector<std::string> names;
        for (const QString& name : set.enzymeNames)
            names.push_back(name.toStdString());
        files->addSet({set.name.toStdString(), std::move(names)});
    }
    applying_ = false;
}

void RememberedChoices::uncheckRemembered() {
    SupplierFilesModel* files = window_.summary()->files();
    const SupplierRows suppliers = supplierRows(*files);
    const QList<RememberedSet> sets = remembered_.enzymeSets();
    applying_ = true;
    // Each remembered supplier name unchecks every supplier row it matches. Names this list lacks
    // match nothing here; rememberUnchecked keeps them.
    for (const QString& name : remembered_.uncheckedSuppliers())
        for (std::size_t position : positionsNamed(suppliers.names, name.toStdString()))
            files->setChosen(suppliers.rows[position], false);
    // A set is unchecked only when the remembered sets hold it unchecked with the same enzymes. A
    // set without a row is left alone.
    for (std::size_t set = 0; set < files->sets().size(); ++set) {
        const auto row = setRow(*files, set);
        if (row && isUncheckedIn(sets, remembered(files->sets()[set])))
            files->setChosen(*row, false);
    }
    applying_ = false;
}

void RememberedChoices::rememberSets() {
    if (applying_)
        return;
    const SupplierFilesModel* files = window_.summary()->files();
    const FileChoice choice = files->choice();
    // The earlier sets serve both as the fallback for sets without rows and as the comparison that
    // decides whether to write.
    const QList<RememberedSet> before = remembered_.enzymeSets();
    QList<RememberedSet> sets;
    for (std::size_t set = 0; set < files->sets().size(); ++set) {
        RememberedSet kept = remembered(files->sets()[set]);
        // Without rows, a set keeps the check it had.
        const auto row = setRow(*files, set);
        kept.checked = row ? isChosen(choice, *row) : !isUncheckedIn(before, kept);
        sets.append(std::move(kept));
    }
    // Writing only on a real difference avoids rewriting the whole settings array on every change
    // of the choice.
    if (sets != before)
        remembered_.setEnzymeSets(sets);
}

void RememberedChoices::rememberUnchecked() {
    if (applying_)
        return;
    const SupplierFilesModel* files = window_.summary()->files();
    const SupplierRows suppliers = supplierRows(*files);
    // Suppliers this list does not have keep what was remembered for them.
    QStringList unchecked;
    for (const QString& name : remembered_.uncheckedSuppliers())
        if (positionsNamed(suppliers.names, name.toStdString()).empty())
            unchecked.append(name);
    const FileChoice choice = files->choice();
    // Then every unchecked row of this list is added by name. For example, remembered "A" and "B",
    // with this list holding B checked and C unchecked, gives "A", "C".
    for (std::size_t position = 0; position < suppliers.rows.size(); ++position)
        if (!isChosen(choice, suppliers.rows[position]))
            unchecked.append(fromUtf8(suppliers.names[position]));
    // Nothing is written when the names, in order, are the same as before.
    if (unchecked != remembered_.uncheckedSuppliers())
        remembered_.setUncheckedSuppliers(unchecked);
}

} // namespace cleavora
