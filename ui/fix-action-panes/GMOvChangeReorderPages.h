#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class QComboBox;
class QLabel;

// The page reordering: ready-made orderings, the ordering expression with its syntax, whether
// page labels move along, and a preview of the new order for a chosen number of pages.
class GMOvChangeReorderPages : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeReorderPages(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeReorderPages() override;

private:
    void ApplyPreset(int index);
    void MatchPresetAndRefresh();
    void RefreshPreview();

    QComboBox* mPresets;
    GvvLineEditWithVariable* mOrdering;
    QLabel* mPreview;
};
