#pragma once

// Driving a pane's ICC profile chooser as the user does, and reading back which profile an
// ICCBased space stands for.

#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "ui/GovSelectICCProfilePane.h"

#include <QComboBox>
#include <QString>

#include <string>

namespace iccchooser {

using ProfileHandle = GovSelectICCProfilePane::ProfileHandle;

inline ProfileHandle Profile(const std::string& path) {
    return GCICCProfileCache::Instance()->GetProfile(GPathName(GString(path.c_str())));
}

// The user picks the profile in the chooser's popup; false when it is not listed. A profile
// outside the engine's folders is offered as a browsed one first.
inline bool ChooseProfile(GovSelectICCProfilePane* chooser, const std::string& path) {
    if (chooser->GetProfiles().IndexOf(Profile(path)) < 0)
        chooser->SetProfile(Profile(path), false);
    const int32_t at = chooser->GetProfiles().IndexOf(Profile(path));
    const int first = chooser->GetPopup()->findData(
        QString::fromLatin1(GovSelectICCProfilePane::kFirstProfileData));
    if (at < 0 || first < 0)
        return false;
    chooser->GetPopup()->setCurrentIndex(first + at);
    return true;
}

inline bool ChooseNone(GovSelectICCProfilePane* chooser) {
    const int none =
        chooser->GetPopup()->findData(QString::fromLatin1(GovSelectICCProfilePane::kNoneData));
    if (none < 0)
        return false;
    chooser->GetPopup()->setCurrentIndex(none);
    return true;
}

// The profile of an ICCBased space, null without a space or a profile.
inline ProfileHandle ProfileOfSpace(const GOColorSpaceResource* space) {
    ProfileHandle profile;
    if (!space)
        return profile;
    GAArray array;
    space->GetPDFArray(array);
    GetProfileForSpace(profile, array);
    return profile;
}

inline bool SameProfile(const ProfileHandle& a, const ProfileHandle& b) {
    return !a.IsNull() && !b.IsNull() && a->IsSameProfile(*b);
}

} // namespace iccchooser
