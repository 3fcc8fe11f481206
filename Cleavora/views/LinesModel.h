#pragma once

// The imported lines of a converter state as a list model, one row per line. Rows are made only
// when a view asks for them, so a million lines cost no more than the visible ones, and a row
// shows at most shownLineCharacters of its line, so a line of any length costs no more than that.

#include "REBaseViewModel.h"

#include <QAbstractListModel>

#include <cstddef>
#include <string_view>
#include <unordered_map>

namespace cleavora {

// How many characters of a line a row shows. Qt lays out a row's whole text, in memory that grows
// with its length; a line of 140 MB ended the process inside the layout.
inline constexpr std::size_t shownLineCharacters = 1000;

// The text of the row for `line`, which has `characters` characters: the line itself, or its
// first shownLineCharacters characters and "… (N more characters)".
[[nodiscard]] QString shownLine(std::string_view line, std::size_t characters);

class LinesModel final : public QAbstractListModel {
    Q_OBJECT

public:
    // The whole line of a row, for copying it.
    static constexpr int FullLineRole = Qt::UserRole;

    explicit LinesModel(const REBaseViewModel& viewModel, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    // Catches up with the converter state after its change notices: new lines rebuild the rows,
    // anything else only repaints them.
    void reload(bool linesReplaced);

private:
    [[nodiscard]] int currentRowCount() const;
    // The characters of a line longer than a row shows, counted once per row.
    [[nodiscard]] std::size_t characterCountOfLong(std::size_t row, std::string_view line) const;

    const REBaseViewModel& viewModel_;
    // The rows of the lines last shown, so that they stay consistent until the next reload.
    int rows_ = 0;
    mutable std::unordered_map<std::size_t, std::size_t> longLineCharacters_;
};

} // namespace cleavora
