// The line-art, halftone, document-object and device-parameter categories of the legacy
// conversion, with black generation and the removal of invisible text.

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "visitors/colour/GOVChangeRemoveNChannel.h"
#include "visitors/conformance/GOVChangeRemoveHT.h"
#include "visitors/conformance/GOVChangeRemoveHTP.h"
#include "visitors/conformance/GOVCheckHalftonePhase.h"
#include "visitors/conformance/GOVCheckRenderingIntent.h"
#include "visitors/conformance/GOVCheckTransfer.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/output/GOVChangeApplyTR.h"
#include "visitors/output/GOVChangeFlatness.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/output/GOVChangeRemoveBG.h"
#include "visitors/output/GOVChangeRemoveTR.h"
#include "visitors/output/GOVChangeRemoveUCR.h"
#include "visitors/output/GOVChangeRenderingIntent.h"
#include "visitors/output/GOVCheckBlackGeneration.h"
#include "visitors/output/GOVCheckFlatness.h"
#include "visitors/output/GOVCheckHalftone.h"
#include "visitors/output/GOVCheckLineWidth.h"
#include "visitors/output/GOVCheckPathLength.h"
#include "visitors/output/GOVCheckUnderColorRemoval.h"
#include "visitors/output/GOVRemoveInvisible.h"
#include "visitors/output/GOVSelectByRenderingIntent.h"
#include "visitors/output/GOVSelectFlatness.h"
#include "visitors/output/GOVSelectLineWidth.h"
#include "visitors/output/GOVSelectNumOfColorPlates.h"
#include "visitors/structure/GOVChangeRemoveActions.h"
#include "visitors/structure/GOVChangeRemoveJavascript.h"
#include "visitors/structure/GOVChangeRemoveMetaInfo.h"
#include "visitors/structure/GOVChangeRemoveUnusedDests.h"
#include "visitors/structure/GOVCheckActions.h"
#include "visitors/structure/GOVCheckJavascript.h"
#include "visitors/structure/GOVCheckMetaData.h"
#include "visitors/structure/GOVCheckUnusedDests.h"
#include "visitors/structure/GOVRemoveFormFields.h"
#include "visitors/structure/GOVRemoveMarkedContent.h"

namespace {

// Object scopes of the halftone, transfer-function, under-colour-removal and black-generation
// settings: 0 text and line art, 1 images, anything else every object. The answer is the
// visitors' object kind (1, 2, 0).
int32_t LegacyObjectScope(int32_t scope, GOVisitorList& list) {
    // The list is filled in postfix order: the selects go in first and the Or that joins them
    // follows. The select and the returned kind have to describe the same objects, because the
    // callers pass the kind to the visitor they place behind this select. A scope such as 5 or -1
    // counts as every object, and nothing is marked as not faithful for it.
    switch (scope) {
    case 0:
        GmLegacyConversion::AddSelectText(list);
        GmLegacyConversion::AddSelectLineArt(list);
        GmLegacyConversion::AddOr(list);
        return 1;
    case 1:
        GmLegacyConversion::AddSelectImages(list);
        return 2;
    default:
        GmLegacyConversion::AddSelectAll(list);
        return 0;
    }
}

} // namespace

void ConvertLegacyInvisibleLineArtRemoval(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.On(23011))
        return;
    GmLegacyConversion::AddSelectLineArt(fixes);
    if (c.FixesAllowed() && c.On(23204))
        c.AddFix(fixes, new GOVRemoveInvisible);
}

