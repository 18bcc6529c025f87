#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The pane of the fix that remaps the colours of one library edition onto its twin: one popup
// of the remappings offered between the loaded libraries.
class GMOvChangeRemapPantoneLibraryColors : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRemapPantoneLibraryColors(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemapPantoneLibraryColors() override;
};
