#pragma once

#include <QStyledItemDelegate>

// Edits the table of named CMYK colours: components in spin boxes without step buttons, the
// name as the base class edits text.
class GMOvRemapAlternateListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit GMOvRemapAlternateListDelegate(QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
