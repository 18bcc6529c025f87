// The font topic of the conformance conversion: invalid characters, OpenType fonts, glyph
// widths, embedding, missing characters and, for PDF/A, encodings, CMaps, CID-to-GID maps, glyph
// sets and ToUnicode maps; for PDF/X-4 also TrueType encodings.

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyConformance.h"
#include "profiles/items/legacy/GmLegacySelections.h"
#include "visitors/conformance/GOVChangeFontWidths.h"
#include "visitors/conformance/GOVChangeInvalidCharacters.h"
#include "visitors/conformance/GOVChangeStripOpenType.h"
#include "visitors/conformance/GOVCheckFontEncoding.h"
#include "visitors/conformance/GOVCheckFontToUnicode.h"
#include "visitors/conformance/GOVCheckFontWidths.h"
#include "visitors/conformance/GOVCheckGlyphSet.h"
#include "visitors/conformance/GOVCheckInvalidCharacters.h"
#include "visitors/conformance/GOVCheckType0CMap.h"
#include "visitors/conformance/GOVCheckType2CIDToGIDMap.h"
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/fontsimages/GOVCheckFontEmbedded.h"
#include "visitors/fontsimages/GOVCheckMissingCharacters.h"
#include "visitors/fontsimages/GOVCheckOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVSelectFontEmbedded.h"
#include "visitors/fontsimages/GOVSelectOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVSelectParentContentObject.h"
#include "visitors/output/GOVCheckPDFXTrueTypeFont.h"
#include "visitors/output/GOVSelectInvisible.h"

