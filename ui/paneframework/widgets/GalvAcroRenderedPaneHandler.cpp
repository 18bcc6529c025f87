/*
 * Carries a colour between a visitor's setting and the patch that a rendered pane holds. The patch
 * is the only store: reading changes its colour in place, and writing takes the colour from it, so
 * the handler keeps no copy.
 */
#include "ui/paneframework/widgets/GalvAcroRenderedPaneHandler.h"

#include "core/memory/GConcreteValueImp.h"
#include "model/elements/GOColorSpecValue.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GMOvRenderedPane.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/services/GOColorPatchContents.h"

GalvAcroRenderedPaneHandler::GalvAcroRenderedPaneHandler(const GBuffer& key, GMOvRenderedPane* pane,
                                                         GOColorPatchContents* patch)
    : GalvPaneHandler(key, pane), mPane(pane) {
    mPane->SetColorPatchContents(patch);
}

GalvAcroRenderedPaneHandler::~GalvAcroRenderedPaneHandler() = default;

void GalvAcroRenderedPaneHandler::Connect(GMOvVisitorPane* pane) {
    QObject::connect(mPane, SIGNAL(ValueChanged()), pane, SLOT(VisitorNeedsUpdate()),
                     kUniqueConnection);
}

void GalvAcroRenderedPaneHandler::ReadFromVisitor(GOVisitorBase* visitor) {
    RequireType(visitor, GConcreteValueImp<GOColorSpec>::kType);
    const GOColorSpec* spec = GetValueAs<GOColorSpec>(visitor->GetSetting(GetKey()).Get());
    GOColorPatchContents* patch = mPane->GetColorPatchContents();
    // With no colour in the setting or no patch in the pane, the display stays as it is.
    if (!spec || !spec->HasColorSpace() || !patch)
        return;
    patch->SetColor(*spec);
    // Handing the same patch over again tells the pane that its colour has changed; SetColor
    // addresses only the patch.
    mPane->SetColorPatchContents(patch);
}

void GalvAcroRenderedPaneHandler::WriteToVisitor(GOVisitorBase* visitor) {
    GOColorPatchContents* patch = mPane->GetColorPatchContents();
    if (!visitor || !patch)
        return;
    visitor->SetSetting(
        GetKey(), GSharedObject<GValueImp>(new GConcreteValueImp<GOColorSpec>(patch->GetColor())));
}
