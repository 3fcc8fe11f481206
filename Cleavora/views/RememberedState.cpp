/*
 * Loads each remembered value from the settings store once, in the constructor, checks its type,
 * and keeps it in a member. Each setter updates its member and writes its one key through write,
 * except the enzyme sets, whose setter rewrites the whole array. Without a store, the members
 * alone hold the values. Only changes to the recent files are signalled.
 */
#include "RememberedState.h"

#include <QMetaType>

#include <algorithm>

namespace cleavora {

namespace {

// Keys with a slash group their values under a section of the settings. The three set keys name
// fields inside each entry of the enzymeSets array.
const QString recentFilesKey = QStringLiteral("recentFiles");
const QString importFolderKey = QStringLiteral("folders/import");
const QString exportFolderKey = QStringLiteral("folders/export");
const QString uncheckedSuppliersKey = QStringLiteral("export/uncheckedSuppliers");
const QString enzymeSetsKey = QStringLiteral("export/enzymeSets");
const QString setNameKey = QStringLiteral("name");
const QString setEnzymesKey = QStringLiteral("enzymes");
const QString setCheckedKey = QStringLiteral("checked");
const QString leaveOutModifiedDNAKey = QStringLiteral("export/leaveOutModifiedDNA");
const QString windowGeometryKey = QStringLiteral("window/geometry");
const QString downloadSourceKey = QStringLiteral("download/source");
const QString downloadCommercialKey = QStringLiteral("download/commercial");

bool isString(const QVariant& value) {
    return value.typeId() == QMetaType::QString;
}

QString string(const QVariant& value) {
    // A value of another type, or no value, gives an empty text rather than a conversion of it.
    return isString(value) ? value.toString() : QString();
}

// A list of texts, as a list or a single text; nothing for a value of another type.
QStringList stringList(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList || isString(value))
        return value.toStringList();
    return {};
}

} // namespace

RememberedState::RememberedState() = default;

RememberedState::RememberedState(std::unique_ptr<QSettings> settings)
    : settings_(std::move(settings)) {
    // A settings file is outside input: a value of the wrong type, or a list beyond its bound, is
    // left out here, and so dropped when the value is next written.
    recentFiles_ = stringList(settings_->value(recentFilesKey)).mid(0, recentFileLimit);
    importFolder_ = string(settings_->value(importFolderKey));
    exportFolder_ = string(settings_->value(exportFolderKey));
    uncheckedSuppliers_ =
        stringList(settings_->value(uncheckedSuppliersKey)).mid(0, uncheckedSupplierLimit);
    // The size an array states is read as a bound only: it ends at its first missing entry.
    const int sets = std::min<int>(settings_->beginReadArray(enzymeSetsKey), enzymeSetLimit);
    for (int set = 0; set < sets; ++set) {
        settings_->setArrayIndex(set);
        const QVariant name = settings_->value(setNameKey);
        if (!name.isValid())
            break;
        // A set saved without a check counts as checked. A name that is not text, or a check that
        // cannot become a bool, drops only that entry, and reading goes on with the next.
        const QVariant checked = settings_->value(setCheckedKey, true);
        if (isString(name) && checked.canConvert<bool>())
            enzymeSets_.append(
                {name.toString(), stringList(settings_->value(setEnzymesKey)), checked.toBool()});
    }
    settings_->endArray();
    // A missing value converts to false.
    leaveOutModifiedDNA_ = settings_->value(leaveOutModifiedDNAKey).toBool();
    downloadSource_ = string(settings_->value(downloadSourceKey));
    downloadCommercial_ = settings_->value(downloadCommercialKey).toBool();
    const QVariant geometry = settings_->value(windowGeometryKey);
    // Only a byte array is taken; anything else leaves the geometry empty, as it is before any
    // window has closed.
    if (geometry.typeId() == QMetaType::QByteArray)
        windowGeometry_ = geometry.toByteArray();
}

RememberedState::~RememberedState() = default;

QStringList RememberedState::recentFiles() const {
    return recentFiles_;
}