namespace {

// The embedding fix embeds completely (simple fonts) and reports what it could not embed; PDF/X
// also keeps the glyphs of every text the selection reaches.
constexpr int32_t kFontsEmbedCompletely = 0;
constexpr int32_t kFontsCMapEmbeddedAndValid = 1;

// The width check at the tolerance 5.0, vertical widths not compared.
GOVCheckFontWidths* FontsWidthCheck() {
    // The settings are stored by name first and LoadSettings comes last, so that the check picks
    // up the values just set. The new check has no owner until the caller passes it to x.Check.
    auto* check = new GOVCheckFontWidths;
    check->SetSetting(GBuffer("Tolerance"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(5.0)));
    check->SetSetting(GBuffer("CheckVerticalWidth"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    check->LoadSettings();
    return check;
}

// When fixes are allowed this leaves a select-all on the fix list, which ConvertPDFXFonts builds
// on for its width fix.
void FontsInvalidCharacters(const GmConformanceContext& x) {
    if (x.fixesAllowed) {
        GmConformanceContext::SelectAll(x.fixes);
        x.Fix(new GOVChangeInvalidCharacters);
    }
    x.Check(new GOVCheckInvalidCharacters(true, true, true, true));
}

void FontsOpenType(const GmConformanceContext& x) {
    if (x.fixesAllowed) {
        // The select limits the stripping to embedded OpenType fonts, so other fonts are not
        // touched by this fix.
        GmConformanceContext::Add(x.fixes, new GOVSelectOpenTypeEmbedded(true));
        x.Fix(new GOVChangeStripOpenType);
    }
    x.Check(new GOVCheckOpenTypeEmbedded(false));
}

// Visible text only, and for PDF/X-4 not in the annotations the version forbids.
void FontsLeaveOutInvisible(GOVisitorList& list) {
    // This narrows a selection that must already be on the list, because And needs a left operand.
    // After a select of fonts that are not embedded, the result is: not embedded and not
    // invisible.
    GmConformanceContext::Add(list, new GOVSelectInvisible);
    GmConformanceContext::Not(list);
    GmConformanceContext::And(list);
}

} // namespace

// Part 7 handles invalid characters and part 6 handles OpenType fonts; everything after that is
// the same for both parts.
void ConvertPDFAFonts(const GmConformanceContext& x) {
    const int32_t part = LegacyPDFAPartCode(x.level);
    if (part == 7)
        FontsInvalidCharacters(x);
    else
        FontsOpenType(x);
    if (x.fixesAllowed) {
        GmConformanceContext::SelectAll(x.fixes);
        x.Fix(new GOVChangeFontWidths(false));
    }
    x.Check(FontsWidthCheck());
    if (x.fixesAllowed) {
        // Both selects are operands of the Or, so the fix reaches fonts that are not embedded as
        // well as what the parent content object select adds.
        GmConformanceContext::Add(x.fixes, new GOVSelectFontEmbedded(false));
        GmConformanceContext::Add(x.fixes, new GOVSelectParentContentObject);
        GmConformanceContext::Or(x.fixes);
        x.Fix(new GOVChangeEmbedFont(kFontsEmbedCompletely, true, 0));
    }
    // The embedding check looks only at fonts that are not embedded, and the missing character
    // check below only at embedded ones, so each needs its own select.
    GmConformanceContext::Add(x.checks, new GOVSelectFontEmbedded(false));
    x.Check(new GOVCheckFontEmbedded(true, false));
    GmConformanceContext::Add(x.checks, new GOVSelectFontEmbedded(true));
    x.Check(new GOVCheckMissingCharacters(false));
    // Widens the selection again, as the previous select kept embedded fonts only and the
    // encoding, CMap and ToUnicode checks are meant for all fonts.
    GmConformanceContext::SelectAll(x.checks);
    x.Check(new GOVCheckFontEncoding(x.level));
    x.Check(new GOVCheckType0CMap(kFontsCMapEmbeddedAndValid));
    x.Check(new GOVCheckType2CIDToGIDMap);
    x.Check(new GOVCheckGlyphSet);
    x.Check(new GOVCheckFontToUnicode(x.level));
}

// Versions 4 and 5 check characters, widths and TrueType encodings and skip invisible text.
// Versions 0 to 3 handle OpenType fonts instead, with no width fix or check.
void ConvertPDFXFonts(const GmConformanceContext& x) {
    const bool pdfx4 = IsLegacyPDFX4(x.level);
    GmConformanceContext::SelectAll(x.checks);
    if (pdfx4) {
        AppendExcludeAnnotations(x.checks, x.level);
        FontsInvalidCharacters(x);
        if (x.fixesAllowed) {
            // No select precedes this exclusion: it narrows the select-all that
            // FontsInvalidCharacters has just put on the fix list under the same fixesAllowed
            // condition. That call must therefore stay ahead of this block.
            AppendExcludeAnnotations(x.fixes, x.level);
            x.Fix(new GOVChangeFontWidths(false));
        }
        x.Check(FontsWidthCheck());
        x.Check(new GOVCheckPDFXTrueTypeFont(4));
    } else {
        FontsOpenType(x);
    }
    if (x.fixesAllowed) {
        GmConformanceContext::Add(x.fixes, new GOVSelectFontEmbedded(false));
        // Invisible text is taken out before the Or, so the filter applies to the fonts that are
        // not embedded and not to the parent content objects. The annotations are excluded after
        // the Or and so from both.
        if (pdfx4)
            FontsLeaveOutInvisible(x.fixes);
        GmConformanceContext::Add(x.fixes, new GOVSelectParentContentObject);
        GmConformanceContext::Or(x.fixes);
        if (pdfx4)
            AppendExcludeAnnotations(x.fixes, x.level);
        x.Fix(new GOVChangeEmbedFont(kFontsEmbedCompletely, true, 1));
    }
    GmConformanceContext::Add(x.checks, new GOVSelectFontEmbedded(false));
    if (pdfx4) {
        FontsLeaveOutInvisible(x.checks);
        AppendExcludeAnnotations(x.checks, x.level);
    }
    x.Check(new GOVCheckFontEmbedded(true, false));
    // A new select replaces the one for fonts that are not embedded, so the invisible text and
    // annotation filters have to be applied a second time.
    GmConformanceContext::Add(x.checks, new GOVSelectFontEmbedded(true));
    if (pdfx4) {
        FontsLeaveOutInvisible(x.checks);
        AppendExcludeAnnotations(x.checks, x.level);
    }
    x.Check(new GOVCheckMissingCharacters(false));
}
