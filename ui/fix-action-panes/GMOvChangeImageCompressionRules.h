#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The default qualities used when JPEG and JPEG 2000 images are re-encoded.
class GMOvChangeImageCompressionRules : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeImageCompressionRules(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeImageCompressionRules() override;
};
