/*
 * Chooses the ICC profile for the source or target side of a colour conversion. The public
 * selectors differ in the page or document they hand to SelectProfile, which tries the space's own
 * profile, then an output intent, then the working profile of the settings.
 * IsConversionProfileContextFree answers from the same tests without looking anything up, so a
 * change to the choice in SelectProfile has to be made there too. The two output intent getters
 * bypass the settings altogether.
 */
#include "graphics/objectcolour/GOConversionProfiles.h"

#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GOOutputIntentLookup.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

namespace {

bool IsOfKind(const GOObject& object, int32_t kind) {
    return object.GetKindSet().Intersects(GOObjectKindSet(kind));
}

// The profile of an output intent's DestOutputProfile stream when it is of the colour kind.
GOProfileHandle ProfileOfIntent(GOOutputIntent* intent, int32_t status, int32_t kind) {
    // An intent alone is not enough: the search must also have reported it as found.
    if (!intent || status != kGOOutputIntentFound)
        return GOProfileHandle();
    GAObject stream;
    intent->GetDestOutputProfile(stream);
    GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance();
    // The type is tested before a GAStream is made of the object, so an intent without a profile
    // stream gives a null handle.
    if (!map || stream.GetType() != GAObjectImp::kStream)
        return GOProfileHandle();
    GOProfileHandle profile;
    map->GetProfileForStream(profile, GAStream(stream));
    // An RGB intent profile is no answer for a CMYK space; the null handle lets the caller go on
    // to its next source.
    if (profile.IsNull() || profile->GetColorKind() != kind)
        return GOProfileHandle();
    return profile;
}

// The output intent's profile of the colour kind among the page's or document's own intents: the
// single PDF/X intent's; with acceptPDFA, where no PDF/X intent is present, the PDF/A intent's.
template <typename Owner>
GOProfileHandle IntentProfileOf(Owner& owner, int32_t kind, bool acceptPDFA) {
    int32_t status = kGOOutputIntentMissing;
    GOOutputIntent* intent = FindOutputIntent(owner, kGOPDFX1a2001, status);
    // PDF/A is tried only when the PDF/X search says missing; with another status the lookup ends
    // without a profile. The second search overwrites the status, so the pair passed on belongs
    // together.
    if (!intent && status == kGOOutputIntentMissing && acceptPDFA)
        intent = FindOutputIntent(owner, kGOPDFA1, status);
    return ProfileOfIntent(intent, status, kind);
}

bool IsICCEngineKind(int32_t kind) {
    // Relies on the ICC engine kinds being numbered without a gap from gray to Lab, both ends
    // included.
    return kind >= kGCICCBasedGray && kind <= kGCICCBasedLab;
}

// The key's half of the side: gray, RGB and CMYK engine kinds by kind, without a description.
void SetKeyHalf(GCDeviceLinkKey* key, int32_t engineKind, bool source) {
    if (!key)
        return;
    // All other kinds, the ICC engine ones among them, are entered as 0 and cannot be told apart
    // by this half of the key.
    const int32_t kind =
        engineKind == kGCDeviceGray || engineKind == kGCDeviceRGB || engineKind == kGCDeviceCMYK
            ? engineKind
            : 0;
    if (source)
        key->SetSource(kind, nullptr);
    else
        key->SetTarget(kind, nullptr);
}

// Whether the output intent may give the side's profile: colour management on for the object
// type and the side's policy 1 (the output intent's profile before the working profile).
bool OutputIntentApplies(const GCColorManipulation& settings, int32_t objectType, bool source) {
    // Only kObjectClassImage takes the image policy; every other object type takes the general
    // one.
    const bool general = objectType != GCColorManipulation::kObjectClassImage;
    if (!settings.ResolveSettingFlag(objectType))
        return false;
    const int32_t policy =
        source ? settings.ResolveOverrideSource(general) : settings.ResolveOverrideTarget(general);
    return policy == 1;
}

// The profile of one side; page and document as the caller has them (either may be null).
void SelectProfile(GOProfileHandle& out, GOPage* page, GODocument* document,
                   const GCColorSpace& space, int32_t objectType, bool source,
                   GCDeviceLinkKey* key, bool acceptPDFA = false) {
    // The fallbacks run only while out is null, and it stays null when there are no colour
    // settings.
    const int32_t kind = space.GetType();
    out = GOProfileHandle();
    if (IsICCEngineKind(kind)) {
        // The cast rests on the range test above: a space of such a kind must be a GCICCBased.
        out = static_cast<const GCICCBased&>(space).GetProfile();
    } else if (GCColorManipulation* settings = GCColorManipulation::Instance()) {
        // With neither page nor document the intents are passed over and the working profile is
        // used.
        if ((page || document) && OutputIntentApplies(*settings, objectType, source)) {
            if (page) {
                out = IntentProfileOf(*page, kind, acceptPDFA);
                // The document is asked whenever the page yields no profile, also when the page
                // has an intent of another colour kind. With acceptPDFA a page's PDF/A profile is
                // found before the document's PDF/X intent is looked at.
                if (out.IsNull() && page->GetDocument())
                    out = IntentProfileOf(*page->GetDocument(), kind, acceptPDFA);
            } else {
                out = IntentProfileOf(*document, kind, acceptPDFA);
            }
        }
        if (out.IsNull())
            out = settings->GetWorkingProfileFor(kind, source, objectType);
    }
    // The key half is written whether or not a profile was found, and from the kind of the space,
    // not from the profile.
    SetKeyHalf(key, kind, source);
}

} // namespace

