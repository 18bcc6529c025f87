// The font categories of the legacy conversion: fonts by name with their substitution, font
// embedding with its embed and unembed fixes, artificial styles, and font types and vendors.

#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOTextBase.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/fontsimages/GOVChangeSubstituteFont.h"
#include "visitors/fontsimages/GOVCheckByFontName.h"
#include "visitors/fontsimages/GOVCheckCityFonts.h"
#include "visitors/fontsimages/GOVCheckFontArtificial.h"
#include "visitors/fontsimages/GOVCheckFontComplSubset.h"
#include "visitors/fontsimages/GOVCheckFontEmbedded.h"
#include "visitors/fontsimages/GOVCheckFontType.h"
#include "visitors/fontsimages/GOVCheckFontVendor.h"
#include "visitors/fontsimages/GOVCheckOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVSelectFontCanBeEmulated.h"
#include "visitors/fontsimages/GOVSelectFontEmbedded.h"
#include "visitors/fontsimages/GOVSelectFontStandard14.h"
#include "visitors/fontsimages/GOVSelectFontSubsetted.h"
#include "visitors/fontsimages/GOVSelectFontType.h"
#include "visitors/fontsimages/GOVSelectOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVSelectParentContentObject.h"
#include "visitors/fontsimages/GOVUnEmbedFont.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"

namespace {

// Embed kinds of the embedding change: completely, completely for subset fonts, as a subset,
// a subset of complete fonts.
enum : int32_t {
    // The numbers go unchanged into GOVChangeEmbedFont, so they must not be renumbered. The
    // conversion makes no use of the value 1, which is why the list jumps from 0 to 2.
    kLegacyEmbedCompletely = 0,
    kLegacyEmbedSubsetCompletely = 2,
    kLegacyEmbedAsSubset = 3,
    kLegacyEmbedSubsetOfComplete = 4,
};
// The embedding change reports the fonts it could not embed and keeps the glyphs of every text
// the selection reaches.
constexpr bool kLegacyEmbedReportsFailures = true;
constexpr int32_t kLegacyEmbedGlyphSetHandling = 1;
// Font types of the type selects and checks.
enum : int32_t {
    kLegacyType1 = 1,
    kLegacyType3 = 2,
    kLegacyComposite = 3,
    kLegacyMultipleMaster = 4,
    kLegacyTrueType = 5,
    kLegacyCompositeType1 = 6,
    kLegacyCompositeTrueType = 7,
};
// The name slots of the font-name checks.
constexpr int32_t kLegacyFontSlots = 8;

// Selections are written in postfix order: the selects come first and the operator follows. kNot
// turns the latest select round, while kAnd and kOr join the latest two results, so moving a line
// changes what is selected.
void LegacyFontOperator(GOVisitorList& list, int32_t code) {
    list.Add(new GOVSelectOperator(code));
}

// Text, drawn and clipping.
void LegacySelectAllText(GOVisitorList& list) {
    list.Add(new GOVSelectType(GOObjectKindSet(GOTextBase::kKind)));
}

// The texts in fonts not embedded, less the exceptions switched on.
void LegacyNotEmbedded(GmLegacyConversion& c, GOVisitorList& list) {
    // The embedding fix and the check of 21001 share this helper, so both start from the same
    // texts. With 21002 and 21003 on, the list reads: not embedded, standard 14, NOT, AND, can be
    // emulated, NOT, AND. That leaves texts whose font is not embedded, is not one of the standard
    // 14 and cannot be emulated.
    list.Add(new GOVSelectFontEmbedded(false));
    if (c.On(21002)) {
        list.Add(new GOVSelectFontStandard14);
        LegacyFontOperator(list, GOVSelectOperator::kNot);
        LegacyFontOperator(list, GOVSelectOperator::kAnd);
    }
    if (c.On(21003)) {
        list.Add(new GOVSelectFontCanBeEmulated);
        LegacyFontOperator(list, GOVSelectOperator::kNot);
        LegacyFontOperator(list, GOVSelectOperator::kAnd);
    }
    // Unlike the two exceptions above, this switch has no NOT: it narrows the result to what lies
    // in the page box chosen by 21005.
    if (c.On(21004)) {
        // Inside the box; clipping paths count, annotations do not.
        list.Add(new GOVSelectInRegion(c.PageBox(21005), true, true, false, true));
        LegacyFontOperator(list, GOVSelectOperator::kAnd);
    }
}

// The texts' content objects join the selection, so that the change reaches what holds them.
void LegacyFontParents(GOVisitorList& list) {
    // This has to close a selection. An AND added after it would be applied to the parents too and
    // could drop them again.
    list.Add(new GOVSelectParentContentObject);
    LegacyFontOperator(list, GOVSelectOperator::kOr);
}

// The kind is the one thing that differs between the embedding fixes; failure reporting and glyph
// handling are the same for them.
void LegacyEmbedFix(const GmLegacyConversion& c, GOVisitorList& fixes, int32_t kind) {
    c.AddFix(fixes, new GOVChangeEmbedFont(kind, kLegacyEmbedReportsFailures,
                                           kLegacyEmbedGlyphSetHandling));
}

// The checks made go behind one selection of text, drawn and clipping, or of drawn text.
void LegacyFontChecks(GOVisitorList& checks, GOVisitorList& made, bool clipping) {
    // Without this test a selection would be left in the list with no check behind it. Callers
    // therefore gather their checks first and need not count them.
    if (made.GetCount() == 0)
        return;
    if (clipping)
        LegacySelectAllText(checks);
    else
        GmLegacyConversion::AddSelectText(checks);
    checks.AddAll(made.Release());
}

} // namespace

