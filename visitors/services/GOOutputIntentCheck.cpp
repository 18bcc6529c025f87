/*
 * Checks the output intent of a document or page against a PDF/X or PDF/A version and returns a
 * status code, 0 when nothing was found. Both public functions run the same sequence in RunCheck:
 * find the intent, check its registry entry and profiles, compare the two, then compare them with
 * what the caller requires. A step runs only while the code is still 0, except that the last
 * profile test can also extend a characterization mismatch. Page colours are scanned only where
 * they decide the result: for PDF/X-3 without a destination profile and PDF/A without an intent.
 */
#include "visitors/services/GOOutputIntentCheck.h"

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCOutputConditions.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GOOutputIntentLookup.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/services/GOICCProfileInfo.h"
#include "visitors/services/GOPDFXColorKinds.h"
#include "visitors/services/GOPDFXOutputIntentChecks.h"
#include "visitors/services/GOPDFXSupport.h"

namespace outputintentcheck {

using namespace GOPDFXSupport;

// Status codes of the whole check beyond those of the sub-checks.
enum : int32_t {
    // These values are returned through the same integer as the codes of the sub-checks, so a new
    // one must not collide with theirs.
    kIntentMissing = 1,
    kSeveralIntents = 2,
    kOtherCharacterization = 16,
    kOtherProfile = 17,
    // Not a bitwise combination, since 16 | 17 is 17; CheckProfile sets it explicitly.
    kOtherCharacterizationAndProfile = 19,
};

// The colour model of the profile, as the colour-space text of a characterization.
GString ColorModelTextOf(int32_t kindCode) {
    // A profile that is absent or of another kind gives an empty text.
    switch (kindCode) {
    case kIntentKindGray:
        return GString("GRAY");
    case kIntentKindCMYK:
        return GString("CMYK");
    case kIntentKindRGB:
        return GString("RGB");
    default:
        return GString();
    }
}

// Whether the characterization (g) and the profile (h) agree for the version.
int32_t CompareCharacterizationWithProfile(int32_t version, int32_t g, int32_t h) {
    // For PDF/X-1a a CMYK characterization is contradicted only by a gray or RGB profile; an
    // absent or unknown one passes. Versions not listed are not compared and give 0.
    switch (version) {
    case kPDFX1a2001:
    case kPDFX1a2003:
        // The PDF/X-1a versions print CMYK only.
        if (g == kIntentKindCMYK)
            return h == kIntentKindGray || h == kIntentKindRGB ? kProfileUnsuitable : 0;
        // Without a known characterization the profile alone has to show CMYK. None at all is
        // reported as missing, any other kind as unsuitable.
        if (g == kIntentKindUnknown) {
            if (h == kIntentKindNone)
                return kDestinationProfileMissing;
            return h == kIntentKindCMYK ? 0 : kProfileUnsuitable;
        }
        // Reached by characterizations such as gray or RGB, whatever the profile is.
        return kRegistryNameExtended;
    case kPDFX4:
    case kPDFX4p:
    case kPDFX6:
    case kPDFX6p:
        // Of these four versions only PDF/X-6p passes without a profile kind.
        if (h == kIntentKindNone)
            return version == kPDFX6p ? 0 : kProfileUnsuitable;
        if (h == kIntentKindUnknown)
            return kProfileUnsuitable;
        // An RGB profile fails beside a CMYK characterization but passes beside an unknown one,
        // which has nothing to contradict.
        return g == h || g == kIntentKindUnknown ? 0 : kProfileUnsuitable;
    case kPDFX32002:
    case kPDFX32003:
        // In PDF/X-3 an unknown characterization needs a profile of a known kind.
        if (g == kIntentKindUnknown) {
            if (h == kIntentKindNone)
                return kDestinationProfileMissing;
            return h == kIntentKindUnknown ? kProfileUnsuitable : 0;
        }
        // A known characterization fails only against a known, different profile kind; an absent
        // or unknown profile passes.
        return g != h && h != kIntentKindUnknown && h != kIntentKindNone ? kProfileUnsuitable : 0;
    default:
        return 0;
    }
}

// The identifier and registry name must be those of the registration asked for.
int32_t CheckRegistration(int32_t registrationIndex, const GString& customIdentifier,
                          const GString& customRegistryName, const GString& identifier,
                          const GString& registryName) {
    GString expected;
    GetOutputConditionIdentifierOr(registrationIndex, customIdentifier, expected);
    if (!(identifier == expected))
        return kOtherCharacterization;
    // Both identifiers are empty here, so there is no registration whose registry name could be
    // compared. RunCheck empties the identifier "Custom" beforehand, so such an intent gets here
    // when no identifier is expected.
    if (identifier.IsEmpty())
        return 0;
    GetOutputConditionRegistryNameOr(registrationIndex, customRegistryName, expected);
    return registryName == expected ? 0 : kOtherCharacterization;
}

// Whether the embedded profile is the one asked for; its description goes out on the way.
bool EmbeddedProfileMatches(const GOOutputIntent& intent, const ICCProfileInfo& required,
                            GString* profileDescription) {
    GAObject profileObject;
    intent.GetDestOutputProfile(profileObject);
    // An intent without an embedded profile cannot match a required one. On this and the next two
    // exits the description is left as it was.
    if (profileObject.GetType() != GAObjectImp::kStream)
        return false;
    GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance();
    if (map == nullptr)
        return false;
    GOICC2GCICCSpaceMap::ProfileHandle profile;
    map->GetProfileForStream(profile, GAStream(profileObject));
    if (profile.IsNull() || !profile->HasColorKind())
        return false;
    // Written before the IDs are compared, so the caller gets the description of a profile that
    // does not match as well.
    if (profileDescription != nullptr)
        profile->GetDescription(*profileDescription);
    return profile->GetProfileID(true) == required.profileID;
}

// The profile test. A code of 16 coming in stays 16 when the profile passes: the profile test
// must not clear a characterization finding made before it.
int32_t CheckProfile(const GOOutputIntent& intent, int32_t version, int32_t code,
                     const ICCProfileInfo& required, GString* profileDescription) {
    const int32_t passed = code;
    // For these two versions the reference to a profile is judged instead of an embedded one.
    const bool byReference = version == kPDFX4p || version == kPDFX6p;
    bool passes;
    if (!byReference) {
        // A required profile that is not valid stands for "no profile expected": the test then
        // passes only if the intent has none. The branch for references follows the same rule.
        passes = required.valid ? EmbeddedProfileMatches(intent, required, profileDescription)
                                : !intent.HasDestOutputProfile();
    } else {
        passes = required.valid ? MatchDestOutputProfileRef(intent, required) == 0
                                : !intent.HasDestOutputProfileRef();
    }
    if (passes)
        return passed;
    // With no profile expected but one present, an incoming 16 becomes 19 and an incoming 0
    // becomes 17.
    return code == kOtherCharacterization ? kOtherCharacterizationAndProfile : kOtherProfile;
}

// The four colour classes a page paints with.
struct PageColorClasses {
    bool gray = false;
    bool rgb = false;
    bool cmyk = false;
    bool calibrated = false;
};

PageColorClasses ScanPage(GOPage& page, bool annotations) {
    PageColorClasses found;
    FindDeviceColorSpaces(page, found.gray, found.rgb, found.cmyk, found.calibrated, true, true,
                          annotations);
    return found;
}

// The pages the check looks at: every page of a document, or the page itself.
class PageSource {
public:
    // Exactly one of the two pointers is set, and Any chooses by mPage. Neither is owned, so the
    // document or page must outlive this object.
    explicit PageSource(GODocument& document) : mDocument(&document), mPage(nullptr) {}
    explicit PageSource(GOPage& page) : mDocument(nullptr), mPage(&page) {}