// The first matching kind decides, so the order of the tests matters for an object whose kind set
// meets several of them. Images are split further by their mask flag, and an object of none of
// these kinds is kGOConvertOther.
int32_t GetConversionObjectType(GOObject& object) {
    if (IsOfKind(object, GOPath::kKind))
        return kGOConvertPath;
    if (IsOfKind(object, GOText::kKind))
        return kGOConvertText;
    if (IsOfKind(object, GOForm::kKind))
        return kGOConvertForm;
    if (IsOfKind(object, GOShading::kKind))
        return kGOConvertShading;
    if (IsOfKind(object, GOImage::kKind))
        return dynamic_cast<GOImage&>(object).IsImageMask() ? kGOConvertImageMask : kGOConvertImage;
    if (IsOfKind(object, GOInlineImage::kKind))
        return dynamic_cast<GOInlineImage&>(object).IsImageMask() ? kGOConvertImageMask
                                                                  : kGOConvertImage;
    return kGOConvertOther;
}

void SelectConversionProfile(GOProfileHandle& out, GODocument* document, const GCColorSpace& space,
                             int32_t objectType, bool source, GCDeviceLinkKey* key) {
    SelectProfile(out, nullptr, document, space, objectType, source, key);
}

// A null page does not lead to the current document: without a page only the space's own profile
// or the settings remain.
void SelectConversionProfileForPage(GOProfileHandle& out, GOPage* page, const GCColorSpace& space,
                                    int32_t objectType, bool source, GCDeviceLinkKey* key) {
    SelectProfile(out, page, nullptr, space, objectType, source, key);
}

void SelectCurrentConversionProfile(GOProfileHandle& out, const GCColorSpace& space,
                                    int32_t objectType, bool source, GCDeviceLinkKey* key) {
    // The context's document is asked only when no page is on the stack; otherwise SelectProfile
    // goes to the document of that page.
    if (GOPage* page = GOContextStack::TopPage())
        SelectConversionProfileForPage(out, page, space, objectType, source, key);
    else
        SelectConversionProfile(out, GOContextStack::CurrentDocument(), space, objectType, source,
                                key);
}

// The answer is about where the profile may come from, not whether an intent exists: with colour
// management on and policy 1 a device space gives false even in a document without intents.
// Without settings it is true, since the result is then null in any context.
bool IsConversionProfileContextFree(const GCColorSpace& space, int32_t objectType, bool source) {
    if (IsICCEngineKind(space.GetType()))
        return true;
    const GCColorManipulation* settings = GCColorManipulation::Instance();
    return !settings || !OutputIntentApplies(*settings, objectType, source);
}

void SelectCurrentRenderingProfile(GOProfileHandle& out, const GCColorSpace& space,
                                   int32_t objectType, bool source) {
    // No key is passed, so a rendering choice leaves no trace in a device link key.
    if (GOPage* page = GOContextStack::TopPage())
        SelectProfile(out, page, nullptr, space, objectType, source, nullptr, true);
    else
        SelectProfile(out, nullptr, GOContextStack::CurrentDocument(), space, objectType, source,
                      nullptr, true);
}

// Neither the policy nor the working profile is consulted, and a PDF/A intent is not accepted.
GOProfileHandle GetOutputIntentProfile(GODocument& document, int32_t kind) {
    return IntentProfileOf(document, kind, false);
}

// Looks at the page's own intents only; unlike SelectProfile it does not go on to the document.
GOProfileHandle GetPageOutputIntentProfile(GOPage& page, int32_t kind) {
    return IntentProfileOf(page, kind, false);
}
