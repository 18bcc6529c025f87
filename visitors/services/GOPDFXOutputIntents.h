#pragma once

#include <cstdint>

class GODocument;
class GOOutputIntent;
class GOPage;
class GString;

// The output intent of a conformance version in a document or a page, its check and its colour
// kind, for the PDF/X and PDF/A visitors, their panes and the profile items.
namespace GOPDFXSupport {

struct ICCProfileInfo;

// The output-intent check (CheckOutputIntent) of the document or of the page.
int32_t CheckDocumentOutputIntent(GODocument& document, int32_t version, bool checkRegistration,
                                  int32_t registrationIndex, const GString& customIdentifier,
                                  const GString& customRegistryName, bool checkProfile,
                                  const ICCProfileInfo& requiredProfile,
                                  GString* profileDescription);
int32_t CheckPageOutputIntent(GOPage& page, int32_t version, bool checkRegistration,
                              int32_t registrationIndex, const GString& customIdentifier,
                              const GString& customRegistryName, bool checkProfile,
                              const ICCProfileInfo& requiredProfile, GString* profileDescription);

// The output intent of the version (FindOutputIntent), borrowed from the document or page, and
// the status of the lookup: 0 found, 1 none, 2 several PDF/X ones, 18 several PDF/A profiles.
GOOutputIntent* FindDocumentOutputIntent(GODocument& document, int32_t version, int32_t& status);
GOOutputIntent* FindPageOutputIntent(GOPage& page, int32_t version, int32_t& status);

// The colour kind (OutputIntentColorKind) of the output intent the lookup finds.
int32_t DocumentOutputIntentColorKind(GODocument& document, int32_t version);
int32_t PageOutputIntentColorKind(GOPage& page, int32_t version);

} // namespace GOPDFXSupport
