#pragma once

// What the window shows before any file is imported: a line on what it takes, and the two ways to
// a release, "Import Text…" and "Download Current Release…".

#include <QWidget>

class QAction;
class QPushButton;

namespace cleavora {

class StartPlaceholder final : public QWidget {
    Q_OBJECT

public:
    // The buttons trigger `importAction` and `downloadAction`.
    StartPlaceholder(QAction* importAction, QAction* downloadAction, QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* importButton() const;
    [[nodiscard]] QPushButton* downloadButton() const;

private:
    QPushButton* importButton_;
    QPushButton* downloadButton_;
};

} // namespace cleavora
