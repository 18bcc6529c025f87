#pragma once

#include <QStyledItemDelegate>

// The editor of the on/off column of the embedded action lists: a persistent check box that
// shows a check state or, in variable mode, the name of an enabling variable.
class GpevAddActionListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Marks a check box while data moves between it and the model, so that the signals the move
    // causes do not move the data back.
    static constexpr const char* kBusyProperty = "com.ostrivo.GpevAddActionListDelegate.busy";

    explicit GpevAddActionListDelegate(QObject* parent = nullptr);
    ~GpevAddActionListDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

public slots:
    void commit();
};
