#pragma once

#include "graphics/colour/GCOutputConditions.h"

#include <cstdint>

class GString;

// The conformance facts that the PDF/X and PDF/A visitors, their panes and the profile items
// share: the version codes with their texts, and the characterization conditions registered in
// the message tables.
namespace GOPDFXSupport {

// The conformance version a visitor checks or makes. Codes are stored in profiles and action
// lists, so their numbers never change.
enum PDFXVersion : int32_t {
    kPDFX1a2001 = 0,
    kPDFX32002 = 1,
    kPDFX1a2003 = 2,
    kPDFX32003 = 3,
    kPDFX4 = 4,
    kPDFX4p = 5,
    kPDFA1 = 6,
    kPDFA2 = 7,
    kPDFX6 = 8,
    kPDFX6p = 9,
    kPDFX6n = 10,
};

// The flavours of the PDF/A identification schema: 0 PDF/A-1a, 1 PDF/A-1b, 2 PDF/A-2a,
// 3 PDF/A-2b, 4 PDF/A-2u.
enum PDFAFlavour : int32_t {
    kPDFA1a = 0,
    kPDFA1b = 1,
    kPDFA2a = 2,
    kPDFA2b = 3,
    kPDFA2u = 4,
};

// What the output-intent sub-checks find; 0 is a pass.
enum OutputIntentResult : int32_t {
    kOutputIntentOK = 0,
    kNoConditionIdentifier = 3,
    kNoCharacterization = 4,
    kRegistryWithoutCharacterization = 7,
    kRegistryNameExtended = 8,
    kDestinationProfileMissing = 9,
    kProfileNotAllowed = 10,
    kProfileVersionTooHigh = 11,
    kProfileUnsuitable = 12,
    kProfileEmbeddedInExternalVersion = 13,
    kProfileReferenceNotAllowed = 14,
    kProfileReferenceMalformed = 15,
    kProfileReferenceMismatch = 17,
    kProfileAndReference = 20,
};

// The colour kind of an output intent or profile as the conformance checks see it.
enum OutputIntentColorKind : int32_t {
    kIntentKindUnknown = 1,
    kIntentKindNone = 2,
    kIntentKindGray = 3,
    kIntentKindCMYK = 4,
    kIntentKindRGB = 5,
};

// The message ids of the registered output conditions: row k has its texts at base + k.
enum : int32_t {
    kConditionIdentifierBase = 500000,
    kConditionRegistryBase = 500100,
    kConditionInfoBase = 500200,
    kConditionDescriptionBase = 500300,
    kConditionColorSpaceBase = 500400,
};

// The RegistryName that names the ICC characterization registry (the colour library's).
using ::kICCRegistryName;

// The localized display text of the version; "<unsupported PDF/X version>" for an unknown code.
GString VersionName(int32_t version);
bool IsPDFAVersion(int32_t version);
bool IsPDFXVersion(int32_t version);
int32_t PDFAFlavourVersion(int32_t flavour);

// A condition identifier that names a characterization: not empty and not "Custom".
bool IsCharacterizationName(const GString& identifier);
// The colour kind of the registered condition with that identifier and registry name whose
// colour space is known; otherwise the colour-space text decides.
int32_t CharacterizationColorKind(const GString& identifier, const GString& registryName,
                                  const GString& colorSpace);

struct ICCProfileInfo;

// Whether an output-intent setting of a visitor (its characterization and its profile) suits
// the version.
bool ValidateOutputIntentChoice(int32_t version, bool checkCharacterization,
                                const GString& identifier, const GString& registryName,
                                const GString& colorSpace, bool checkProfile,
                                const ICCProfileInfo& profile);

} // namespace GOPDFXSupport
