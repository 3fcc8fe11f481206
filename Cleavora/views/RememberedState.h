#pragma once

// What the windows remember between runs: the files imported lately, the folders the choosers
// start in, the export files left unchecked (by supplier name), the enzyme sets added to the export
// with their names and checks, whether enzymes that need modified DNA are left out, the window's
// size and place, and where releases are downloaded from.
// Everything is read once when this is made and written whenever it changes. Without a settings
// store it lasts only as long as this object, as tests and pictures taken by --screenshot want.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

namespace cleavora {

// An enzyme set as remembered: its own names are kept, so that it outlives its file.
struct RememberedSet {
    QString name;
    QStringList enzymeNames;
    bool checked = true;

    friend bool operator==(const RememberedSet&, const RememberedSet&) = default;
};

class RememberedState final : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype recentFileLimit = 10;
    // The most enzyme sets and unchecked suppliers remembered.
    static constexpr int enzymeSetLimit = 1000;
    static constexpr qsizetype uncheckedSupplierLimit = 1000;

    // Remembers for this object's life only.
    RememberedState();
    // Reads from and writes to `settings`.
    explicit RememberedState(std::unique_ptr<QSettings> settings);
    ~RememberedState() override;

    // Newest first.
    [[nodiscard]] QStringList recentFiles() const;
    // Puts `file` first, once; the oldest beyond the limit drop out.
    void addRecentFile(const QString& file);
    void removeRecentFile(const QString& file);
    void clearRecentFiles();

    // Where the import chooser starts; empty for the working folder.
    [[nodiscard]] QString importFolder() const;
    void setImportFolder(const QString& folder);
    // Where the export chooser starts; empty for the folder of the imported file.
    [[nodiscard]] QString exportFolder() const;
    void setExportFolder(const QString& folder);

    // The supplier names (and "All Commercial Enzymes") whose files an export leaves out.
    [[nodiscard]] QStringList uncheckedSuppliers() const;
    void setUncheckedSuppliers(const QStringList& names);

    // In the order of their rows.
    [[nodiscard]] QList<RememberedSet> enzymeSets() const;
    void setEnzymeSets(const QList<RememberedSet>& sets);

    [[nodiscard]] bool leaveOutModifiedDNA() const;
    void setLeaveOutModifiedDNA(bool leaveOut);

    // The source a release is downloaded from; empty for REBASE's own folder.
    [[nodiscard]] QString downloadSource() const;
    void setDownloadSource(const QString& source);
    // Whether only the commercial enzymes' release is downloaded.
    [[nodiscard]] bool downloadCommercial() const;
    void setDownloadCommercial(bool commercial);

    // As QWidget::saveGeometry() gives it; empty before any window closed.
    [[nodiscard]] QByteArray windowGeometry() const;
    void setWindowGeometry(const QByteArray& geometry);

signals:
    void recentFilesChanged();

private:
    void write(const QString& key, const QVariant& value);
    void setRecentFiles(QStringList files);

    std::unique_ptr<QSettings> settings_;
    QStringList recentFiles_;
    QString importFolder_;
    QString exportFolder_;
    QStringList uncheckedSuppliers_;
    QList<RememberedSet> enzymeSets_;
    bool leaveOutModifiedDNA_ = false;
    QByteArray windowGeometry_;
    QString downloadSource_;
    bool downloadCommercial_ = false;
};

} // namespace cleavora
