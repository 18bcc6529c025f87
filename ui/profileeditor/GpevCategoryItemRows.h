#pragma once

#include <QItemDelegate>

#include <cstdint>

class GpetProfileEditorTool;
class QTreeView;
class QTreeWidgetItem;
class QWidget;
template <typename T>
class GTable;

// Paints the category rows of the profile editor's category list as raised boxes with a
// triangle that shows whether the category is unfolded.
class GpevEditorCategoryListDelegate : public QItemDelegate {
    Q_OBJECT

public:
    explicit GpevEditorCategoryListDelegate(QTreeView* tree);
    ~GpevEditorCategoryListDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTreeView* mTree;
};

// The item types a category row offers, one child row each.
void FillCategoryItemRows(GpetProfileEditorTool& tool, QTreeWidgetItem* row, int32_t category);
// Disables the child rows while the category may not be edited and the rows of single checks
// its current restriction already holds.
void UpdateCategoryItemRows(GpetProfileEditorTool& tool, QTreeWidgetItem* row, int32_t category,
                            int32_t lockLevel, const QWidget* list);
// Adds the row's check to the category's current restriction, after the questions about the
// checks it covers or that block it.
void CategoryItemDoubleClicked(GpetProfileEditorTool& tool, QTreeWidgetItem* row, int32_t category);
// The types of the restriction's items that the type covers, after the user agreed to replace
// them; false when the user declined.
bool ConfirmCoveredChecks(GpetProfileEditorTool& tool, int32_t type, int32_t category,
                          int32_t restriction, GTable<int32_t>& covered);
// True (after an alert) when the restriction holds a check that rules the type out.
bool IsBlockedByUsedCheck(GpetProfileEditorTool& tool, int32_t type, int32_t category,
                          int32_t restriction);
