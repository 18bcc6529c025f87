#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Checks the length of each line art, or of all line art together, against a length.
class GMOvCheckLengthOfLineArt : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckLengthOfLineArt(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckLengthOfLineArt() override;
};
