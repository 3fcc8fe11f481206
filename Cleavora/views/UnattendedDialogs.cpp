/*
 * Both choosers answer at once with no outcome, and each alert sets the flag that alerted()
 * reports and is written as lines of text to the stream given at construction.
 */
#include "UnattendedDialogs.h"

#include <QStringList>

namespace cleavora {

UnattendedDialogs::UnattendedDialogs(std::FILE* stream) : stream_(stream) {}

std::optional<ChooserOutcome> UnattendedDialogs::chooseTextFile(QWidget*, const QString&) {
    return std::nullopt;
}

std::optional<ChooserOutcome> UnattendedDialogs::chooseFolder(QWidget*, const QString&) {
    return std::nullopt;
}

void UnattendedDialogs::showAlert(QWidget*, const Alert& alert) {
    alerted_ = true;
    QStringList lines{alert.title, alert.message};
    if (!alert.details.isEmpty())
        lines.append(alert.details);
    std::fputs(qUtf8Printable(lines.join(QLatin1Char('\n')) + QLatin1Char('\n')), stream_);
    // Flushed at once so the text reaches the stream even if the process exits soon after.
    std::fflush(stream_);
}

bool UnattendedDialogs::alerted() const {
    return alerted_;
}

} // namespace cleavora
