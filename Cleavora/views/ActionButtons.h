#pragma once

// Actions of a list that are both in its context menu and on buttons in a row beneath it.

#include <QString>

#include <initializer_list>

class QAbstractItemView;
class QAction;
class QHBoxLayout;
class QWidget;

namespace cleavora {

// A new action of `list`'s context menu, owned by `owner`.
[[nodiscard]] QAction* addListAction(QAbstractItemView& list, QWidget& owner, const QString& text);

// A row with `leading` (when given) and a button for each of `actions`, in order, then space.
[[nodiscard]] QHBoxLayout* actionButtonRow(QWidget& owner, std::initializer_list<QAction*> actions,
                                           QWidget* leading = nullptr);

} // namespace cleavora
