#pragma once

// The selection chains and fixes that several categories of the legacy profile conversion share
// (GmLegacyConversion.h). Each appends its visitors to the end of one list, which owns them.
// Chains ending in AND combine their own result with the selection the caller pushed before;
// the others leave exactly one new selection on the stack.

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "visitors/colour/GOVChangeColorRemap.h"

#include <cstdint>

class GCICCProfile;
class GOVisitorList;

// Which colour of an object the colour builders test, as the colour-range select takes it: 1 fill
// only, 2 stroke only; the colour-space selections test both for any other value.
enum : int32_t { kLegacyFill = 1, kLegacyStroke = 2 };

// Nothing without rules. Otherwise select all, then a remap fix (fill and stroke) with the rules
// plus a last rule for every other colour; logged with the flag. The rules are consumed.
void AppendColorRemapFix(GOVChangeColorRemap::Rules& rules, GOVisitorList& list, bool log);
// 1-bit images, or with the flag 1-bit images OR text and line art.
void AppendSelectOneBitImages(GOVisitorList& list, bool withTextAndLineArt);
// Images that are not 1-bit, with the flag OR text and line art.
void AppendSelectImagesNotOneBit(GOVisitorList& list, bool withTextAndLineArt);
// Paths, sub-paths and text in one selection.
void AppendSelectTextAndLineArt(GOVisitorList& list);
// Objects whose tested colour counts as black (white) at the threshold x: process and spot
// colours by their values, CIE-based and ICC-based colours by their values converted to RGB.
void AppendSelectNearBlack(GOVisitorList& list, int32_t what, double threshold);
void AppendSelectNearWhite(GOVisitorList& list, int32_t what, double threshold);
// The near-black selection at 0.97, ANDed into the caller's.
void AppendAndNearBlack(GOVisitorList& list, int32_t what);
// Text whose tested colour is near white at 0.03, ANDed into the caller's.
void AppendSelectNearWhiteText(GOVisitorList& list, int32_t what);
// An overprint check of texts with its severity and sign-off, in a report context of its own.
void AppendOverprintCheck(GOVisitorList& list, int32_t state, int32_t which, int32_t severity,
                          bool signOff, int32_t context);
// The output-intent fix of a conformance version. A registration fix without a profile fix
// sets the profile entry too (alsoProfile; then without a profile); a profile fix without a
// registration fix writes the registration with empty texts (alsoRegistration).
void AppendOutputIntentFix(GOVisitorList& list, int32_t version, bool setRegistration,
                           bool alsoProfile, bool setProfile, bool alsoRegistration,
                           bool onlyIfMissing, const GString& registryName,
                           const GString& condition, const GString& info,
                           GSharedObject<GCICCProfile> profile, bool log);
// Removes from the caller's selection the annotations the conformance version does not allow,
// with the content of their appearances; nothing for a version outside 0 to 5.
void AppendExcludeAnnotations(GOVisitorList& list, int32_t version);
// The annotation-type mask of the version's allowed annotations; 0 for a version outside 0 to 5.
int32_t LegacyAllowedAnnotationTypes(int32_t version);