    // Calls visit on each page until it answers true; true then.
    template <class Visit>
    bool Any(Visit visit) const {
        if (mPage != nullptr)
            return visit(*mPage);
        const int32_t count = mDocument->GetPageCount();
        for (int32_t i = 0; i < count; ++i) {
            // The handle keeps the page alive during the visit and releases it before the next one
            // is fetched. A document without pages answers false.
            const GSharedObject<GOPage> page = mDocument->GetPage(i);
            if (visit(*page))
                return true;
        }
        return false;
    }

private:
    GODocument* mDocument;
    GOPage* mPage;
};

// Holder is where the intent is looked up, a document or a page; pages is what the colour scans
// run over. The two are passed separately but must belong together.
template <class Holder>
int32_t RunCheck(Holder& holder, const PageSource& pages, int32_t version, bool checkRegistration,
                 int32_t registrationIndex, const GString& customIdentifier,
                 const GString& customRegistryName, bool checkProfile,
                 const ICCProfileInfo& required, GString* profileDescription) {
    // Starts as "missing", so a lookup that finds nothing and leaves the code alone reports just
    // that.
    int32_t code = kIntentMissing;
    GOOutputIntent* intent = FindOutputIntent(holder, version, code);
    const bool pdfa = version == kPDFA1 || version == kPDFA2;
    if (code == 0 && intent != nullptr) {
        GString identifier;
        GString registryName;
        code = CheckOutputConditionRegistry(*intent, version, identifier, registryName);
        // "Custom" names no registered condition. Emptied, it skips the comparison of
        // characterization and profile below and is matched against an empty expected identifier.
        if (identifier == GString("Custom"))
            identifier = GString();
        // Starts as "none" and passes through both profile checks before the comparison reads it,
        // so that comparison has to stay after them.
        int32_t profileKind = kIntentKindNone;
        if (code == 0)
            code = CheckDestOutputProfile(*intent, version, profileKind);
        if (code == 0)
            code = CheckDestOutputProfileRef(*intent, version, profileKind);
        // PDF/A, custom and unregistered conditions have no characterization to hold against the
        // profile.
        if (code == 0 && !pdfa && !identifier.IsEmpty() && !registryName.IsEmpty()) {
            const int32_t g =
                CharacterizationColorKind(identifier, registryName, ColorModelTextOf(profileKind));
            code = CompareCharacterizationWithProfile(version, g, profileKind);
        }
        if (code == 0 && checkRegistration)
            code = CheckRegistration(registrationIndex, customIdentifier, customRegistryName,
                                     identifier, registryName);
        // A mismatch of 16 goes on to the profile test only when no profile is required, and may
        // then become 19. With a required profile, 16 is returned as it is; other findings skip
        // the test.
        if (checkProfile && (code == 0 || (code == kOtherCharacterization && !required.valid)))
            code = CheckProfile(*intent, version, code, required, profileDescription);
        // Calibrated and ICC-based colour of a PDF/X-3 file needs the destination profile.
        if (code == 0 && (version == kPDFX32002 || version == kPDFX32003) &&
            !intent->HasDestOutputProfile() &&
            pages.Any([](GOPage& page) { return ScanPage(page, false).calibrated; }))
            code = kDestinationProfileMissing;
    }
    // A PDF/A file without an output intent is fine as long as it uses no device colour.
    if (code == kIntentMissing && pdfa) {
        // Annotations are included in the colour scan for PDF/A-1 but not for PDF/A-2.
        const bool annotations = version == kPDFA1;
        // Stops at the first page with gray, RGB or CMYK device colour; calibrated colour alone
        // does not count here.
        const bool deviceColor = pages.Any([annotations](GOPage& page) {
            const PageColorClasses found = ScanPage(page, annotations);
            return found.gray || found.rgb || found.cmyk;
        });
        if (!deviceColor)
            code = 0;
    }
    return code;
}

} // namespace outputintentcheck

