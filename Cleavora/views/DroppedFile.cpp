/*
 * Accepts a drop only when it carries exactly one URL that names a local file, not a folder;
 * anything else yields std::nullopt.
 */
#include "DroppedFile.h"

#include <QFileInfo>
#include <QMimeData>

namespace cleavora {

std::optional<QUrl> droppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    if (QFileInfo(urls.front().toLocalFile()).isDir())
        return std::nullopt;
    return urls.front();
}

} // namespace cleavora