// Slot k has four settings: 19000 + 2k switches the check on, 19001 + 2k is the font name, 19200 +
// 2k switches the substitution on and 19201 + 2k is the replacement. Slot 3, for example, uses
// 19006, 19007, 19206 and 19207. The fix works from encoded names, the checks from the text as it
// is set.
void ConvertLegacyFontSubstitution(GmLegacyConversion& c, GOVisitorList& checks,
                                   GOVisitorList& fixes) {
    if (c.FixesAllowed()) {
        // The remap table is filled with names as bytes, so an encoding has to be chosen. WinAnsi
        // stands in when the system gives none. As the system encoding comes first, names beyond
        // ASCII can give different bytes on different machines.
        GEncoding* ansi = GetSystemAnsiEncoding();
        if (!ansi)
            ansi = GWinAnsiEncodingGet();
        GOVFontRemapTable table;
        for (int32_t k = 0; k < kLegacyFontSlots; ++k) {
            // A substitution counts only while the check of the same slot is on as well.
            if (!c.On(19200 + 2 * k) || !c.On(19000 + 2 * k))
                continue;
            GBuffer font, replacement;
            c.Text(19001 + 2 * k).EncodeInto(font, ansi);
            c.Text(19201 + 2 * k).EncodeInto(replacement, ansi);
            table.Set(font, replacement);
        }
        // One change carries the pairs of the whole table, so a single text selection is enough,
        // and an empty table adds neither.
        if (table.Count() > 0) {
            LegacySelectAllText(fixes);
            c.AddFix(fixes, new GOVChangeSubstituteFont(table));
        }
    }
    // The checks do not depend on whether fixes are allowed, nor on the substitution switch of the
    // slot.
    GOVisitorList made(true);
    for (int32_t k = 0; k < kLegacyFontSlots; ++k)
        if (c.On(19000 + 2 * k))
            c.AddCheck(made, new GOVCheckByFontName(c.Text(19001 + 2 * k), false), 19000 + 2 * k);
    LegacyFontChecks(checks, made, true);
}

