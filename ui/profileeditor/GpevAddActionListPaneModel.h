#pragma once

#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include <QAbstractTableModel>

#include <cstdint>

// The embedded action lists of one kind and restriction as a table: column 0 switches a list on
// or off, directly or through an enabling variable; column 1 shows its name. The model keeps
// copies; the pane writes every edit it hears of through dataChanged into the profile.
class GpevAddActionListPaneModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum : int32_t {
        kUntitledText = 11022000,
        kOnOffHeaderText = 204517,
        kNameHeaderText = 204518,
    };

    explicit GpevAddActionListPaneModel(QObject* parent = nullptr);
    ~GpevAddActionListPaneModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    void AppendRow(const GString& name, bool enabled, const GString& variable);
    void Clear();
    void SetName(int32_t row, const GString& name);
    void SetVariable(int32_t row, const GString& variable);
    // Empty for a row outside the table.
    GString GetVariable(int32_t row) const;
    GString GetVariableAt(const QModelIndex& index) const;
    void GetNamesAndFlags(GTable<GString>& names, GTable<bool>& flags) const;
    void SetVariableMode(bool on);
    bool IsVariableMode() const { return mVariableMode; }
    // Rows outside the table, or the first (last) row, do not move.
    void SwapWithPrevious(int32_t row);
    void SwapWithNext(int32_t row);

private:
    bool IsRow(int32_t row) const { return row >= 0 && row < mNames.GetCount(); }
    void SwapRows(int32_t first, int32_t second);

    GTable<GString> mNames;
    GTable<GString> mVariables;
    GTable<bool> mEnabled;
    bool mVariableMode = false;
};
