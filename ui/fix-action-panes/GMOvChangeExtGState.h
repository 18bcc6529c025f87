#pragma once

#include "core/containers/GObserverT.h"
#include "model/elements/GOGraphicsState.h"
#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvSelectionSource;
class QComboBox;
class QLabel;
class QPushButton;

// The rendering-parameter change: which device-dependent part of the graphics state (black
// generation, halftone, transfer functions, undercolour removal) is given to the selected
// objects. With a host's selection source the part can be grabbed from a selected example
// object; without one the pane only shows whether a value was grabbed.
class GMOvChangeExtGState : public GMOvVisitorPane, public GObserverT<> {
    Q_OBJECT

public:
    GMOvChangeExtGState(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeExtGState() override;

    void Changed(Subject* subject) override;

private slots:
    void TypePopupMenuSelectionChanged(int inIndex);
    void GrabButtonClicked();

private:
    void UpdateTexts(int32_t type);
    // Whether the selection holds a graphic element, the first one the example, and every
    // further one carries the same part as the example.
    bool GrabTest(int32_t type);

    QComboBox* mType;
    QLabel* mState;
    QPushButton* mGrab;
    GMOvSelectionSource* mSource;
    bool mOwnsSource;
    GOGraphicsState mExample;
};
