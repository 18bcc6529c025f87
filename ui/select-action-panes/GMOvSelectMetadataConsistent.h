#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GalvCheckPaneConnector;

// The metadata consistency select: whether a standard key found in the chosen metadata location
// must be present in both, and whether several creators are allowed.
class GMOvSelectMetadataConsistent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectMetadataConsistent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectMetadataConsistent() override;

private:
    // Owned: keeps the location popup enabled while the first box is checked.
    GalvCheckPaneConnector* mConnector;
};
