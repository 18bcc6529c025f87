#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;

// The imposition fix: the source box, spread type and binding edge, the gutter with the limit of
// bleed into it, an optional manual sheet size and the print marks, on three tabs. The bleed
// limit is offered only while there is a gutter or variables are on, since a variable may stand
// for the gutter.
class GMOvChangeImposeDocument : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeImposeDocument(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeImposeDocument() override;

private:
    void UpdateBleedControls();

    GvvUnitSpinBoxWithVariable* mGutter;
    GvvUnitSpinBoxWithVariable* mBleedMargin;
    GvvCheckBoxWithVariable* mBleedMarginBox;
};
