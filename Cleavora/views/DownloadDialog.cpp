/*
 * Collects a download source and the commercial-only choice, runs the transfer on its own QThread,
 * and reports the result back on the dialog's thread. startDownload checks and remembers the
 * choices, builds the request with a progress callback, and starts worker_, whose finished signal
 * calls finish. worker_ being non-null means a transfer is running, and every method checks it.
 * cancelled_ is shared with the transfer's thread: the progress callback reads it on every call.
 * outcome_ is written by that thread and read only in finish.
 */
#include "DownloadDialog.h"

#include "Alert.h"
#include "Locations.h"

#include "ReleaseSource.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <limits>

namespace cleavora {

namespace {

// The progress bar counts in KiB, so that a release of any size fits its int range.
int kibibytes(std::uint64_t bytes) {
    // For example, 3 GiB is 3,221,225,472 bytes, which is past int's 2,147,483,647, but it is
    // 3,145,728 KiB; any larger value is capped at the int maximum.
    return static_cast<int>(std::min<std::uint64_t>(bytes / 1024, std::numeric_limits<int>::max()));
}

} // namespace

DownloadDialog::DownloadDialog(RememberedState& remembered, QString folder, QWidget* parent)
    : QDialog(parent), remembered_(remembered), folder_(std::move(folder)),
      sourceField_(new QLineEdit(this)),
      commercialBox_(new QCheckBox(tr("Commercially available enzymes only"), this)),
      progressBar_(new QProgressBar(this)), progressLabel_(new QLabel(this)),
      downloadButton_(new QPushButton(tr("Download"), this)),
      cancelButton_(new QPushButton(tr("Cancel"), this)) {
    setWindowTitle(tr("Download Current Release"));
    const QString source = remembered_.downloadSource();
    // An empty remembered source stands for the default, which startDownload stores as empty.
    sourceField_->setText(source.isEmpty() ? fromUtf8(std::string(defaultReleaseSource)) : source);
    sourceField_->setToolTip(tr("A folder that holds VERSION and the bairoch releases, or a "
                                "release file, over ftp://, https://, http:// or file://"));
    commercialBox_->setChecked(remembered_.downloadCommercial());
    progressLabel_->setTextFormat(Qt::PlainText);
    progressLabel_->setWordWrap(true);
    // A range of 0 to 0 makes QProgressBar show a busy indicator; the bar stays hidden until a
    // transfer starts.
    progressBar_->setRange(0, 0);
    progressBar_->setVisible(false);

    auto* form = new QFormLayout;
    form->addRow(tr("Source:"), sourceField_);
    form->addRow(QString(), commercialBox_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(downloadButton_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelButton_, QDialogButtonBox::RejectRole);
    downloadButton_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(progressBar_);
    layout->addWidget(progressLabel_);
    layout->addWidget(buttons);
    resize(520, sizeHint().height());

    connect(downloadButton_, &QPushButton::clicked, this, &DownloadDialog::startDownload);
    // Cancel goes through reject, which does not close the dialog while a transfer runs.
    connect(cancelButton_, &QPushButton::clicked, this, &DownloadDialog::reject);
}

DownloadDialog::~DownloadDialog() {
    // The transfer still runs: the callback now returns false, and wait() blocks until the thread
    // ends so its lambdas never use a destroyed dialog. finish will not run, so the thread is
    // deleted here.
    if (worker_ != nullptr) {
        cancelled_ = true;
        worker_->wait();
        delete worker_;
    }
}

QLineEdit* DownloadDialog::sourceField() const {
    return sourceField_;
}
QCheckBox* DownloadDialog::commercialBox() const {
    return commercialBox_;
}
QProgressBar* DownloadDialog::progressBar() const {
    return progressBar_;
}
QLabel* DownloadDialog::progressLabel() const {
    return progressLabel_;
}
QPushButton* DownloadDialog::downloadButton() const {
    return downloadButton_;
}
QPushButton* DownloadDialog::cancelButton() const {
    return cancelButton_;
}
bool DownloadDialog::isDownloading() const {
    return worker_ != nullptr;
}

void DownloadDialog::startDownload() {
    // At most one transfer runs at a time.
    if (worker_ != nullptr)
        return;
    const QString source = sourceField_->text().trimmed();
    // An unaccepted source leaves the remembered choices unchanged and starts nothing.
    if (!releaseSource(source.toStdString())) {
        progressLabel_->setText(
            tr("Only ftp://, https://, http:// and file:// sources can be downloaded from."));
        return;
    }
    // Choosing the default stores an empty string, which the constructor reads back as the
    // default.
    remembered_.setDownloadSource(source == fromUtf8(std::string(defaultReleaseSource)) ? QString()
                                                                                        : source);
    remembered_.setDownloadCommercial(commercialBox_->isChecked());

    DownloadRequest request{source.toStdString(), commercialBox_->isChecked(), false,
                            folder_.toStdString()};
    // A cancel from an earlier attempt must not stop the new transfer at its first progress call.
    cancelled_ = false;
    // Called on the transfer's thread: the numbers go to this dialog's thread a few times a
    // second, and a dialog that is gone drops them.
    request.progress = [this, last = std::chrono::steady_clock::time_point{}](
                           const TransferProgress& progress) mutable {
        const auto now = std::chrono::steady_clock::now();
        // `last` starts at the clock's epoch, so the first call always passes. Later calls within
        // 100 ms of the last forwarded one are dropped, but each call still answers the
        // cancellation.
        if (now - last >= std::chrono::milliseconds(100)) {
            last = now;
            QMetaObject::invokeMethod(
                this, [this, progress] { showProgress(progress); }, Qt::QueuedConnection);
        }
        return !cancelled_;
    };
    // The lambda writes outcome_ on the worker thread. finish reads it only after
    // QThread::finished, which reaches this dialog's thread once the thread has ended.
    worker_ = QThread::create([this, request = std::move(request)] {
        // The failure comes back in the outcome; the other lines (a release already here) say
        // nothing the dialog needs.
        outcome_ = downloadRelease(request, [](const Report&) {});
    });
    connect(worker_, &QThread::finished, this, &DownloadDialog::finish);
    setRunning(true);
    progressLabel_->setText(tr("Connecting\u2026"));
    worker_->start();
}

void DownloadDialog::reject() {
    // With no transfer running, this is an ordinary close.
    if (worker_ == nullptr)
        return QDialog::reject();
    // Only the flag is set here; finish reports the cancellation once the thread has ended.
    cancelled_ = true;
    progressLabel_->setText(tr("Cancelling\u2026"));
}

void DownloadDialog::showProgress(const TransferProgress& progress) {
    // A progress update queued before the transfer ended may arrive after finish. It is ignored so
    // it cannot overwrite the final message.
    if (worker_ == nullptr)
        return;
    const QLocale locale;
    const QString received = locale.formattedDataSize(static_cast<qint64>(progress.received));
    const QString rate =
        tr("%1/s").arg(locale.formattedDataSize(static_cast<qint64>(progress.bytesPerSecond)));
    // When the total size is announced, the bar becomes determinate in KiB; otherwise it stays
    // busy.
    if (progress.announced) {
        progressBar_->setRange(0, kibibytes(*progress.announced));
        progressBar_->setValue(kibibytes(progress.received));
        progressLabel_->setText(
            tr("%1 of %2, %3")
                .arg(received, locale.formattedDataSize(static_cast<qint64>(*progress.announced)),
                     rate));
    } else {
        progressBar_->setRange(0, 0);
        progressLabel_->setText(tr("%1, %2").arg(received, rate));
    }
}

void DownloadDialog::finish() {
    // This runs from the thread object's own finished signal, so it is deleted later rather than
    // here.
    worker_->deleteLater();
    worker_ = nullptr;
    setRunning(false);
    // Moving the outcome out and resetting it keeps one attempt's result from reaching the next.
    const DownloadOutcome outcome = std::move(outcome_);
    outcome_ = {};
    // A saved path counts as success even if Cancel was pressed too late to stop it.
    if (outcome.path) {
        progressLabel_->clear();
        accept();
        emit downloaded(fromUtf8(*outcome.path));
    } else if (cancelled_) {
        progressLabel_->setText(tr("The download was cancelled."));
    } else {
        // With no failure report, an empty message is shown and emitted.
        const QString message = outcome.failure ? reportText(*outcome.failure) : QString();
        progressLabel_->setText(message);
        emit failed(message);
    }
}

void DownloadDialog::setRunning(bool running) {
    sourceField_->setEnabled(!running);
    commercialBox_->setEnabled(!running);
    downloadButton_->setEnabled(!running);
    progressBar_->setVisible(running);
    // Each run starts as a busy bar until a progress update announces a size.
    progressBar_->setRange(0, 0);
}

} // namespace cleavora