// Two rules that work independently: 23000 with the width in 23001, and 23002 with the width in
// 23003 for lines on several plates. Each has its own fix switch, and a fix also needs the switch
// of its check. With both rules on, each list holds the thin-line visitors ahead of the coloured
// ones.
void ConvertLegacyLineWidth(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes) {
    const bool thin = c.On(23000);
    const double width = c.Real(23001);
    // Lines on at least that many plates, fill and stroke counted.
    const bool coloured = c.On(23002);
    const double colouredWidth = c.Real(23003);
    // Makes a new select on each call, because the fix list and the check list each need an object
    // of their own.
    const auto plates = [&c]() {
        return new GOVSelectNumOfColorPlates(5, c.Int(23004), true, true);
    };
    // The one width serves both as the limit of the select and as the width the change sets: with
    // 23001 at 0.25, lines are picked against 0.25 and then given 0.25.
    if (c.FixesAllowed() && thin && c.On(23200)) {
        GmLegacyConversion::Add(fixes, new GOVSelectLineWidth(1, width));
        c.AddFix(fixes, new GOVChangeLineWidth(width));
    }
    // The And has to follow the two selects it joins. It limits the change to lines that meet both
    // the plate count and the width limit; with the plate select alone, wider coloured lines would
    // be set to this width as well.
    if (c.FixesAllowed() && coloured && c.On(23201)) {
        GmLegacyConversion::Add(fixes, plates());
        GmLegacyConversion::Add(fixes, new GOVSelectLineWidth(1, colouredWidth));
        GmLegacyConversion::AddAnd(fixes);
        c.AddFix(fixes, new GOVChangeLineWidth(colouredWidth));
    }
    if (thin) {
        GmLegacyConversion::Add(checks, new GOVSelectLineWidth(1, width));
        c.AddCheck(checks, new GOVCheckLineWidth(width, 1), 23000);
    }
    // Only the plate count is selected here, since the check compares the width itself. The fix
    // above needs the width in its selection because the change does not get a separate limit.
    if (coloured) {
        GmLegacyConversion::Add(checks, plates());
        c.AddCheck(checks, new GOVCheckLineWidth(colouredWidth, 1), 23002);
    }
}

void ConvertLegacyPathLength(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(23005))
        return;
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(checks, new GOVCheckPathLength(c.Int(23006)), 23005);
}

void ConvertLegacyFlatness(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes) {
    // One row for each flatness rule: the switch of the check, which is also the id handed to
    // AddCheck, the setting with the limit, the switch of the fix, and the operators for the
    // select and for the check. Both loops walk the rows in this order, so the rule of 23007 comes
    // ahead of 23009 in either list.
    const struct {
        int32_t check;
        int32_t value;
        int32_t fix;
        int32_t selectOperator;
        int32_t checkOperator;
    } limits[] = {{23007, 23008, 23202, 2, 2}, {23009, 23010, 23203, 1, 1}};
    for (const auto& limit : limits) {
        if (!c.On(limit.check))
            continue;
        const double flatness = c.Real(limit.value);
        GmLegacyConversion::Add(fixes, new GOVSelectFlatness(flatness, limit.selectOperator));
        if (c.FixesAllowed() && c.On(limit.fix))
            c.AddFix(fixes, new GOVChangeFlatness(flatness));
    }
    // Each rule that is on adds a select and its check as a pair, so two active rules give select,
    // check, select, check. With 23007 on and 23008 at 3, the pair gets the limit 3 and operator
    // 2, and the check goes in under 23007.
    for (const auto& limit : limits) {
        if (!c.On(limit.check))
            continue;
        const double flatness = c.Real(limit.value);
        GmLegacyConversion::Add(checks, new GOVSelectFlatness(flatness, limit.selectOperator));
        c.AddCheck(checks, new GOVCheckFlatness(flatness, limit.checkOperator), limit.check);
    }
}

// The scope is read once and used for both lists, so the fix and the check cover the same objects.
// LegacyObjectScope runs once for each list because it also adds the selects to the list it is
// given. With 16003 at 1, both lists get the image select, and both visitors get kind 2.
void ConvertLegacyHalftones(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes) {
    if (!c.On(16002))
        return;
    const int32_t scope = c.Int(16003);
    if (c.FixesAllowed() && c.On(16202)) {
        const int32_t kind = LegacyObjectScope(scope, fixes);
        c.AddFix(fixes, new GOVChangeRemoveHT(kind));
    }
    const int32_t kind = LegacyObjectScope(scope, checks);
    c.AddCheck(checks, new GOVCheckHalftone(kind), 16002);
}

