#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The invalid-character check: the font technologies whose texts are tested for .notdef glyphs.
class GMOvCheckInvalidCharacters : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckInvalidCharacters(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckInvalidCharacters() override;
};
