#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The fix of XMP metadata that is not well-formed: whether metadata it cannot mend is removed.
class GMOvChangeRemoveNonWellFormedMetadata : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRemoveNonWellFormedMetadata(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemoveNonWellFormedMetadata() override;
};
