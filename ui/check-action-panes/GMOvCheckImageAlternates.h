#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The image-alternates check: all images with alternates, or only those with an alternate that is
// default for printing.
class GMOvCheckImageAlternates : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckImageAlternates(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckImageAlternates() override;
};