void ConvertLegacyHalftonePhase(GmLegacyConversion& c, GOVisitorList& checks,
                                GOVisitorList& fixes) {
    if (!c.On(16015))
        return;
    if (c.FixesAllowed() && c.On(16210)) {
        GmLegacyConversion::AddSelectAll(fixes);
        c.AddFix(fixes, new GOVChangeRemoveHTP);
    }
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(checks, new GOVCheckHalftonePhase, 16015);
}

// The removals are gathered in a list of their own first. That way one select for all objects
// serves them together, and it is added only when there is something to put behind it.
void ConvertLegacyObjectRemovals(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.On(1026) || !c.FixesAllowed())
        return;
    // A removal needs the switch of the check as well as that of the fix, even though the checks
    // themselves are added by ConvertLegacyObjectChecks.
    auto both = [&c](int32_t check, int32_t fix) { return c.On(check) && c.On(fix); };
    GOVisitorList made(true);
    if (both(29000, 29200))
        c.AddFix(made, new GOVRemoveFormFields);
    // Three removals share one visitor, which takes them as bits. With the pairs of 29001 and
    // 29003 on, the mask is 2 | 4 = 6; with 29002 as well it is 0x26. A mask of 0 adds no visitor.
    uint32_t mask = 0;
    if (both(29001, 29201))
        mask |= 2;
    if (both(29002, 29202))
        mask |= 0x20;
    if (both(29003, 29203))
        mask |= 4;
    if (mask != 0)
        c.AddFix(made, new GOVChangeRemoveMetaInfo(mask));
    if (both(29004, 29204))
        c.AddFix(made, new GOVChangeRemoveUnusedDests);
    if (both(29005, 29205))
        c.AddFix(made, new GOVRemoveMarkedContent);
    if (both(31012, 31207))
        c.AddFix(made, new GOVChangeRemoveJavascript);
    if (both(31017, 31210))
        c.AddFix(made, new GOVChangeRemoveActions);
    // Leaving here keeps the select out of the fix list when no removal applies.
    if (made.GetCount() == 0)
        return;
    GmLegacyConversion::AddSelectAll(fixes);
    // Release hands over the gathered visitors themselves, so no clones are made, unlike in
    // ConvertLegacyObjectChecks.
    fixes.AddAll(made.Release());
}

void ConvertLegacyObjectChecks(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(1026))
        return;
    GOVisitorList made(true);
    // The first four metadata kinds follow the setting ids, so kind 2 is checked under 29002. The
    // fifth kind breaks the pattern: 29004 belongs to the unused destinations, and kind 4 is
    // therefore added separately under 29005.
    for (int32_t kind = 0; kind < 4; ++kind)
        if (c.On(29000 + kind))
            c.AddCheck(made, new GOVCheckMetaData(kind), 29000 + kind);
    if (c.On(29004))
        c.AddCheck(made, new GOVCheckUnusedDests, 29004);
    if (c.On(29005))
        c.AddCheck(made, new GOVCheckMetaData(4), 29005);
    if (c.On(31012))
        c.AddCheck(made, new GOVCheckJavascript, 31012);
    if (c.On(31017))
        c.AddCheck(made, new GOVCheckActions(GTable<int32_t>()), 31017);
    // As with the removals, the select goes in only if at least one check was gathered, and it
    // then serves them all.
    if (made.GetCount() == 0)
        return;
    GmLegacyConversion::AddSelectAll(checks);
    checks.AddClones(made);
}

void ConvertLegacyNChannelFix(GmLegacyConversion& c, GOVisitorList& fixes) {
    // The switch 34002 only gates the fix here; this method adds nothing to a check list. All
    // conditions are tested before the select is added, so the list does not get a select without
    // its fix.
    if (!c.FixesAllowed() || !c.On(34002) || !c.On(34200))
        return;
    GmLegacyConversion::AddSelectAll(fixes);
    // Both kinds of NChannel spaces.
    c.AddFix(fixes, new GOVChangeRemoveNChannel(6));
}

