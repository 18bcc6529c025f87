#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;

// Selects objects whose fill or stroke colour is gray within a deviation. The two boxes stand
// for the bits of "CheckWhat" (fill 1, stroke 2); one of them always stays checked.
class GMOvSelectGray : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectGray(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectGray() override;

private slots:
    void FillColorCheckBoxClicked(int inState);
    void StrokeColorCheckBoxClicked(int inState);

private:
    void WriteCheckWhat(bool fill, bool stroke);

    GvvCheckBoxWithVariable* mFill;
    GvvCheckBoxWithVariable* mStroke;
};
