#pragma once

#include <QAbstractTableModel>
#include <QVector>

struct GOVCMYKColorEntry;

// The table of named CMYK colours that replace the alternate spaces of spot colours: a name
// column and the four components shown in percent with two decimals. The model owns copies of
// its colours; its owner writes the setting.
class GMOvRemapAlternateListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit GMOvRemapAlternateListModel(QObject* parent);
    ~GMOvRemapAlternateListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Components are given in percent; a value outside 0 to 100 is not stored but still
    // reported as a change.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // From the last row to the first, each announced; false and nothing removed when the range
    // runs past the end.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // By name only; other columns keep the order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // A copy of the colour as the new last row.
    void AddEntry(const GOVCMYKColorEntry& colour);
    void RemoveAll();
    // Nothing for an index without a row.
    void GetEntry(int index, GOVCMYKColorEntry& out) const;
    // The name when it differs and each component that differs and lies in 0 to 1; no signal.
    void SetEntry(int index, const GOVCMYKColorEntry& colour);

private:
    GOVCMYKColorEntry* RowOf(const QModelIndex& index) const;
    GOVCMYKColorEntry* RowAt(int row) const;

    QVector<GOVCMYKColorEntry*> mRows;
};
