/*
 * Serves the view model's lines as list rows. rowCount comes from the count taken at the last
 * reset; data reads a line only when asked and cuts a long one through shownLine, caching each
 * long line's character count by row. reload either resets the rows and clears that cache, or only
 * signals a repaint.
 */
#include "LinesModel.h"

#include "Locations.h"
#include "text/UnicodeText.h"

#include <algorithm>
#include <limits>

namespace cleavora {

// For a line of 1,500 characters, the row shows the first 1,000 and then "… (500 more
// characters)". The prefix is measured in bytes, so the cut falls between whole UTF-8 characters.
QString shownLine(std::string_view line, std::size_t characters) {
    if (characters <= shownLineCharacters)
        return fromUtf8(line);
    const std::size_t shownBytes = characterPrefixLength(line, shownLineCharacters);
    return fromUtf8(line.substr(0, shownBytes)) +
           QObject::tr("\u2026 (%1 more characters)")
               .arg(static_cast<qulonglong>(characters - shownLineCharacters));
}

LinesModel::LinesModel(const REBaseViewModel& viewModel, QObject* parent)
    : QAbstractListModel(parent), viewModel_(viewModel), rows_(currentRowCount()) {}

int LinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant LinesModel::data(const QModelIndex& index, int role) const {
    if ((role != Qt::DisplayRole && role != FullLineRole) ||
        !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto& lines = viewModel_.lines();
    const auto row = static_cast<std::size_t>(index.row());
    // rows_ stays as of the last reload, so a row past the current lines yields nothing.
    if (row >= lines.size())
        return {};
    const std::string_view line = lines[row];
    // A character takes at least one byte: a line of few bytes is shown whole.
    if (role == FullLineRole || line.size() <= shownLineCharacters)
        return fromUtf8(line);
    // A line is counted at most once per reload, because counting a very long line costs its whole
    // length.
    return shownLine(line, characterCountOfLong(row, line));
}

std::size_t LinesModel::characterCountOfLong(std::size_t row, std::string_view line) const {
    const auto known = longLineCharacters_.find(row);
    if (known != longLineCharacters_.end())
        return known->second;
    return longLineCharacters_.emplace(row, characterCount(line)).first->second;
}

void LinesModel::reload(bool linesReplaced) {
    if (linesReplaced) {
        beginResetModel();
        rows_ = currentRowCount();
        longLineCharacters_.clear();
        endResetModel();
    } else if (rows_ > 0) {
        emit dataChanged(index(0), index(rows_ - 1), {Qt::DisplayRole});
    }
}

int LinesModel::currentRowCount() const {
    // Qt counts rows in int, so a larger number of lines is clamped to the int maximum.
    return static_cast<int>(
        std::min<std::size_t>(viewModel_.lines().size(), std::numeric_limits<int>::max()));
}

} // namespace cleavora
