#pragma once

#include "core/containers/GObserverT.h"

#include <QItemSelectionModel>

class GfmtSelection;

// A view's selection kept in step with the selection tool both ways: what the user selects goes
// to the tool, and what the tool holds is shown. A selection the tool refuses is replaced by the
// tool's own, so the view never shows one the tool does not hold.
class GfmvFileTreeModelSelection : public QItemSelectionModel, public GObserverT<> {
    Q_OBJECT

public:
    GfmvFileTreeModelSelection(QAbstractItemModel* model, GfmtSelection* selection,
                               QObject* parent);
    ~GfmvFileTreeModelSelection() override;

    void Update(GSubjectT<>* subject, int32_t hint) override;
    void ApplyToolSelection();

private slots:
    void SelectionChanged();

private:
    GfmtSelection* mSelection;
    bool mUpdating;
};
