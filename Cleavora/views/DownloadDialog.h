#pragma once

// File > Download Current Release…: the source to download from (REBASE's own folder unless the
// user gave another, remembered), whether only the commercial enzymes' release is wanted, and
// while the transfer runs a progress bar with the bytes and the rate and a Cancel button. The
// transfer runs on a thread of its own; Cancel stops it, and nothing of it is left behind.

#include "RememberedState.h"

#include "ReleaseDownload.h"

#include <QDialog>

#include <atomic>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QThread;

namespace cleavora {

class DownloadDialog final : public QDialog {
    Q_OBJECT

public:
    // Downloads into `folder`.
    DownloadDialog(RememberedState& remembered, QString folder, QWidget* parent = nullptr);
    // Stops a transfer still running and waits for its thread.
    ~DownloadDialog() override;

    [[nodiscard]] QLineEdit* sourceField() const;
    [[nodiscard]] QCheckBox* commercialBox() const;
    [[nodiscard]] QProgressBar* progressBar() const;
    // The bytes received, of how many, and the rate.
    [[nodiscard]] QLabel* progressLabel() const;
    [[nodiscard]] QPushButton* downloadButton() const;
    [[nodiscard]] QPushButton* cancelButton() const;
    [[nodiscard]] bool isDownloading() const;

    // Starts the transfer from the source given; a source of another kind than the ones taken is
    // told below the field.
    void startDownload();
    // Cancel, Escape and closing the dialog: stops a running transfer (the dialog stays, to say
    // so), or closes the dialog when none runs.
    void reject() override;

signals:
    // A complete release was saved (or was already there) at `path`.
    void downloaded(const QString& path);
    // The transfer failed; `message` says why, as a line of the report.
    void failed(const QString& message);

private:
    void showProgress(const TransferProgress& progress);
    void finish();
    void setRunning(bool running);

    RememberedState& remembered_;
    QString folder_;
    QLineEdit* sourceField_;
    QCheckBox* commercialBox_;
    QProgressBar* progressBar_;
    QLabel* progressLabel_;
    QPushButton* downloadButton_;
    QPushButton* cancelButton_;
    QThread* worker_ = nullptr;
    // Written by the transfer's thread before it ends, read after.
    DownloadOutcome outcome_;
    std::atomic<bool> cancelled_ = false;
};

} // namespace cleavora
