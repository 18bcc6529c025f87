#pragma once

#include "core/containers/GObserverT.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <memory>

class GCurrentColorProvider;
class GMOvPickColorButtons;
class GMOvRenderedPane;
class GOColorPatchContents;
class GvvLineEditWithVariable;

// The spot-colour remap: one spot colour by name (or expression) or every spot colour, replaced
// by gray, by its CMYK equivalent, by a CMYK colour or by another spot colour (a new one by name
// and CMYK values, or a swatch loaded from a library), in fills, strokes or both. The pick
// buttons and "Load" need the host's colour lookup; the grab buttons a current-colour provider.
class GMOvChangeRemapSpot : public GMOvVisitorPane, public GObserverT<> {
    Q_OBJECT

public:
    GMOvChangeRemapSpot(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemapSpot() override;

    // The current colours changed: the grab entries follow them.
    void Changed(GSubjectT<>* subject) override;

private:
    void PickInto(GvvLineEditWithVariable* field);
    void GrabInto(GvvLineEditWithVariable* field, bool stroke);
    void LoadSwatch();
    void UpdateGrabActions();

    // Made first, so that it outlives the preview and the handler that borrow it.
    std::unique_ptr<GOColorPatchContents> mPatch;
    GvvLineEditWithVariable* mOrigName = nullptr;
    GvvLineEditWithVariable* mTargetName = nullptr;
    GMOvRenderedPane* mPreview = nullptr;
    GMOvPickColorButtons* mOrigButtons = nullptr;
    GMOvPickColorButtons* mTargetButtons = nullptr;
    GCurrentColorProvider* mProvider = nullptr;
    // The provider when the hook handed it over to the pane.
    std::unique_ptr<GCurrentColorProvider> mOwnedProvider;
};
