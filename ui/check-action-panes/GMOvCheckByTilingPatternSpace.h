#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The tiling-pattern check: which objects must not be painted with a tiling pattern, and
// which kinds of pattern count.
class GMOvCheckByTilingPatternSpace : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckByTilingPatternSpace(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckByTilingPatternSpace() override;
};
