/*
 * Converts between Qt file names and URLs and the converter's locations, and turns UTF-8 views
 * into Qt strings. encodeName gives a file name in the local file system's 8-bit encoding.
 */
#include "Locations.h"

#include <QCoreApplication>
#include <QFile>

namespace cleavora {

FileResult<SharedText> readPickedText(const Location& location) {
    return LocalFileServices(FileReading::Copied, ReadableFiles::RegularOnly).readText(location);
}

Location locationFromLocalFile(const QString& fileName) {
    return Location(QFile::encodeName(fileName).toStdString());
}

ChooserOutcome chooserOutcome(const QUrl& url) {
    if (!url.isLocalFile())
        return FileError{
            // A URL that is not a local file becomes a FileError with a translated message naming
            // it.
            QCoreApplication::translate("cleavora::Locations", "%1 is not a file on this computer")
                .arg(url.toDisplayString())
                .toStdString()};
    return locationFromLocalFile(url.toLocalFile());
}

QString fromUtf8(std::string_view text) {
    // The explicit length lets the view lack a terminating NUL.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace cleavora
