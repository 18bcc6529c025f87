#pragma once

#include "core/localization/GLocalizedMessage.h"
#include "profiles/items/GpetColorItemVisitors.h"

#include <cstdint>

class GmProfile;
class GOVisitorList;
class GString;
struct GpetItemSummary;

// Message pieces the items' summaries share: each value-naming function names one choice of a
// setting (the empty message for a value it does not know), each append helper adds a fixed run
// of pieces to the check list and, when the fix is on, to the fix list.

GLocalizedMessage SpotColorSuffixMessage(int32_t choice);
GLocalizedMessage ComparisonMessage(int32_t choice);
// By page-box type code: 1 media, 2 crop, 3 art, 4 trim, 5 bleed box.
GLocalizedMessage PageBoxTypeMessage(int32_t code);
GLocalizedMessage PageSizeFixMethodMessage(int32_t choice);
GLocalizedMessage RenderingParameterModeMessage(int32_t choice);
// 0 absolute colorimetric, 1 relative colorimetric, 2 perceptual, 3 saturation.
GLocalizedMessage RenderingIntentMessage(int32_t choice);
// Never empty: an unknown version names the family's first entry.
GLocalizedMessage PDFVersionMessage(int32_t choice, bool secondFamily);

void AppendDocumentInfoMessages(int32_t headingID, int32_t matchMode, GString text, bool fixOn,
                                int32_t fixHeadingID, GString fixText, GpetItemSummary& out);
void AppendFontTypeMessages(int32_t headingID, bool first, bool second, GpetItemSummary& out);
void AppendRenderingParameterMessages(int32_t headingID, int32_t mode, bool fixOn, int32_t fixID,
                                      GpetItemSummary& out);
// Mode 0 names the fix intent in the fix line, mode 1 the checked intent; any other mode names
// none there.
void AppendRenderingIntentMessages(int32_t headingID, int32_t mode, int32_t intent, bool fixOn,
                                   int32_t fixIntent, GpetItemSummary& out);
void AppendSecurityMessages(int32_t headingID, int32_t mode, GpetItemSummary& out);

// The setting of the profile's colour-management item that really holds what the id asks for:
// the images' settings are those of other objects while all objects are alike, and targets are
// their sources while the sources serve as targets. The id unchanged unless the profile holds
// exactly one colour-management item.
int32_t ResolveColorManagementSettingID(const GmProfile& profile, int32_t id);

// A remap fix of fill and stroke colours from the rules, a last rule keeping every other colour
// added, reporting its changes when logFixes holds; no visitor for no rules. The rules are gone
// afterwards.
void AddColorRemapVisitor(GpetColorRemapRules& rules, GOVisitorList& out, bool logFixes);
