#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The metadata type select: the XMP name-space version the property types must conform to.
class GMOvSelectMetadataType : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectMetadataType(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectMetadataType() override;
};
