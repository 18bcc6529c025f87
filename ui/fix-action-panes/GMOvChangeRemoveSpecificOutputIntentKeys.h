#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The removal of output-intent keys: the mixing hints and the spectral data.
class GMOvChangeRemoveSpecificOutputIntentKeys : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRemoveSpecificOutputIntentKeys(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemoveSpecificOutputIntentKeys() override;
};
