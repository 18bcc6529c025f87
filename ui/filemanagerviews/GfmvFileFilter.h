#pragma once

#include "core/containers/GObserverT.h"

#include <QWidget>

#include <cstdint>

class GBQSearchField;
class GfmFileManagerSet;
class QMenu;

// The search field beside a file tree: what is typed becomes the search of the set's filter
// tool, and its menu chooses the searched attributes and whether the tree keeps itself sorted.
// It follows a search text set elsewhere.
class GfmvFileFilter : public QWidget, public GObserverT<> {
    Q_OBJECT

public:
    static constexpr int kFieldWidth = 120;
    // The data of the "Keep Sorted" action; the search actions carry their attribute bit.
    static constexpr int kKeepSortedData = 100;

    GfmvFileFilter(QWidget* parent, GfmFileManagerSet* set);
    ~GfmvFileFilter() override;

    void Update(GSubjectT<>* subject, int32_t hint) override;
    void FilterChanged();

    GBQSearchField* GetSearchField() const { return mField; }

private slots:
    void SearchTextChanged();
    void ContextCommand();

private:
    void BuildMenu();

    GfmFileManagerSet* mSet;
    GBQSearchField* mField;
};
