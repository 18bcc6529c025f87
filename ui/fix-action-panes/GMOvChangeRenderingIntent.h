#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The rendering-intent fix: the intent written to the objects, by its name.
class GMOvChangeRenderingIntent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRenderingIntent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRenderingIntent() override;
};