// Looks the intent up in the document and lets the colour scans run over all its pages. The
// temporary PageSource lives until RunCheck returns. The description pointer may be null.
int32_t CheckOutputIntent(GODocument& document, int32_t version, bool checkRegistration,
                          int32_t registrationIndex, const GString& customIdentifier,
                          const GString& customRegistryName, bool checkProfile,
                          const GOPDFXSupport::ICCProfileInfo& requiredProfile,
                          GString* profileDescription) {
    return outputintentcheck::RunCheck(document, outputintentcheck::PageSource(document), version,
                                       checkRegistration, registrationIndex, customIdentifier,
                                       customRegistryName, checkProfile, requiredProfile,
                                       profileDescription);
}

// Looks the intent up through the page and scans that page only, so its result can differ from
// that of the whole document.
int32_t CheckOutputIntent(GOPage& page, int32_t version, bool checkRegistration,
                          int32_t registrationIndex, const GString& customIdentifier,
                          const GString& customRegistryName, bool checkProfile,
                          const GOPDFXSupport::ICCProfileInfo& requiredProfile,
                          GString* profileDescription) {
    return outputintentcheck::RunCheck(
        page, outputintentcheck::PageSource(page), version, checkRegistration, registrationIndex,
        customIdentifier, customRegistryName, checkProfile, requiredProfile, profileDescription);
}
