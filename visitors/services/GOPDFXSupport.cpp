/*
 * Holds the rules shared by the conformance checks: the text of a version code, the split between
 * PDF/A and PDF/X codes, and whether an output-intent choice suits a version. The last starts from
 * the profile, then finds the colour kind of the characterization in the localized message tables
 * and compares the two. The functions keep no changing state, so they depend only on their
 * arguments and the message tables.
 */
#include "visitors/services/GOPDFXSupport.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "visitors/services/GOICCProfileInfo.h"

namespace GOPDFXSupport {

namespace {

// The display texts by version code.
constexpr int32_t kVersionNameIds[] = {47050, 47051, 47052, 47053, 47054, 47055,
                                       47100, 47101, 47056, 47057, 47058};
// The table is indexed by version code, so its 11 entries cover codes 0 to 10, and a new code
// needs its text at the matching position.
constexpr int32_t kVersionCount = int32_t(sizeof(kVersionNameIds) / sizeof(kVersionNameIds[0]));

bool IsKnownVersion(int32_t version) {
    return version >= 0 && version < kVersionCount;
}

// The colour kind a colour-space text names; 0 for any other text.
int32_t KindOfColorSpaceText(const GString& text) {
    if (text == GString("CMYK"))
        return kIntentKindCMYK;
    if (text == GString("GRAY"))
        return kIntentKindGray;
    if (text == GString("RGB"))
        return kIntentKindRGB;
    return 0;
}

bool NeedsCMYKCondition(int32_t version) {
    return version == kPDFX1a2001 || version == kPDFX1a2003;
}

} // namespace

GString VersionName(int32_t version) {
    if (IsKnownVersion(version))
        return GetLocalizedString(kVersionNameIds[version]);
    static const GString unsupported("<unsupported PDF/X version>");
    return unsupported;
}

bool IsPDFAVersion(int32_t version) {
    return version == kPDFA1 || version == kPDFA2;
}

// Plain negation: every code except 6 and 7 counts as PDF/X, even one that VersionName calls
// unsupported.
bool IsPDFXVersion(int32_t version) {
    return !IsPDFAVersion(version);
}

// Flavour 3 gives kPDFA2 and flavour 1 gives kPDFA1; a code outside 0 to 4 also falls to kPDFA1.
int32_t PDFAFlavourVersion(int32_t flavour) {
    return flavour >= kPDFA2a && flavour <= kPDFA2u ? kPDFA2 : kPDFA1;
}

bool IsCharacterizationName(const GString& identifier) {
    return !identifier.IsEmpty() && identifier != GString("Custom");
}

int32_t CharacterizationColorKind(const GString& identifier, const GString& registryName,
                                  const GString& colorSpace) {
    GString rowIdentifier;
    GString rowRegistry;
    GString rowColorSpace;
    // The tables have no stored length: the first row without an identifier or registry text ends
    // the search. The id bases lie 100 apart, so row 100 would already read a registry text as an
    // identifier.
    for (int32_t row = 0; LookupLocalizedString(kConditionIdentifierBase + row, rowIdentifier);
         ++row) {
        if (!LookupLocalizedString(kConditionRegistryBase + row, rowRegistry))
            break;
        if (rowIdentifier != identifier || rowRegistry != registryName)
            continue;
        LookupLocalizedString(kConditionColorSpaceBase + row, rowColorSpace);
        // A matching row whose colour space is not CMYK, GRAY or RGB does not end the search; a
        // later row with the same names can still decide.
        if (const int32_t kind = KindOfColorSpaceText(rowColorSpace))
            return kind;
    }
    if (const int32_t kind = KindOfColorSpaceText(colorSpace))
        return kind;
    return kIntentKindUnknown;
}

bool ValidateOutputIntentChoice(int32_t version, bool checkCharacterization,
                                const GString& identifier, const GString& registryName,
                                const GString& colorSpace, bool checkProfile,
                                const ICCProfileInfo& profile) {
    // A profile that is not valid is skipped rather than refused, so it cannot make the choice
    // fail.
    const bool profileTested = checkProfile && profile.valid;
    const int32_t profileKind = profile.ColorKindCode();
    if (profileTested) {
        const bool kindFits = NeedsCMYKCondition(version) ? profileKind == kIntentKindCMYK
                                                          : profileKind != kIntentKindUnknown;
        if (!kindFits || profile.CheckForVersion(version) != kOutputIntentOK)
            return false;
    }
    if (checkCharacterization) {
        const int32_t conditionKind =
            CharacterizationColorKind(identifier, registryName, colorSpace);
        // An unknown condition is let through, since only a condition known to be other than CMYK
        // contradicts these versions. For kPDFX4 the next test refuses a CMYK condition (4) beside
        // an RGB profile (5), while kPDFA1 accepts that pair.
        if (NeedsCMYKCondition(version) && conditionKind != kIntentKindCMYK &&
            conditionKind != kIntentKindUnknown)
            return false;
        // Where the condition and the profile both say which colours they print, they must
        // agree; the PDF/A versions and the CMYK-only versions are settled above.
        if (profileTested && !NeedsCMYKCondition(version) && !IsPDFAVersion(version) &&
            conditionKind != profileKind && conditionKind != kIntentKindUnknown)
            return false;
    }
    return true;
}

} // namespace GOPDFXSupport
