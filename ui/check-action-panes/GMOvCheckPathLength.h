/*
 * Declares a pane that edits one count, stored under "NumNodes".
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvCheckPathLength : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPathLength(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPathLength() override;
};
