#pragma once

// The "Changes" tab: what changed between two releases, from the commercial enzymes' point of
// view. A heading names both releases (and warns when they carry the same number); below it each
// section, with its count, opens to its items: the enzyme sets' sections first, then the enzymes
// newly sold and no longer sold, what each supplier added and dropped, the suppliers that came,
// went or were renamed, and the enzymes whose sites, cuts or type changed.

#include "rebase/ReleaseComparison.h"
#include "rebase/ReleaseFacts.h"

#include <QWidget>

class QLabel;
class QTreeWidget;

namespace cleavora {

// One of the releases compared: the file it was read from and its facts.
struct ComparedFile {
    QString file;
    ReleaseFacts facts;
};

class ReleaseChangesView final : public QWidget {
    Q_OBJECT

public:
    explicit ReleaseChangesView(QWidget* parent = nullptr);

    [[nodiscard]] QLabel* heading() const;
    // One top-level item per section, "Title (count)", with one child per item.
    [[nodiscard]] QTreeWidget* sections() const;

    void showChanges(const ComparedFile& older, const ComparedFile& newer,
                     const ReleaseChanges& changes);

private:
    QLabel* heading_;
    QTreeWidget* sections_;
};

} // namespace cleavora
