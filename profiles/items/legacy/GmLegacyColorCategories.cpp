// The colour categories of the legacy conversion: the colour-management settings visitor, the
// ICC tagging of text, line art and images with the removal of default colour spaces, the
// checks of ICC tags and default colour spaces, and colour sets.

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/objectcolour/XASnapColor.h"
#include "model/content/GOUniformColorSpace.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "visitors/colour/GOColorSetSettings.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVChangeColorSet.h"
#include "visitors/colour/GOVChangeDefaultColors.h"
#include "visitors/colour/GOVChangeICCTagColor.h"
#include "visitors/colour/GOVChangeRemoveICCTagColor.h"
#include "visitors/colour/GOVCheckColorSet.h"
#include "visitors/colour/GOVCheckDefaultColors.h"
#include "visitors/colour/GOVCheckICCTag.h"
#include "visitors/colour/GOVSelectByColorSpace.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorBase.h"

#include <algorithm>
#include <memory>

namespace {

using Profile = GSharedObject<GCICCProfile>;

// Gray, RGB, CMYK and Lab: their source settings in the general block, their kinds as the ICC
// tag fix takes them.
constexpr int32_t kLegacyColorSources[4] = {9300, 9302, 9304, 9306};
constexpr int32_t kLegacyTagKinds[4] = {GOVChangeICCTagColor::kGray, GOVChangeICCTagColor::kRGB,
                                        GOVChangeICCTagColor::kCMYK, GOVChangeICCTagColor::kLab};
// The image block lies this far above the general one.
constexpr int32_t kLegacyImageBlock = 100;
// Colour-management modes of the settings visitor: on, off.
enum : int32_t { kLegacyManagementOn = 1, kLegacyManagementOff = 2 };
// Overrides by the output intent: yes, no.
enum : int32_t { kLegacyOverrideOn = 1, kLegacyOverrideOff = 2 };
// ICC tag check types: tagged with any profile, with the given profile, not tagged.
enum : int32_t { kLegacyTaggedAny = 0, kLegacyTaggedWith = 1, kLegacyNotTagged = 2 };

// The legacy rendering intent as the settings visitor numbers it.
int32_t LegacyRenderingIntent(int32_t code) {
    switch (code) {
    case 1:
        return 3;
    case 2:
        return 4;
    case 3:
        return 2;
    case 4:
        return 1;
    default:
        return 0;
    }
}

void LegacySetChoice(GOVChangeColorManagement& visitor, int32_t colour, bool source,
                     const Profile& profile, int32_t set) {
    switch (colour) {
    case 0:
        source ? visitor.SetSourceDeviceGray(profile, set)
               : visitor.SetTargetDeviceGray(profile, set);
        break;
    case 1:
        source ? visitor.SetSourceDeviceRGB(profile, set)
               : visitor.SetTargetDeviceRGB(profile, set);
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

// One block of the colour-management settings into its set of the visitor; the number of
// profiles it set.
int32_t LegacyManagementBlock(const GmLegacyConversion& c, GOVChangeColorManagement& visitor,
                              int32_t offset, int32_t modeSet, int32_t profileSet) {
    if (!c.On(9298 + offset)) {
        visitor.SetModeForRole(kLegacyManagementOff, modeSet);
        return 0;
    }
    int32_t count = 0;
    visitor.SetModeForRole(kLegacyManagementOn, modeSet);
    visitor.SetRenderingIntent(LegacyRenderingIntent(c.Int(9310 + offset)), modeSet);
    visitor.SetOverrideSourceProfiles(c.On(9312 + offset) ? kLegacyOverrideOn : kLegacyOverrideOff,
                                      modeSet);
    const GmProfile& profile = c.GetProfile();
    Profile found;
    for (int32_t colour = 0; colour < 4; ++colour)
        if (profile.HasICCProfileSetting(kLegacyColorSources[colour] + offset, found)) {
            LegacySetChoice(visitor, colour, true, found, profileSet);
            ++count;
        }
    const bool same = c.On(9299 + offset);
    visitor.SetSameAsSource(same, modeSet);
    if (same)
        return count;
    for (int32_t colour = 0; colour < 4; ++colour)
        if (profile.HasICCProfileSetting(kLegacyColorSources[colour] + 1 + offset, found)) {
            LegacySetChoice(visitor, colour, false, found, profileSet);
            ++count;
        }
    visitor.SetOverrideTargetProfiles(c.On(9313 + offset) ? kLegacyOverrideOn : kLegacyOverrideOff,
                                      modeSet);
    return count;
}

// The profile a colour is tagged with: the block's target, else its source (each setting as
// it resolves), else none.
Profile LegacyTagProfile(const GmLegacyConversion& c, int32_t colour, bool images) {
    const GmProfile& profile = c.GetProfile();
    const int32_t source = kLegacyColorSources[colour] + (images ? kLegacyImageBlock : 0);
    Profile found;
    if (profile.HasICCProfileSetting(profile.ResolveColorManagementSetting(source + 1), found))
        return found;
    if (profile.HasICCProfileSetting(profile.ResolveColorManagementSetting(source), found))
        return found;
    return Profile();
}

// Colour management for images: the general block's switch when it applies to every object,
// else the image block's.
bool LegacyImageManagementOn(const GmLegacyConversion& c) {
    return c.On(9295) ? c.On(9298) : c.On(9398);
}

void LegacySelectTextOrLineArt(GOVisitorList& list) {
    GmLegacyConversion::AddSelectText(list);
    GmLegacyConversion::AddSelectLineArt(list);
    GmLegacyConversion::AddOr(list);
}

void LegacySelectScope(GOVisitorList& list, bool images) {
    if (images)
        GmLegacyConversion::AddSelectImages(list);
    else
        LegacySelectTextOrLineArt(list);
}

// The four tag fixes of text and line art or of images, one per colour.
void LegacyTagFixes(const GmLegacyConversion& c, GOVisitorList& fixes, bool images, bool replace) {
    LegacySelectScope(fixes, images);
    for (int32_t colour = 0; colour < 4; ++colour) {
        auto* fix = new GOVChangeICCTagColor(replace, GOVChangeICCTagColor::kFillAndStroke);
        c.AddFix(fixes, fix);
        fix->SetProfile(LegacyTagProfile(c, colour, images), kLegacyTagKinds[colour]);
    }
}

void LegacyRemoveTags(const GmLegacyConversion& c, GOVisitorList& fixes, bool images) {
    LegacySelectScope(fixes, images);
    c.AddFix(fixes, new GOVChangeRemoveICCTagColor(true, true, false));
}

// The tag checks of check N: four with the target profiles when the kind setting reads 1 (not
// expressible while the block's colour management is off), else one for any profile; the
// selection, then copies of the checks.
void LegacyTagChecks(GmLegacyConversion& c, GOVisitorList& checks, int32_t check, int32_t kind,
                     bool managed, bool images) {
    GOVisitorList made(true);
    if (c.Int(kind) == 1) {
        if (!managed) {
            c.MarkNotFaithful();
            return;
        }
        for (int32_t colour = 0; colour < 4; ++colour)
            c.AddCheck(made,
                       new GOVCheckICCTag(kLegacyTaggedWith, LegacyTagProfile(c, colour, images)),
                       check);
    } else {
        c.AddCheck(made, new GOVCheckICCTag(kLegacyTaggedAny, Profile()), check);
    }
    LegacySelectScope(checks, images);
    checks.AddClones(made);
}

// The colour set of the legacy entries: black allowed, then each switched-on entry with its
// tints and, as a spot colour, its name. Answers whether an entry was made.
bool LegacyColorSet(const GmLegacyConversion& c, GTable<XASnapColor>& set) {
    for (int32_t k = 0; k < 5; ++k) {
        const int32_t first = 14002 + 7 * k;
        if (!c.On(first))
            continue;
        XASnapColor entry(c.Real(first + 1) / 100, c.Real(first + 2) / 100, c.Real(first + 3) / 100,
                          c.Real(first + 4) / 100);
        if (c.On(first + 5))
            entry.SetSpotName(c.Text(first + 6));
        set.Append(entry);
    }
    return set.GetCount() > 0;
}

void LegacyColorSetScope(const GmLegacyConversion& c, GOVisitorList& list) {
    if (c.On(14037)) {
        GmLegacyConversion::AddSelectAll(list);
        return;
    }
    GmLegacyConversion::AddSelectImages(list);
    list.Add(new GOVSelectOperator(GOVSelectOperator::kNot));
}

void LegacyConfigureColorSet(GOVisitorBase& visitor, bool allowBlack, int32_t images,
                             const GTable<XASnapColor>& set) {
    visitor.SetSetting(GBuffer("AllowBlack"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(allowBlack)));
    visitor.SetSetting(GBuffer("Images"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(images)));
    visitor.SetSetting(GBuffer("Colors"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GTable<XASnapColor>>(set)));
    visitor.LoadSettings();
}

} // namespace

void ConvertLegacyColorManagement(GmLegacyConversion& c, GOVisitorList& fixes) {
    auto visitor = std::make_unique<GOVChangeColorManagement>();
    const int32_t engine = c.Int(9311);
    visitor->SetEngineType(engine == 2 || engine == 3 ? engine : 1);
    visitor->SetUseBlackPointCompensation(c.On(9414));
    int32_t profiles = LegacyManagementBlock(c, *visitor, 0, GOVChangeColorManagement::kSetObjects,
                                             GOVChangeColorManagement::kProfileSetObjects);
    const bool allSame = c.On(9295);
    visitor->SetAllObjectsSame(allSame);
    if (!allSame)
        profiles += LegacyManagementBlock(c, *visitor, kLegacyImageBlock,
                                          GOVChangeColorManagement::kSetImages,
                                          GOVChangeColorManagement::kProfileSetImages);
    if (profiles == 0)
        return;
    visitor->PublishValues();
    GmLegacyConversion::AddSelectAll(fixes);
    GmLegacyConversion::Add(fixes, visitor.release());
}

void ConvertLegacyICCTagFixes(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.FixesAllowed())
        return;
    if (c.On(13000) || c.On(13004)) {
        if (c.On(13000) && c.On(13200)) {
            if (!c.On(9298))
                c.MarkNotFaithful();
            else
                LegacyTagFixes(c, fixes, false, c.Int(13001) == 1);
        }
        if (c.On(13004) && c.On(13202))
            LegacyRemoveTags(c, fixes, false);
    }
    if (c.On(13002) && c.On(13201)) {
        if (!LegacyImageManagementOn(c))
            c.MarkNotFaithful();
        else
            LegacyTagFixes(c, fixes, true, c.Int(13003) == 1);
    }
    if (c.On(13005) && c.On(13203))
        LegacyRemoveTags(c, fixes, true);
    if (c.On(35001) && c.On(35003)) {
        GmLegacyConversion::AddSelectAll(fixes);
        c.AddFix(fixes, new GOVChangeDefaultColors(GOVChangeDefaultColors::Space(),
                                                   GOVChangeDefaultColors::Space(),
                                                   GOVChangeDefaultColors::Space()));
    }
}

void ConvertLegacyICCTagChecks(GmLegacyConversion& c, GOVisitorList& checks) {
    if (c.On(13000))
        LegacyTagChecks(c, checks, 13000, 13001, c.On(9298), false);
    if (c.On(13004)) {
        LegacySelectTextOrLineArt(checks);
        c.AddCheck(checks, new GOVCheckICCTag(kLegacyNotTagged, Profile()), 13004);
    }
    if (c.On(13002))
        LegacyTagChecks(c, checks, 13002, 13003, LegacyImageManagementOn(c), true);
    if (c.On(13005)) {
        GmLegacyConversion::AddSelectImages(checks);
        c.AddCheck(checks, new GOVCheckICCTag(kLegacyNotTagged, Profile()), 13005);
    }
}

void ConvertLegacyDefaultColorCheck(GmLegacyConversion& c, GOVisitorList& checks) {
    const GmProfile& profile = c.GetProfile();
    int32_t severity = GrDefaultLogging::kDoNotLog;
    bool signOff = false;
    if (c.On(1008) && c.On(11003)) {
        severity = LegacyCheckSeverity(profile, 11003);
        signOff = LegacyCheckSignOff(profile, 11003);
    }
    if (c.On(1010) && c.On(35001)) {
        severity = std::max(severity, LegacyCheckSeverity(profile, 35001));
        signOff = signOff && LegacyCheckSignOff(profile, 35001);
    }
    if (severity == GrDefaultLogging::kDoNotLog)
        return;
    GmLegacyConversion::Add(checks, new GOVSelectByColorSpace(GOVSelectByColorSpace::kICCTagged,
                                                              GOVSelectByColorSpace::kICCTagged,
                                                              GOVSelectByColorSpace::kICCTagged));
    auto* check = new GOVCheckDefaultColors();
    GmLegacyConversion::Add(checks, check);
    check->SetSeverity(severity);
    check->SetAllowSignOff(signOff);
}

void ConvertLegacyColorSetFix(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.On(14000) || !c.On(14200) || !c.FixesAllowed())
        return;
    GTable<XASnapColor> set;
    const bool entries = LegacyColorSet(c, set);
    LegacyColorSetScope(c, fixes);
    auto* fix = new GOVChangeColorSet();
    LegacyConfigureColorSet(*fix, c.On(14001),
                            c.On(14037) || entries ? c.Int(14038) : GOColorSet::kImagesGray, set);
    c.AddFix(fixes, fix);
}

void ConvertLegacyColorSetCheck(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(14000))
        return;
    GTable<XASnapColor> set;
    LegacyColorSet(c, set);
    LegacyColorSetScope(c, checks);
    auto* check = new GOVCheckColorSet();
    LegacyConfigureColorSet(*check, c.On(14001), c.Int(14038), set);
    c.AddCheck(checks, check, 14000);
}
