#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The rendering-intent select: objects of a kind with a given intent.
class GMOvSelectByRenderingIntent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectByRenderingIntent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectByRenderingIntent() override;
};
