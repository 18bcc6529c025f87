#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The metadata type check: the XMP name-space version the property types must conform to.
class GMOvCheckMetadataType : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckMetadataType(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckMetadataType() override;
};