// The four fixes are added in a set order: the two that unembed, then embedding, then the change
// between complete fonts and subsets. Each needs its check's switch as well as its own, such as
// 21001 with 21201. The checks follow and are made whether or not a fix was added.
void ConvertLegacyFontEmbedding(GmLegacyConversion& c, GOVisitorList& checks,
                                GOVisitorList& fixes) {
    if (c.FixesAllowed()) {
        if (c.On(34009) && c.On(34203)) {
            GmLegacyConversion::Add(fixes, new GOVSelectOpenTypeEmbedded(true));
            c.AddFix(fixes, new GOVUnEmbedFont(false));
        }
        if (c.On(21000) && c.On(21200)) {
            GmLegacyConversion::Add(fixes, new GOVSelectFontCanBeEmulated);
            c.AddFix(fixes, new GOVUnEmbedFont(true));
        }
        if (c.On(21001) && c.On(21201)) {
            LegacyNotEmbedded(c, fixes);
            LegacyFontParents(fixes);
            // With 21202 on the fonts are embedded as subsets (3), otherwise completely (0).
            LegacyEmbedFix(c, fixes, c.On(21202) ? kLegacyEmbedAsSubset : kLegacyEmbedCompletely);
        }
        if (c.On(21006) && c.On(21203)) {
            // Both branches below start with two results waiting, embedded and subsetted, and must
            // join them before they go on.
            fixes.Add(new GOVSelectFontEmbedded(true));
            fixes.Add(new GOVSelectFontSubsetted);
            if (c.On(21007)) {
                // With 21007 on, the list reads embedded AND subsetted AND NOT composite. Subset
                // fonts are then embedded completely, and composite fonts are left out.
                LegacyFontOperator(fixes, GOVSelectOperator::kAnd);
                fixes.Add(new GOVSelectFontType(kLegacyComposite));
                LegacyFontOperator(fixes, GOVSelectOperator::kNot);
                LegacyFontOperator(fixes, GOVSelectOperator::kAnd);
                LegacyFontParents(fixes);
                LegacyEmbedFix(c, fixes, kLegacyEmbedSubsetCompletely);
            } else {
                // NOT turns round the latest select, subsetted, and leaves embedded as it is. The
                // result is fonts embedded completely, which are then reduced to subsets.
                LegacyFontOperator(fixes, GOVSelectOperator::kNot);
                LegacyFontOperator(fixes, GOVSelectOperator::kAnd);
                LegacyFontParents(fixes);
                LegacyEmbedFix(c, fixes, kLegacyEmbedSubsetOfComplete);
            }
        }
    }
    if (c.On(34009)) {
        // This check comes without a narrower selection, so everything is selected for it.
        GmLegacyConversion::AddSelectAll(checks);
        c.AddCheck(checks, new GOVCheckOpenTypeEmbedded(false), 34009);
    }
    if (c.On(21000)) {
        // The selection is the one used by the unembedding fix of 21000.
        checks.Add(new GOVSelectFontCanBeEmulated);
        c.AddCheck(checks, new GOVCheckFontEmbedded(false, false), 21000);
    }
    if (c.On(21001)) {
        // The parents are not added here as they are for the fix: the check needs the texts, while
        // the change must also reach their content objects.
        LegacyNotEmbedded(c, checks);
        c.AddCheck(checks, new GOVCheckFontEmbedded(true, false), 21001);
    }
    if (c.On(21006)) {
        checks.Add(new GOVSelectFontEmbedded(true));
        // The first flag is true when 21007 is 0, the case in which the fix above turns complete
        // fonts into subsets.
        c.AddCheck(checks, new GOVCheckFontComplSubset(c.Int(21007) == 0, false), 21006);
    }
    if (c.On(32000)) {
        // The check of 32000 is narrowed to embedded composite fonts and passes true as its second
        // flag, where 21006 passes false.
        checks.Add(new GOVSelectFontEmbedded(true));
        checks.Add(new GOVSelectFontType(kLegacyComposite));
        LegacyFontOperator(checks, GOVSelectOperator::kAnd);
        c.AddCheck(checks, new GOVCheckFontComplSubset(true, true), 32000);
    }
}

void ConvertLegacyArtificialFonts(GmLegacyConversion& c, GOVisitorList& checks) {
    GOVisitorList made(true);
    const int32_t styles[] = {20000, 20001, 20002};
    // The style codes are counted from 1 in the order of the table, so 20000 gives 1, 20001 gives
    // 2 and 20002 gives 3. Reordering the table would tie the settings to other styles.
    for (int32_t i = 0; i < 3; ++i)
        if (c.On(styles[i]))
            c.AddCheck(made, new GOVCheckFontArtificial(i + 1), styles[i]);
    // The selection takes in drawn text, without the clipping text that the name and type checks
    // include.
    LegacyFontChecks(checks, made, false);
}

void ConvertLegacyFontTypes(GmLegacyConversion& c, GOVisitorList& checks) {
    // The checks are gathered first and share one selection of text, clipping text included.
    GOVisitorList made(true);
    if (c.On(18000))
        c.AddCheck(made, new GOVCheckFontType(kLegacyTrueType, c.On(34004), c.On(34005)), 18000);
    if (c.On(18001))
        c.AddCheck(made, new GOVCheckFontType(kLegacyType1, c.On(34006), c.On(34007)), 18001);
    // Type 3 and multiple master fonts have no settings for the two flags, which are fixed at true
    // and false. TrueType and Type 1 above read them from pairs of settings.
    if (c.On(18002))
        c.AddCheck(made, new GOVCheckFontType(kLegacyType3, true, false), 18002);
    if (c.On(18003))
        c.AddCheck(made, new GOVCheckFontType(kLegacyMultipleMaster, true, false), 18003);
    if (c.On(18004)) {
        // Setting 34008 narrows the composite check: 0 gives composite TrueType (7), 1 gives
        // composite Type 1 (6), and another value leaves it at composite fonts in general (3).
        const int32_t restrict = c.Int(34008);
        const int32_t type = restrict == 0   ? kLegacyCompositeTrueType
                             : restrict == 1 ? kLegacyCompositeType1
                                             : kLegacyComposite;
        c.AddCheck(made, new GOVCheckFontType(type, true, false), 18004);
    }
    if (c.On(18005))
        c.AddCheck(made, new GOVCheckFontVendor(c.Text(18007), c.On(18006)), 18005);
    if (c.On(18008))
        c.AddCheck(made, new GOVCheckCityFonts, 18008);
    LegacyFontChecks(checks, made, true);
}
