#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;

// The image-filter check: the stream filters images may not use, one box per filter making up
// one bit set, and whether soft-mask images are checked too. The pane reads and writes both
// settings itself.
class GMOvCheckFilters : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFilters(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFilters() override;

private slots:
    void CheckBoxClicked(int);

private:
    static constexpr int kFilterCount = 7;

    void ShowFilterSettings();

    GvvCheckBoxWithVariable* mFilters[kFilterCount];
    GvvCheckBoxWithVariable* mSoftMasks;
};
