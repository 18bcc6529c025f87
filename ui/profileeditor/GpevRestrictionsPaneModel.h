#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "profiles/items/GpetRestrictionsTool.h"

#include <QAbstractTableModel>

#include <cstdint>

// The restrictions of a profile as a table: the name in column 0, the reuse-selection flag in
// column 1, one row per restriction but the built-in one. Rows follow the restrictions tool's
// notifications, whoever made the change. An index carries its row's restriction id.
class GpevRestrictionsPaneModel : public QAbstractTableModel,
                                  public GObserverT<GpetRestrictionsToolNotification> {
    Q_OBJECT
public:
    enum : int32_t {
        kUntitledText = 11022000,
        kRestrictionHeaderText = 206022,
        kReuseHeaderText = 206021,
        kReuseHeaderTip = 206023,
    };

    // The tool outlives the model.
    GpevRestrictionsPaneModel(GpetRestrictionsTool& tool, QObject* parent = nullptr);
    ~GpevRestrictionsPaneModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    bool RestrictionIdOf(const QModelIndex& index, int32_t& id) const;
    QModelIndex IndexOfRestriction(int32_t id, int column) const;

    void Update(GSubjectT<GpetRestrictionsToolNotification>* subject, int32_t hint,
                const GpetRestrictionsToolNotification& notification) override;

private:
    void ReadIds(GTable<int32_t>& out) const;
    int RowOf(const GTable<int32_t>& ids, int32_t id) const;
    bool ReadName(int32_t id, QString& out) const;

    GpetRestrictionsTool& mTool;
    GTable<int32_t> mIds;
};
