/*
 * Makes list actions that appear both in the list's right-click menu and as tool buttons.
 * addListAction parents each action to the owner and attaches it to the list's context menu.
 * actionButtonRow wraps each action in a QToolButton.
 */
#include "ActionButtons.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

namespace cleavora {

QAction* addListAction(QAbstractItemView& list, QWidget& owner, const QString& text) {
    auto* action = new QAction(text, &owner);
    list.addAction(action);
    list.setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}

QHBoxLayout* actionButtonRow(QWidget& owner, std::initializer_list<QAction*> actions,
                             QWidget* leading) {
    auto* row = new QHBoxLayout;
    if (leading != nullptr)
        row->addWidget(leading);
    for (QAction* action : actions) {
        auto* button = new QToolButton(&owner);
        button->setDefaultAction(action);
        row->addWidget(button);
    }
    // The stretch keeps the buttons packed at the left.
    row->addStretch(1);
    return row;
}

} // namespace cleavora
