#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The metadata consistency fix: whether several creators may stay when the information
// dictionary and the XMP metadata are made to agree.
class GMOvChangeMetadataConsistent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeMetadataConsistent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeMetadataConsistent() override;
};
