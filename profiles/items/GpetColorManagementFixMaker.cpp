/*
 * Builds one GOVChangeColorManagement from a settings object and hands it to the caller's list.
 * CreateVisitor sets the engine, black point compensation and the all-alike switch, then lets
 * ApplyRole fill the set for other objects and, if needed, the set for images; ApplyRole passes
 * each profile through SetChoice to the matching setter. The values are published once the sets
 * are filled, and only then is the visitor added.
 */
#include "profiles/items/GpetColorManagementFixMaker.h"

#include "profiles/items/GOVisitorList.h"
#include "visitors/colour/GOVChangeColorManagement.h"

namespace {
namespace colormanagementfixmaker {

// Gray, RGB, CMYK, Lab, as the item orders its profiles.
void SetChoice(GOVChangeColorManagement& visitor, int32_t kind, bool source,
               const NamedColorSpace::ProfileHandle& profile, int32_t set) {
    // Both loops in ApplyRole count kind from 0 to 3, so the default branch stands for Lab; a
    // fifth kind would land there too.
    switch (kind) {
    case 0:
        source ? visitor.SetSourceDeviceGray(profile, set) : visitor.SetTargetDeviceGray(profile, set);
        break;
    case 1:
        source ? visitor.SetSourceDeviceRGB(profile, set) : visitor.SetTargetDeviceRGB(profile, set);
        break;
    case 2:
        source ? visitor.SetSourceDeviceCMYK(profile, set)
               : visitor.SetTargetDeviceCMYK(profile, set);
        break;
    default:
        source ? visitor.SetSourceLab(profile, set) : visitor.SetTargetLab(profile, set);
        break;
    }
}

// One role into its set: the mode always; the rest only for a role that is on. Profiles the
// item does not hand over stay "(Default)".
void ApplyRole(GOVChangeColorManagement& visitor, const GpetColorManagementRole& role,
               int32_t modeSet, int32_t profileSet) {
    visitor.SetModeForRole(role.mMode, modeSet);
    // For a role that is off, intent, overrides and profiles keep whatever the new visitor starts
    // with.
    if (role.mMode != GpetColorManagementRole::kModeOn)
        return;
    visitor.SetRenderingIntent(role.mRenderingIntent, modeSet);
    visitor.SetOverrideSourceProfiles(role.mOverrideSource, modeSet);
    visitor.SetSameAsSource(role.mSameAsSource, modeSet);
    for (int32_t kind = 0; kind < 4; ++kind)
        if (!role.mSource[kind].IsNull())
            SetChoice(visitor, kind, true, role.mSource[kind], profileSet);
    // Same as source means the item's target override and target profiles are not passed on, even
    // when it holds some.
    if (role.mSameAsSource)
        return;
    visitor.SetOverrideTargetProfiles(role.mOverrideTarget, modeSet);
    for (int32_t kind = 0; kind < 4; ++kind)
        if (!role.mTarget[kind].IsNull())
            SetChoice(visitor, kind, false, role.mTarget[kind], profileSet);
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
    // With all objects alike, not even the images' mode is written.
    if (!settings.mAllObjectsSame)
        colormanagementfixmaker::ApplyRole(*visitor, settings.mImages,
                                           GOVChangeColorManagement::kSetImages,
                                           GOVChangeColorManagement::kProfileSetImages);
    visitor->PublishValues();
    out.Add(visitor);
}
