#pragma once

// The panel beside the imported text that tells what the converter state holds: the release, the
// file it came from, how many enzymes it has, and the files an export writes with their counts,
// each with a check box that chooses whether it is written.

#include "REBaseViewModel.h"

#include <QWidget>

#include <cstddef>

class QAction;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QTableView;

namespace cleavora {

class SupplierFilesModel;

class ImportSummary final : public QWidget {
    Q_OBJECT

public:
    explicit ImportSummary(REBaseViewModel& viewModel, QWidget* parent = nullptr);

    // Catches up with the converter state, whose enzyme list came from `fileName`, dated
    // `releaseDate` in its header (empty when it gives none), which holds `recordCount` enzyme
    // records (0: not told).
    void reload(const QString& fileName, const QString& releaseDate = {},
                std::size_t recordCount = 0);

    [[nodiscard]] QLabel* releaseLabel() const;
    [[nodiscard]] QLabel* fileLabel() const;
    [[nodiscard]] QLabel* enzymesLabel() const;
    [[nodiscard]] QTableView* fileTable() const;
    [[nodiscard]] SupplierFilesModel* files() const;
    // "Leave out enzymes that need modified DNA (type R2*)".
    [[nodiscard]] QCheckBox* modifiedDNABox() const;
    // Check every file, none, or only the current row's; add a set (addSetRequested asks for
    // its file); remove the current row's set. Buttons under the list and its context menu.
    [[nodiscard]] QAction* allAction() const;
    [[nodiscard]] QAction* noneAction() const;
    [[nodiscard]] QAction* onlyThisAction() const;
    [[nodiscard]] QAction* addSetAction() const;
    [[nodiscard]] QAction* removeSetAction() const;

signals:
    void addSetRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHBoxLayout* buildChoiceButtons();
    void showEnzymeCount();

    const REBaseViewModel& viewModel_;
    QLabel* release_;
    QLabel* file_;
    QLabel* enzymes_;
    SupplierFilesModel* files_;
    QTableView* fileTable_;
    QCheckBox* modifiedDNA_;
    std::size_t recordCount_ = 0;
    QAction* allAction_ = nullptr;
    QAction* noneAction_ = nullptr;
    QAction* onlyAction_ = nullptr;
    QAction* addSetAction_ = nullptr;
    QAction* removeSetAction_ = nullptr;
};

} // namespace cleavora
