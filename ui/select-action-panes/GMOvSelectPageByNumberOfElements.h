#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selects pages by their number of paths or of images, as the action counts.
class GMOvSelectPageByNumberOfElements : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectPageByNumberOfElements(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectPageByNumberOfElements() override;
};
