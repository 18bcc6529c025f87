#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The pane of the check whether spot colours are (or are not) colours of a colour library: the
// sense, the library among those loaded, and for "must" whether non-PANTONE names are ignored
// and alternate values compared.
class GMOvCheckSpotByPantoneLibrary : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckSpotByPantoneLibrary(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckSpotByPantoneLibrary() override;
};
