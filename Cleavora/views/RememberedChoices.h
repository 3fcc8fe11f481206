#pragma once

// Ties one window's choices to what the windows remember: its choosers start in the remembered
// folders, a file imported with REBASE entries joins the recent files, the export files of
// suppliers unchecked before start unchecked, the enzyme sets added before come back with their
// checks, enzymes that need modified DNA stay left out when they were, and the window opens where
// the last one closed.

#include "RememberedState.h"

#include <QObject>
#include <QStringList>

namespace cleavora {

class ContentView;

class RememberedChoices final : public QObject {
    Q_OBJECT

public:
    // Restores the window's geometry and choosers now; follows its choices from then on.
    RememberedChoices(ContentView& window, RememberedState& remembered);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The saved geometry, when it fits the screens available; else the window keeps its own.
    void restoreWindowGeometry();
    void uncheckRemembered();
    void rememberUnchecked();
    void restoreSets();
    void rememberSets();

    ContentView& window_;
    RememberedState& remembered_;
    // While the remembered choice is being applied, it is not written back half done.
    bool applying_ = false;
};

} // namespace cleavora
