#pragma once

#include <cstdint>

class GODocument;
class GOPage;
class GString;

namespace GOPDFXSupport {
struct ICCProfileInfo;
} // namespace GOPDFXSupport

// The output-intent check of the PDF/X and PDF/A check and select visitors: the output intent of
// the conformance version is looked up in the document (or the page's own /OutputIntents) and
// judged, and the answer is one status code (0 no problem; the codes of the output-intent
// sub-checks, and 1 no output intent, 2 several PDF/X ones, 16 another characterization than the
// one asked for, 17 another profile, 18 several PDF/A profiles, 19 both 16 and 17).
//
// The characterization asked for is the registered output condition at registrationIndex (-1
// none; an index beyond the table takes the custom texts). The profile asked for is the record's
// when it is valid; with the profile test and no valid record, the output intent must carry no
// profile at all. The description of the output intent's profile is written into
// profileDescription (may be null) when a profile asked for is compared with it.
//
// The PDF/X-3 versions scan the pages for calibrated or ICC-based colour, which needs a
// destination profile; the PDF/A versions without an output intent pass when the pages use no
// device colour. Failures of reading the pages pass to the caller.
int32_t CheckOutputIntent(GODocument& document, int32_t version, bool checkRegistration,
                          int32_t registrationIndex, const GString& customIdentifier,
                          const GString& customRegistryName, bool checkProfile,
                          const GOPDFXSupport::ICCProfileInfo& requiredProfile,
                          GString* profileDescription);
int32_t CheckOutputIntent(GOPage& page, int32_t version, bool checkRegistration,
                          int32_t registrationIndex, const GString& customIdentifier,
                          const GString& customRegistryName, bool checkProfile,
                          const GOPDFXSupport::ICCProfileInfo& requiredProfile,
                          GString* profileDescription);
