#pragma once

// The choosers and alerts of a window that nobody watches, as when it only saves a picture of
// itself: every chooser is cancelled, and every alert is written to a stream instead of waiting for
// a click.

#include "Dialogs.h"

#include <cstdio>

namespace cleavora {

class UnattendedDialogs final : public Dialogs {
public:
    explicit UnattendedDialogs(std::FILE* stream);

    std::optional<ChooserOutcome> chooseTextFile(QWidget* parent,
                                                 const QString& startFolder) override;
    std::optional<ChooserOutcome> chooseFolder(QWidget* parent,
                                               const QString& startFolder) override;
    // Writes the alert's title, message and details, one block of lines.
    void showAlert(QWidget* parent, const Alert& alert) override;

    // Whether any alert was written.
    [[nodiscard]] bool alerted() const;

private:
    std::FILE* stream_;
    bool alerted_ = false;
};

} // namespace cleavora
