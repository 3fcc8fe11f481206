#include "RecentFilesMenu.h"

#include "report/Quoting.h"

#include <QDir>
#include <QFileInfo>

namespace cleavora {

RecentFilesMenu::RecentFilesMenu(RememberedState& remembered, Dialogs& dialogs, QWidget* parent)
    : QMenu(tr("Open Recent"), parent), remembered_(remembered), dialogs_(dialogs) {
    connect(&remembered_, &RememberedState::recentFilesChanged, this, &RecentFilesMenu::rebuild);
    rebuild();
}

QList<QAction*> RecentFilesMenu::fileActions() const {
    return fileActions_;
}

void RecentFilesMenu::rebuild() {
    // Later, not now: the list may change from one of these actions while it runs.
    for (QAction* action : actions()) {
        removeAction(action);
        action->deleteLater();
    }
    fileActions_.clear();
    const QStringList files = remembered_.recentFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& file = files[i];
        // "&1 bairoch.303 (/home/ann/rebase)": a digit to press, then the name that tells files
        // apart, then where it is; an ampersand of the name is shown as itself.
        const QFileInfo info(file);
        QString text = QStringLiteral("%1 (%2)").arg(info.fileName(),
                                                     QDir::toNativeSeparators(info.absolutePath()));
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (i < 9)
            text.prepend(QStringLiteral("&%1 ").arg(i + 1));
        QAction* action = addAction(text, this, [this, file] { choose(file); });
        action->setToolTip(file);
        fileActions_.append(action);
    }
    addSeparator();
    addAction(tr("Clear Menu"), &remembered_, &RememberedState::clearRecentFiles)
        ->setEnabled(!files.isEmpty());
    setEnabled(!files.isEmpty());
}

void RecentFilesMenu::choose(QString file) {
    if (QFileInfo(file).isFile()) {
        emit fileChosen(file);
        return;
    }
    remembered_.removeRecentFile(file);
    dialogs_.showAlert(window(), missingRecentFileAlert(file));
}

Alert missingRecentFileAlert(const QString& file) {
    return {Alert::Kind::Warning,
            reportText({.code = ReportCode::recentFileNotFound}),
            reportText({.code = ReportCode::recentFileTakenOff,
                        .file = QDir::toNativeSeparators(file).toStdString()}),
            {},
            {}};
}

} // namespace cleavora
