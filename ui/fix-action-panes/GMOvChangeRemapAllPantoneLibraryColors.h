#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The pane of the fix that remaps all PANTONE colours onto one library: one popup of the
// definitions of the loaded libraries.
class GMOvChangeRemapAllPantoneLibraryColors : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRemapAllPantoneLibraryColors(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemapAllPantoneLibraryColors() override;
};
