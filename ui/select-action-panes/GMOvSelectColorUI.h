#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvMutatorColorPane;
class GvvCheckBoxWithVariable;

// Selects objects by their fill colour, their stroke colour or both. "State" follows the two
// boxes: 2 fill only, 4 both, 3 otherwise.
class GMOvSelectColorUI : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectColorUI(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectColorUI() override;

private slots:
    void CheckBoxClicked(int);

private:
    GvvCheckBoxWithVariable* mHasFill;
    GvvCheckBoxWithVariable* mHasStroke;
    GMOvMutatorColorPane* mFill;
    GMOvMutatorColorPane* mStroke;
};
