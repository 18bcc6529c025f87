#pragma once

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <QAbstractListModel>
#include <QFont>

class QByteArray;
class QListView;
class QMimeData;

// The selection of pages by page label: either by an editable list of labels, or by the label's
// number style, prefix and range of label numbers. The list lives in the pane's own model, which
// the user edits in place, reorders by drag and drop and shortens with the Delete key; every
// change of it is written as the whole "List".
class GMOvSelectPagesWithPageLabel : public GMOvVisitorPane {
    Q_OBJECT

public:
    // The labels in list order, then the add-label row ("add label", italic and gray), which
    // turns into a new label when the user edits it.
    class LabelsListModel : public QAbstractListModel {
    public:
        // A dropped payload holds at most so many labels, each at most so many UTF-16 units.
        static constexpr int32_t kMaxDroppedLabels = 10000;
        static constexpr int32_t kMaxLabelLength = 4096;

        LabelsListModel(const GTable<GString>& labels, QObject* parent);
        ~LabelsListModel() override;

        const GTable<GString>& GetLabels() const { return mLabels; }
        // Adds the label at the end, before the add-label row.
        void AppendLabel(const GString& label);

        int rowCount(const QModelIndex& parent = QModelIndex()) const override;
        QVariant data(const QModelIndex& index, int role) const override;
        bool setData(const QModelIndex& index, const QVariant& value, int role) override;
        Qt::ItemFlags flags(const QModelIndex& index) const override;
        QStringList mimeTypes() const override;
        QMimeData* mimeData(const QModelIndexList& indexes) const override;
        Qt::DropActions supportedDropActions() const override;
        bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                          const QModelIndex& parent) override;
        bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

        // The labels of a drag's payload: one serialized QString per label. False, and no
        // labels, for a payload that is damaged or holds too many or too long labels.
        static bool DecodeLabels(const QByteArray& payload, QStringList& labels);
        static QByteArray EncodeLabels(const QStringList& labels);

    private:
        bool IsAddRow(const QModelIndex& index) const;

        GTable<GString> mLabels;
        QFont mItalicFont;
    };

    GMOvSelectPagesWithPageLabel(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectPagesWithPageLabel() override;

    LabelsListModel* GetLabelsModel() const { return mModel; }
    QListView* GetLabelsView() const { return mView; }

    // Writes the model's labels as "List" and commits the visitor.
    void WriteLabelList();
    // Appends the editor's text as a new label when the add-label row was edited.
    void AppendEditedLabel(QWidget* editor);

private:
    LabelsListModel* mModel;
    QListView* mView;
};
