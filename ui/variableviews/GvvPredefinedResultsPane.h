#pragma once

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "ui/variableviews/GvvPredefinedResults.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QItemSelection>
#include <QProxyStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWidget>

#include <memory>

class GQUIUnitSpinBox;

// The editable list of predefined values of a Number or Length constant: two columns, "Value"
// and "Readable Name", and a last "add value" row into which new entries are typed. Entries are
// removed with Delete or Backspace and moved or copied by drag and drop, also between lists.
class GvvPredefinedResultsPane : public QWidget, public GReceiver<GEmptyMessage> {
    Q_OBJECT
public:
    class Model : public QAbstractItemModel {
    public:
        explicit Model(QObject* parent);
        ~Model() override;
        QModelIndex index(int row, int column,
                          const QModelIndex& parent = QModelIndex()) const override;
        QModelIndex parent(const QModelIndex& child) const override;
        int rowCount(const QModelIndex& parent = QModelIndex()) const override;
        int columnCount(const QModelIndex& parent = QModelIndex()) const override;
        QVariant data(const QModelIndex& index, int role) const override;
        bool setData(const QModelIndex& index, const QVariant& value, int role) override;
        QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
        QStringList mimeTypes() const override;
        QMimeData* mimeData(const QModelIndexList& indexes) const override;
        bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                          const QModelIndex& parent) override;
        Qt::DropActions supportedDropActions() const override;
        bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
        Qt::ItemFlags flags(const QModelIndex& index) const override;

        // Converts a copy to the result type; resets the model only when that differs.
        void SetItems(const GvvPredefinedList& items);
        const GvvPredefinedList& GetItems() const { return mItems; }
        void SetResultType(int32_t resultType) { mResultType = resultType; }
        int32_t GetResultType() const { return mResultType; }
        // Removes the item rows of the indexes, highest first; true when one was removed.
        bool RemoveRowsOf(const QModelIndexList& indexes);
        bool IsPlaceholderCell(const QModelIndex& index) const;

    private:
        QString ValueText(const GvValue& value) const;

        GvvPredefinedList mItems;
        int32_t mResultType = 2;
        QFont mPlaceholderFont;
        std::unique_ptr<GQUIUnitSpinBox> mSpinBox;
    };

    class Delegate : public QStyledItemDelegate {
    public:
        explicit Delegate(QTreeView* view);
        bool eventFilter(QObject* object, QEvent* event) override;
        QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
        void setEditorData(QWidget* editor, const QModelIndex& index) const override;
        void setModelData(QWidget* editor, QAbstractItemModel* model,
                          const QModelIndex& index) const override;
        void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const override;
        void SetResultType(int32_t resultType) { mResultType = resultType; }

    private:
        int32_t mResultType = 2;
        QTreeView* mView;
    };

    class View : public QTreeView {
    public:
        explicit View(QWidget* parent);
        // The next and previous cells that can be edited, row by row; invalid past the ends.
        QModelIndex NextEditableIndex(const QModelIndex& index) const;
        QModelIndex PreviousEditableIndex(const QModelIndex& index) const;

    protected:
        void rowsInserted(const QModelIndex& parent, int first, int last) override;
        void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
        QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
        void startDrag(Qt::DropActions supportedActions) override;

    private:
        QModelIndex mClosingIndex;
        bool mDragging = false;
        QItemSelection mPendingSelection;
    };

    class Style : public QProxyStyle {
    public:
        void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const override;
    };

    explicit GvvPredefinedResultsPane(QWidget* parent = nullptr);
    ~GvvPredefinedResultsPane() override;

    const GvvPredefinedList& GetPredefined() const;
    void SetPredefined(const GvvPredefinedList& items);
    void SetResultType(int32_t resultType);
    View* GetView() const { return mView; }
    Model* GetModel() const { return mModel; }

    void Receive(int32_t id, const GEmptyMessage& message) override;

    // The cell an editor edits, kept on the editor itself.
    static void SetEditorIndex(QWidget* editor, const QModelIndex& index);
    static QModelIndex GetEditorIndex(const QWidget* editor, const QAbstractItemModel* model);

signals:
    void PredefinedChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    View* mView;
    Delegate* mDelegate;
    Model* mModel;
    Style* mStyle;
};