void ConvertLegacyTransferFunctions(GmLegacyConversion& c, GOVisitorList& checks,
                                    GOVisitorList& fixes) {
    if (!c.On(16000))
        return;
    const int32_t scope = c.Int(16001);
    // With both fixes on, the apply stands ahead of the removal in the list. The order matters,
    // because a transfer function that has already been removed can no longer be applied.
    if (c.FixesAllowed() && c.On(16201)) {
        const int32_t kind = LegacyObjectScope(scope, fixes);
        // The object-type bits of the scope: text and line art, images, or both.
        static const int32_t kPurposes[] = {0xC400, 0x4400, 0x8000};
        // The table is indexed by the returned kind and not by the scope setting. Scope 0 gives
        // kind 1 and 0x4400, scope 1 gives kind 2 and 0x8000, and other scopes give kind 0 and
        // 0xC400, which is the two masks combined.
        c.AddFix(fixes, new GOVChangeApplyTR(kPurposes[kind], 0));
    }
    if (c.FixesAllowed() && c.On(16200)) {
        // The scope is added again so that the removal has a select of its own, whether or not the
        // apply fix was added before it.
        const int32_t kind = LegacyObjectScope(scope, fixes);
        c.AddFix(fixes, new GOVChangeRemoveTR(kind));
    }
    const int32_t kind = LegacyObjectScope(scope, checks);
    c.AddCheck(checks, new GOVCheckTransfer(kind), 16000);
}

void ConvertLegacyUnderColorRemoval(GmLegacyConversion& c, GOVisitorList& checks,
                                    GOVisitorList& fixes) {
    if (!c.On(16004))
        return;
    // The select is built once in a list of its own and then cloned into the fixes and the checks.
    // The kind comes from the same call, so it matches the objects selected in both.
    GOVisitorList scope(true);
    const int32_t kind = LegacyObjectScope(c.Int(16005), scope);
    if (c.FixesAllowed() && c.On(16203)) {
        fixes.AddClones(scope);
        c.AddFix(fixes, new GOVChangeRemoveUCR(kind));
    }
    checks.AddClones(scope);
    c.AddCheck(checks, new GOVCheckUnderColorRemoval(kind), 16004);
}

void ConvertLegacyBlackGeneration(GmLegacyConversion& c, GOVisitorList& checks,
                                  GOVisitorList& fixes) {
    if (!c.On(16006))
        return;
    // Built the same way as for under-colour removal, with the scope from 16007: one select list,
    // cloned for each target list that needs it.
    GOVisitorList scope(true);
    const int32_t kind = LegacyObjectScope(c.Int(16007), scope);
    if (c.FixesAllowed() && c.On(16204)) {
        fixes.AddClones(scope);
        c.AddFix(fixes, new GOVChangeRemoveBG(kind));
    }
    checks.AddClones(scope);
    c.AddCheck(checks, new GOVCheckBlackGeneration(kind), 16006);
}

namespace {

// Turns an intent setting into the name PDF uses for it. Code 1 has no case of its own: it gives
// RelativeColorimetric through the default, as does an unknown code such as 7.
GBuffer LegacyIntentName(int32_t code) {
    switch (code) {
    case 0:
        return GBuffer("AbsoluteColorimetric");
    case 2:
        return GBuffer("Perceptual");
    case 3:
        return GBuffer("Saturation");
    default:
        return GBuffer("RelativeColorimetric");
    }
}

// Purposes and operators of the rendering-intent visitors.
constexpr int32_t kLegacyIntentTextAndLineArt = 0x4800;
constexpr int32_t kLegacyIntentImages = 0x8000;
// Contains the bits of the two purposes above, 0x4800 and 0x8000, along with further ones.
constexpr int32_t kLegacyIntentAll = 0x4FFC00;
constexpr int32_t kLegacyIntentEquals = 6969;
constexpr int32_t kLegacyIntentDiffers = 6970;
constexpr int32_t kLegacyIntentNone = 6972;

} // namespace

