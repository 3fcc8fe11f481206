/*
 * Runs a text import from the toolbar. The action (button, menu or Ctrl+O) opens the chooser
 * through Dialogs, and importOutcome hands the result to the view model under a busy cursor,
 * emitting importStarting, importFinished and listImported around it. It then records the start
 * folder, the last file read and, when entries were found, the list's file, date and record count.
 * The list getters return empty values while the view model's enzyme list is empty. Alerts are
 * shown only after the busy cursor ends.
 */
#include "TextImportButton.h"

#include "BusyCursor.h"
#include "Locations.h"
#include "rebase/ReleaseDate.h"

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QStyle>

namespace cleavora {

namespace {

// Converts the chrono date into a QDate and formats it in the current locale, so 2023-02-25
// becomes "25 February 2023" in English. No date gives an empty string.
QString shownDate(const std::optional<std::chrono::year_month_day>& date) {
    if (!date)
        return {};
    const QDate shown(static_cast<int>(date->year()), static_cast<int>(unsigned(date->month())),
                      static_cast<int>(unsigned(date->day())));
    return QLocale().toString(shown, QStringLiteral("d MMMM yyyy"));
}

} // namespace

// Uses the theme's import icon, falling back to the style's standard open icon when the theme has
// none.
TextImportButton::TextImportButton(REBaseViewModel& viewModel, Dialogs& dialogs, OperationLog& log,
                                   QWidget* parent)
    : QToolButton(parent), rebaseViewModel_(viewModel), dialogs_(dialogs), log_(log),
      action_(new QAction(QIcon::fromTheme(QStringLiteral("document-import"),
                                           style()->standardIcon(QStyle::SP_DialogOpenButton)),
                          tr("Import Text"), this)) {
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(action_, &QAction::triggered, this, &TextImportButton::choose);
    setDefaultAction(action_);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

QAction* TextImportButton::importAction() const {
    return action_;
}

bool TextImportButton::isPresented() const {
    return isPresented_;
}

void TextImportButton::choose() {
    // Ignores a second trigger, such as the shortcut pressed again, while the modal chooser is
    // already showing.
    if (isPresented_)
        return;
    isPresented_ = true;
    const std::optional<ChooserOutcome> outcome = dialogs_.chooseTextFile(window(), startFolder_);
    isPresented_ = false;
    if (outcome)
        importOutcome(*outcome);
}

ImportOutcome TextImportButton::importOutcome(const ChooserOutcome& outcome) {
    log_.begin();
    // Only a Location outcome has a path; any other outcome gives an empty QFileInfo, so the file
    // name is empty.
    const auto* location = std::get_if<Location>(&outcome);
    const QFileInfo file(location != nullptr ? fromUtf8(path(*location)) : QString());
    ImportOutcome imported;
    {
        // The busy cursor is scoped to end before the alerts below, so no alert appears under it.
        const BusyCursor busy;
        emit importStarting(file.fileName());
        imported = rebaseViewModel_.handleImportResult(outcome);
        // The start folder follows every file location, even when the import fails.
        if (location != nullptr)
            startFolder_ = file.absolutePath();
        if (imported.succeeded)
            linesFile_ = file.absoluteFilePath();
        // A file without entries leaves the previous list's file, date and count in place, while
        // linesFile_ still moves to it when the read succeeded.
        if (imported.foundEntries) {
            listFile_ = file.absoluteFilePath();
            listDate_ = shownDate(rebaseViewModel_.release().date);
            listRecordCount_ = rebaseViewModel_.release().records;
        }
        emit importFinished(imported.succeeded);
        if (imported.foundEntries)
            emit listImported(listFile_);
    }
    // A failure alert takes precedence. A successful read that found no entries, or left the
    // enzyme list empty, gets the no-entries alert naming the file and the current list.
    if (imported.failure)
        dialogs_.showAlert(window(), importFailureAlert(imported));
    else if (imported.succeeded && (!imported.foundEntries || rebaseViewModel_.reEnzymes().empty()))
        dialogs_.showAlert(window(), noEntriesAlert(file.fileName(), listName()));
    return imported;
}

QString TextImportButton::listFile() const {
    return listFile_;
}

// Builds the name from the file name plus whichever parts exist. For "/x/bairoch.303", release
// "303" and date "25 February 2023", this gives "bairoch.303 (release 303, 25 February 2023)";
// with neither part, it gives just "bairoch.303".
QString TextImportButton::listName() const {
    const std::vector<REEnzyme>& enzymes = rebaseViewModel_.reEnzymes();
    if (enzymes.empty())
        return {};
    const QString name = QFileInfo(listFile_).fileName();
    QStringList about;
    const QString release = fromUtf8(rebaseViewModel_.release().number);
    if (!release.isEmpty())
        about.append(tr("release %1").arg(release));
    if (!listDate_.isEmpty())
        about.append(listDate_);
    return about.isEmpty() ? name : tr("%1 (%2)").arg(name, about.join(QStringLiteral(", ")));
}

// The stored date and count are hidden while the enzyme list is empty, even though the fields keep
// their values.
QString TextImportButton::listDate() const {
    return rebaseViewModel_.reEnzymes().empty() ? QString() : listDate_;
}

std::size_t TextImportButton::listRecordCount() const {
    return rebaseViewModel_.reEnzymes().empty() ? 0 : listRecordCount_;
}

QString TextImportButton::linesFile() const {
    return linesFile_;
}

QString TextImportButton::startFolder() const {
    return startFolder_;
}

void TextImportButton::setStartFolder(const QString& folder) {
    startFolder_ = folder;
}

} // namespace cleavora
