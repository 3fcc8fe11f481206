/*
 * Builds the view for an empty window: a wrapped, centred label above a row of two buttons,
 * centred both ways by stretches. Each button takes only its icon from one of the window's actions
 * and triggers that action, so a button click and the action's menu item or shortcut do the same
 * work. The button texts are set here, not copied from the actions.
 */
#include "StartPlaceholder.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cleavora {

// Both actions are dereferenced at once, so neither may be null. The buttons start without a
// parent and are reparented to this widget when the layout is installed.
StartPlaceholder::StartPlaceholder(QAction* importAction, QAction* downloadAction, QWidget* parent)
    : QWidget(parent),
      importButton_(new QPushButton(importAction->icon(), tr("Import Text\u2026"))),
      downloadButton_(
          new QPushButton(downloadAction->icon(), tr("Download Current Release\u2026"))) {
    auto* about = new QLabel(tr("Import a REBASE release in Bairoch format (bairoch.NNN), or "
                                "download the current one from REBASE."),
                             this);
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignCenter);
    // The click triggers the action rather than doing its work directly, so every handler
    // connected to the action runs.
    connect(importButton_, &QPushButton::clicked, importAction, &QAction::trigger);
    connect(downloadButton_, &QPushButton::clicked, downloadAction, &QAction::trigger);

    // Stretches on both sides keep the two buttons together in the middle; those above and below
    // centre the block vertically.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(importButton_);
    buttons->addWidget(downloadButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(about);
    layout->addLayout(buttons);
    layout->addStretch();
}

QPushButton* StartPlaceholder::importButton() const {
    return importButton_;
}

QPushButton* StartPlaceholder::downloadButton() const {
    return downloadButton_;
}

} // namespace cleavora
