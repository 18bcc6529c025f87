#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <QListView>
#include <QSize>
#include <QStyledItemDelegate>

class QStringListModel;
class QTabWidget;
class QToolButton;
class QValidator;

// A list view of a fixed size hint.
class ListViewWithSize : public QListView {
public:
    explicit ListViewWithSize(const QSize& size);
    QSize sizeHint() const override;

private:
    QSize mSize;
};

// Edits an item in a line edit with the validator; a text the validator rates intermediate is
// replaced by its fixup before it is stored.
class ItemDelegateWithValidator : public QStyledItemDelegate {
public:
    ItemDelegateWithValidator(QValidator* validator, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    QValidator* mValidator;
};

// Adding a bar of colour patches beside a page box: the tint list and the patch options, and the
// position; the current tab is kept as the action's pane state.
class GMOvAddColorBar : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvAddColorBar(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvAddColorBar() override;

private slots:
    void AddButtonClicked();
    void RemoveButtonClicked();
    void TintValuesChanged();
    void UpdateRemoveButton();
    void currentTabChanged(int index);

private:
    void LoadTintValues();

    QTabWidget* mTabs;
    ListViewWithSize* mList;
    QStringListModel* mModel;
    QToolButton* mAddButton;
    QToolButton* mRemoveButton;
};
