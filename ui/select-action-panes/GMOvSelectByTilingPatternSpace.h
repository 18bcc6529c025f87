#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selection of objects painted with a tiling pattern, by object and by kind of pattern.
class GMOvSelectByTilingPatternSpace : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectByTilingPatternSpace(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectByTilingPatternSpace() override;
};
