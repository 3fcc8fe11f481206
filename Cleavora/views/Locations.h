#pragma once

// Between the toolkit's file names and URLs and the converter's locations and UTF-8 texts.

#include "platform/FileServices.h"

#include <QString>
#include <QUrl>

#include <string_view>

namespace cleavora {

[[nodiscard]] Location locationFromLocalFile(const QString& fileName);

// A chosen URL as a chooser's outcome: a local file is a location, anything else an error.
[[nodiscard]] ChooserOutcome chooserOutcome(const QUrl& url);

[[nodiscard]] QString fromUtf8(std::string_view text);

// The text of a file the user picked or dropped (a set, a sequence). As an import does, the window
// reads regular files alone: a pipe would make it wait.
[[nodiscard]] FileResult<SharedText> readPickedText(const Location& location);

} // namespace cleavora
