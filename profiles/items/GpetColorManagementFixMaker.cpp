#include "profiles/items/GpetColorManagementFixMaker.h"

#include "profiles/items/GOVisitorList.h"
#include "visitors/colour/GOVChangeColorManagement.h"

namespace {
namespace colormanagementfixmaker {

using Setter = void (GOVChangeColorManagement::*)(const NamedColorSpace::ProfileHandle&, int32_t);

// Gray, RGB, CMYK, Lab, as the item orders its profiles.
const Setter kSourceSetters[4] = {
    &GOVChangeColorManagement::SetSourceDeviceGray, &GOVChangeColorManagement::SetSourceDeviceRGB,
    &GOVChangeColorManagement::SetSourceDeviceCMYK, &GOVChangeColorManagement::SetSourceLab};
const Setter kTargetSetters[4] = {
    &GOVChangeColorManagement::SetTargetDeviceGray, &GOVChangeColorManagement::SetTargetDeviceRGB,
    &GOVChangeColorManagement::SetTargetDeviceCMYK, &GOVChangeColorManagement::SetTargetLab};

// One role into its set: the mode always; the rest only for a role that is on. Profiles the
// item does not hand over stay "(Default)".
void ApplyRole(GOVChangeColorManagement& visitor, const GpetColorManagementRole& role,
               int32_t modeSet, int32_t profileSet) {
    visitor.SetModeForRole(role.mMode, modeSet);
    if (role.mMode != GpetColorManagementRole::kModeOn)
        return;
    visitor.SetRenderingIntent(role.mRenderingIntent, modeSet);
    visitor.SetOverrideSourceProfiles(role.mOverrideSource, modeSet);
    visitor.SetSameAsSource(role.mSameAsSource, modeSet);
    for (int32_t kind = 0; kind < 4; ++kind)
        if (!role.mSource[kind].IsNull())
            (visitor.*kSourceSetters[kind])(role.mSource[kind], profileSet);
    if (role.mSameAsSource)
        return;
    visitor.SetOverrideTargetProfiles(role.mOverrideTarget, modeSet);
    for (int32_t kind = 0; kind < 4; ++kind)
        if (!role.mTarget[kind].IsNull())
            (visitor.*kTargetSetters[kind])(role.mTarget[kind], profileSet);
}

} // namespace colormanagementfixmaker
} // namespace

GpetColorManagementFixMaker::~GpetColorManagementFixMaker() = default;

void GpetColorManagementFixMaker::CreateVisitor(const GpetColorManagementVisitorSettings& settings,
                                                GOVisitorList& out) const {
    auto* visitor = new GOVChangeColorManagement();
    visitor->SetEngineType(settings.mEngineType);
    visitor->SetUseBlackPointCompensation(settings.mUseBlackPointCompensation);
    visitor->SetAllObjectsSame(settings.mAllObjectsSame);
    colormanagementfixmaker::ApplyRole(*visitor, settings.mOtherObjects,
                                       GOVChangeColorManagement::kSetObjects,
                                       GOVChangeColorManagement::kProfileSetObjects);
    if (!settings.mAllObjectsSame)
        colormanagementfixmaker::ApplyRole(*visitor, settings.mImages,
                                           GOVChangeColorManagement::kSetImages,
                                           GOVChangeColorManagement::kProfileSetImages);
    visitor->PublishValues();
    out.Add(visitor);
}
