#pragma once

#include "core/containers/GObserverT.h"

#include <QSortFilterProxyModel>

class GfmtFilter;

// Hides the rows the filter tool rejects, tested again whenever the tool changes. The tree view
// skips the search words (it shows folders); the list view applies them.
class GfmvFileTreeModelFilter : public QSortFilterProxyModel, public GObserverT<> {
    Q_OBJECT

public:
    GfmvFileTreeModelFilter(GfmtFilter* filter, QObject* parent, bool skipSearch);
    ~GfmvFileTreeModelFilter() override;

    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;
    void Changed(GSubjectT<>* subject) override;
    void Update(GSubjectT<>* subject, int32_t hint) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    GfmtFilter* mFilter;
    bool mSkipSearch;
};
