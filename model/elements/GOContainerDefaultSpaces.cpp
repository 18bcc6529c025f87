// The default spaces live with the resources: every change is written through to them, so
// that the content generator and the resources never disagree.

#include "model/elements/GOContainer.h"

#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOResourceManager.h"

void GOContainer::UpdateDefaultSpaces() {
    GOResourceManager* resources = GetResources();
    mDefaultCMYK = resources ? resources->GetDefaultCMYK() : nullptr;
    mDefaultGray = resources ? resources->GetDefaultGray() : nullptr;
    mDefaultRGB = resources ? resources->GetDefaultRGB() : nullptr;
}

void GOContainer::SetDefaultCMYK(GOColorSpaceResource* space) {
    mDefaultCMYK = space;
    if (GOResourceManager* resources = GetResources())
        resources->SetDefaultCMYK(space);
}

void GOContainer::SetDefaultGray(GOColorSpaceResource* space) {
    mDefaultGray = space;
    if (GOResourceManager* resources = GetResources())
        resources->SetDefaultGray(space);
}

void GOContainer::SetDefaultRGB(GOColorSpaceResource* space) {
    mDefaultRGB = space;
    if (GOResourceManager* resources = GetResources())
        resources->SetDefaultRGB(space);
}
