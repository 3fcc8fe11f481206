#pragma once

// File > Open Recent: the files imported lately, newest first, and "Clear Menu". Choosing a file
// that is no longer there takes it off the menu and says so.

#include "Dialogs.h"
#include "RememberedState.h"

#include <QMenu>

namespace cleavora {

class RecentFilesMenu final : public QMenu {
    Q_OBJECT

public:
    RecentFilesMenu(RememberedState& remembered, Dialogs& dialogs, QWidget* parent = nullptr);

    // The actions of the files, in the menu's order.
    [[nodiscard]] QList<QAction*> fileActions() const;

signals:
    // A file of the menu that still exists was chosen.
    void fileChosen(const QString& file);

private:
    void rebuild();
    void choose(QString file);

    RememberedState& remembered_;
    Dialogs& dialogs_;
    QList<QAction*> fileActions_;
};

// The message after choosing a recent file that is no longer there.
[[nodiscard]] Alert missingRecentFileAlert(const QString& file);

} // namespace cleavora
