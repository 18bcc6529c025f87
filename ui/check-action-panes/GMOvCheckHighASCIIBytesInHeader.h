#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The header check: high-ASCII bytes, the end of line after the version and the version's
// format.
class GMOvCheckHighASCIIBytesInHeader : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckHighASCIIBytesInHeader(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckHighASCIIBytesInHeader() override;
};