void RememberedState::addRecentFile(const QString& file) {
    // For example, recent A, B, C and adding C gives C, A, B. Adding an eleventh distinct file
    // pushes out the oldest.
    QStringList files = recentFiles_;
    files.removeAll(file);
    files.prepend(file);
    setRecentFiles(files.mid(0, recentFileLimit));
}

void RememberedState::removeRecentFile(const QString& file) {
    QStringList files = recentFiles_;
    files.removeAll(file);
    setRecentFiles(files);
}

void RememberedState::clearRecentFiles() {
    setRecentFiles({});
}

void RememberedState::setRecentFiles(QStringList files) {
    // Nothing is written or signalled when the list stays the same, as when the file added is
    // already first.
    if (files == recentFiles_)
        return;
    recentFiles_ = std::move(files);
    write(recentFilesKey, recentFiles_);
    emit recentFilesChanged();
}

QString RememberedState::importFolder() const {
    return importFolder_;
}

void RememberedState::setImportFolder(const QString& folder) {
    importFolder_ = folder;
    write(importFolderKey, folder);
}

QString RememberedState::exportFolder() const {
    return exportFolder_;
}

void RememberedState::setExportFolder(const QString& folder) {
    exportFolder_ = folder;
    write(exportFolderKey, folder);
}

QString RememberedState::downloadSource() const {
    return downloadSource_;
}

void RememberedState::setDownloadSource(const QString& source) {
    downloadSource_ = source;
    write(downloadSourceKey, source);
}

bool RememberedState::downloadCommercial() const {
    return downloadCommercial_;
}

void RememberedState::setDownloadCommercial(bool commercial) {
    downloadCommercial_ = commercial;
    write(downloadCommercialKey, commercial);
}

QStringList RememberedState::uncheckedSuppliers() const {
    return uncheckedSuppliers_;
}

void RememberedState::setUncheckedSuppliers(const QStringList& names) {
    uncheckedSuppliers_ = names;
    write(uncheckedSuppliersKey, names);
}

QList<RememberedSet> RememberedState::enzymeSets() const {
    return enzymeSets_;
}

void RememberedState::setEnzymeSets(const QList<RememberedSet>& sets) {
    enzymeSets_ = sets;
    // Without a store, only the member changes.
    if (!settings_)
        return;
    // The old array is removed first, so entries beyond the new count do not linger. Neither does
    // an enzymes key left at an index whose new set has no enzymes.
    settings_->remove(enzymeSetsKey);
    settings_->beginWriteArray(enzymeSetsKey, static_cast<int>(sets.size()));
    for (int set = 0; set < sets.size(); ++set) {
        settings_->setArrayIndex(set);
        settings_->setValue(setNameKey, sets[set].name);
        // An empty list would be read back as a list of one empty text.
        if (!sets[set].enzymeNames.isEmpty())
            settings_->setValue(setEnzymesKey, sets[set].enzymeNames);
        settings_->setValue(setCheckedKey, sets[set].checked);
    }
    settings_->endArray();
}

bool RememberedState::leaveOutModifiedDNA() const {
    return leaveOutModifiedDNA_;
}

void RememberedState::setLeaveOutModifiedDNA(bool leaveOut) {
    leaveOutModifiedDNA_ = leaveOut;
    write(leaveOutModifiedDNAKey, leaveOut);
}

QByteArray RememberedState::windowGeometry() const {
    return windowGeometry_;
}

void RememberedState::setWindowGeometry(const QByteArray& geometry) {
    windowGeometry_ = geometry;
    write(windowGeometryKey, geometry);
}

void RememberedState::write(const QString& key, const QVariant& value) {
    // Without a store, the member the setter has already changed is all that is kept.
    if (!settings_)
        return;
    // An empty list would be read back as a list of one empty text.
    if (value.typeId() == QMetaType::QStringList && value.toStringList().isEmpty())
        settings_->remove(key);
    else
        settings_->setValue(key, value);
}

} // namespace cleavora
