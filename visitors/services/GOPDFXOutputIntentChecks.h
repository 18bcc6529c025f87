#pragma once

#include <cstdint>

class GAObject;
class GOOutputIntent;
class GString;

// The sub-checks of one output intent against a conformance version (a PDFXVersion code): its
// embedded destination profile, its destination profile reference and its output condition with
// the registry. Each gives an OutputIntentResult, 0 when it passes. Missing keys, values of other
// types, objects that cannot be read and unknown codes give result codes, never exceptions. An
// out colour kind (an OutputIntentColorKind) is written only where a check says so and is left
// as the caller set it otherwise.
namespace GOPDFXSupport {

struct ICCProfileInfo;

// The embedded /DestOutputProfile: 12 when it is not a stream; 13 for PDF/X-4p; for PDF/X-6p 20
// when a /DestOutputProfileRef exists too, else 0 without reading the profile; otherwise the
// cached facts of the profile set colorKind and decide (ICCProfileInfo::CheckForVersion).
// Without the key: PDF/X-4, PDF/A-2 and PDF/X-6 give 14 with a reference, else 9; others 0.
int32_t CheckDestOutputProfile(const GOOutputIntent& intent, int32_t version, int32_t& colorKind);

// The /DestOutputProfileRef of PDF/X-4p and PDF/X-6p: 15 unless it is well formed; then
// colorKind is set (2, or from a ProfileCS string) and the result is 0. For PDF/X-4, PDF/A-2 and
// PDF/X-6 a reference gives 14; every other version 0.
int32_t CheckDestOutputProfileRef(const GOOutputIntent& intent, int32_t version,
                                  int32_t& colorKind);

// Whether a reference's /URLs value is an array of one file specification or more, each a
// dictionary of type Filespec with /F, without embedded or platform files, and with the file
// system URL when it names one.
bool CheckProfileRefURLs(const GAObject& urls);

// 0 when the /DestOutputProfileRef describes the expected profile (name, checksum, colour space
// and ICC version), else 17.
int32_t MatchDestOutputProfileRef(const GOOutputIntent& intent, const ICCProfileInfo& expected);

// The output condition identifier and the registry name: 3 without an identifier; 4, 7, 8, 9 or
// 14 when they do not identify the printing condition as the version needs. The outs receive the
// identifier and the registry name as read (empty when absent or not read).
int32_t CheckOutputConditionRegistry(const GOOutputIntent& intent, int32_t version,
                                     GString& identifier, GString& registryName);

// The facts of the output condition: the outs are cleared, then the identifier, the registry
// name, whether the identifier names a characterization, and the destination object (the
// /DestOutputProfile, else the /DestOutputProfileRef, else the null object). 3 without an
// identifier; 7 when the registry name is the ICC's and the identifier names no
// characterization; 9 without a registry name and without either destination key; else 0.
int32_t ReadOutputIntentCondition(const GOOutputIntent& intent, GString& identifier,
                                  GString& registryName, bool& isCharacterization,
                                  GAObject& destination);
// ReadOutputIntentCondition's code alone.
int32_t CheckOutputIntentCondition(const GOOutputIntent& intent);

} // namespace GOPDFXSupport
