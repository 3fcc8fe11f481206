#pragma once

// Which drags a window takes: exactly one local file, as the import chooser would yield it.

#include <QUrl>

#include <optional>

class QMimeData;

namespace cleavora {

[[nodiscard]] std::optional<QUrl> droppedFile(const QMimeData* data);

} // namespace cleavora
