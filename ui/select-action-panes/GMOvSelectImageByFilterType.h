#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;

// The filter-type select: images that use any of the checked stream filters, one box per filter
// making up one bit set, and whether soft-mask images are looked at too. The pane reads and
// writes both settings itself.
class GMOvSelectImageByFilterType : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectImageByFilterType(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectImageByFilterType() override;

private slots:
    void CheckBoxStateChanged();

private:
    static constexpr int kFilterCount = 9;

    GvvCheckBoxWithVariable* mFilters[kFilterCount];
    GvvCheckBoxWithVariable* mSoftMasks;
};
