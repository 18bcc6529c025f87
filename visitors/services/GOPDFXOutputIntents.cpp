/*
 * Gives callers separate document and page entry points to output-intent routines that take either
 * one. The check and lookup functions pass their arguments straight through and hand back the
 * result as it comes. The two colour-kind functions chain two steps: they look the intent up, then
 * classify what was found together with the lookup's status. Nothing is kept between calls, so
 * they can be used in any order.
 */
#include "visitors/services/GOPDFXOutputIntents.h"

#include "graphics/objectcolour/GOOutputIntentLookup.h"
#include "visitors/services/GOOutputIntentCheck.h"
#include "visitors/services/GOPDFXColorKinds.h"
#include "visitors/services/GOPDFXSupport.h"

namespace GOPDFXSupport {

int32_t CheckDocumentOutputIntent(GODocument& document, int32_t version, bool checkRegistration,
                                  int32_t registrationIndex, const GString& customIdentifier,
                                  const GString& customRegistryName, bool checkProfile,
                                  const ICCProfileInfo& requiredProfile,
                                  GString* profileDescription) {
    return CheckOutputIntent(document, version, checkRegistration, registrationIndex,
                             customIdentifier, customRegistryName, checkProfile, requiredProfile,
                             profileDescription);
}

int32_t CheckPageOutputIntent(GOPage& page, int32_t version, bool checkRegistration,
                              int32_t registrationIndex, const GString& customIdentifier,
                              const GString& customRegistryName, bool checkProfile,
                              const ICCProfileInfo& requiredProfile, GString* profileDescription) {
    return CheckOutputIntent(page, version, checkRegistration, registrationIndex, customIdentifier,
                             customRegistryName, checkProfile, requiredProfile, profileDescription);
}

GOOutputIntent* FindDocumentOutputIntent(GODocument& document, int32_t version, int32_t& status) {
    return FindOutputIntent(document, version, status);
}

GOOutputIntent* FindPageOutputIntent(GOPage& page, int32_t version, int32_t& status) {
    return FindOutputIntent(page, version, status);
}

int32_t DocumentOutputIntentColorKind(GODocument& document, int32_t version) {
    // Starts at 1, the lookup's code for no intent, so the variable already holds a meaningful
    // value when it is passed by reference.
    int32_t status = 1;
    GOOutputIntent* intent = FindOutputIntent(document, version, status);
    // The status travels with the pointer because it tells an absent intent (1) from several PDF/X
    // intents (2) or several PDF/A profiles (18).
    return OutputIntentColorKind(intent, status, version);
}

int32_t PageOutputIntentColorKind(GOPage& page, int32_t version) {
    int32_t status = 1;
    GOOutputIntent* intent = FindOutputIntent(page, version, status);
    return OutputIntentColorKind(intent, status, version);
}

} // namespace GOPDFXSupport
