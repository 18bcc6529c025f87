#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The missing-characters check: whether glyphs a subset removed count as missing.
class GMOvCheckMissingCharacters : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckMissingCharacters(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckMissingCharacters() override;
};
