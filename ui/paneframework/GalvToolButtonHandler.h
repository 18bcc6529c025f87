/*
 * Declares the handler that ties a button's checked state to one bool setting, for reading,
 * writing and change reports.
 */
#pragma once

#include "ui/paneframework/GalvPaneHandler.h"

class QAbstractButton;

// A checkable button bound to a bool setting.
class GalvToolButtonHandler : public GalvPaneHandler {
public:
    GalvToolButtonHandler(const GBuffer& key, QAbstractButton* button);
    ~GalvToolButtonHandler() override;

    void Connect(GMOvVisitorPane* pane) override;
    void ReadFromVisitor(GOVisitorBase* visitor) override;
    void WriteToVisitor(GOVisitorBase* visitor) override;

private:
    // Also handed to the base as its widget; the defaulted destructor does not delete it.
    QAbstractButton* mButton;
};
