#include "TextImportButton.h"

#include <QAction>
#include <QStyle>

namespace cleavora {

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
    if (isPresented_)
        return;
    isPresented_ = true;
    const std::optional<ChooserOutcome> outcome = dialogs_.chooseTextFile(window());
    isPresented_ = false;
    if (outcome)
        importOutcome(*outcome);
}

void TextImportButton::importOutcome(const ChooserOutcome& outcome) {
    log_.begin();
    const ImportOutcome imported = rebaseViewModel_.handleImportResult(outcome);
    if (!imported.failure.empty())
        dialogs_.showAlert(window(), importFailureAlert(imported));
}

} // namespace cleavora
