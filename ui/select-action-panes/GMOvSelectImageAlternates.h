#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The image-alternates select: all images with alternates, or only those with an alternate that is
// default for printing.
class GMOvSelectImageAlternates : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectImageAlternates(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectImageAlternates() override;
};