// 16008 covers text and line art, 16011 images, and 16014 all objects. Among the fixes, the one
// for 16014 excludes the other two. The checks have no such precedence, so all three can be added
// side by side.
void ConvertLegacyRenderingIntent(GmLegacyConversion& c, GOVisitorList& checks,
                                  GOVisitorList& fixes) {
    if (!c.On(16008) && !c.On(16011) && !c.On(16014))
        return;
    const GBuffer x = LegacyIntentName(c.Int(16010));
    const GBuffer y = LegacyIntentName(c.Int(16013));
    if (c.FixesAllowed()) {
        // This fix selects every object, so it would work on the same objects as the two narrower
        // fixes. They are skipped when it applies, and used when 16014 or its fix switch 16209 is
        // off.
        if (c.On(16014) && c.On(16209)) {
            GmLegacyConversion::AddSelectAll(fixes);
            c.AddFix(fixes, new GOVChangeRenderingIntent(GBuffer()));
        } else {
            if (c.On(16008) && c.On(16205)) {
                GBuffer intent = x;
                // 16009 decides what x means. When it is on, x is the wanted intent, and all text
                // and line art is changed to it. When it is off, x is the unwanted intent, so only
                // objects that have it are selected, and they get the intent of 16206. With 16010
                // at 2 and 16206 at 3, the first case sets Perceptual, and the second turns
                // Perceptual into Saturation.
                if (c.On(16009)) {
                    GmLegacyConversion::AddSelectLineArt(fixes);
                    GmLegacyConversion::AddSelectText(fixes);
                    GmLegacyConversion::AddOr(fixes);
                } else {
                    GmLegacyConversion::Add(
                        fixes, new GOVSelectByRenderingIntent(x, kLegacyIntentTextAndLineArt,
                                                              kLegacyIntentEquals));
                    intent = LegacyIntentName(c.Int(16206));
                }
                // The context is set just before the change and reset just after it, so it does
                // not carry over to fixes placed later in the list. The image fix below does the
                // same with its own number.
                GmLegacyConversion::Add(fixes, new GOVSetReportContext(4309772));
                c.AddFix(fixes, new GOVChangeRenderingIntent(intent));
                GmLegacyConversion::Add(fixes, new GOVResetReportContext);
            }
            if (c.On(16011) && c.On(16207)) {
                GBuffer intent = y;
                // The same choice as for text and line art, made with 16012: y is either the
                // intent all images get or the one that is replaced by the intent of 16208.
                if (c.On(16012)) {
                    GmLegacyConversion::AddSelectImages(fixes);
                } else {
                    GmLegacyConversion::Add(fixes,
                                            new GOVSelectByRenderingIntent(y, kLegacyIntentImages,
                                                                           kLegacyIntentEquals));
                    intent = LegacyIntentName(c.Int(16208));
                }
                GmLegacyConversion::Add(fixes, new GOVSetReportContext(4309773));
                c.AddFix(fixes, new GOVChangeRenderingIntent(intent));
                GmLegacyConversion::Add(fixes, new GOVResetReportContext);
            }
        }
    }
    GOVisitorList made(true);
    // The operator follows the same reading of 16009 as the fix: Equals when x is the wanted
    // intent, Differs when it is the unwanted one. If the two disagreed, the fix could produce
    // objects that the check reports. The image check does this with 16012.
    if (c.On(16008))
        c.AddCheck(
            made,
            new GOVCheckRenderingIntent(kLegacyIntentTextAndLineArt, x,
                                        c.On(16009) ? kLegacyIntentEquals : kLegacyIntentDiffers),
            16008);
    if (c.On(16011))
        c.AddCheck(
            made,
            new GOVCheckRenderingIntent(kLegacyIntentImages, y,
                                        c.On(16012) ? kLegacyIntentEquals : kLegacyIntentDiffers),
            16011);
    if (c.On(16014))
        c.AddCheck(made,
                   new GOVCheckRenderingIntent(kLegacyIntentAll, GBuffer("RelativeColorimetric"),
                                               kLegacyIntentNone),
                   16014);
    if (made.GetCount() == 0)
        return;
    GmLegacyConversion::AddSelectAll(checks);
    checks.AddClones(made);
}

void ConvertLegacyInvisibleTextRemoval(GmLegacyConversion& c, GOVisitorList& fixes) {
    // The three switches are tested before the text select is added, so the select and its fix go
    // into the list together or not at all.
    if (!c.On(22009) || !c.FixesAllowed() || !c.On(22202))
        return;
    GmLegacyConversion::AddSelectText(fixes);
    c.AddFix(fixes, new GOVRemoveInvisible);
}
