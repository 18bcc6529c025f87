// The annotation categories of the legacy conversion: annotations of given types (inside or
// outside a page box), their print flag and external hyperlinks, checked or removed, moved or
// changed.

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/editing/GOVMoveObjectsInOutBox.h"
#include "visitors/library/GOVRemoveAnnot.h"
#include "visitors/structure/GOVChangeAnnotPrintSetting.h"
#include "visitors/structure/GOVCheckAnnotPrintSetting.h"
#include "visitors/structure/GOVCheckAnnotationType.h"
#include "visitors/structure/GOVCheckExternalLink.h"
#include "visitors/structure/GOVSelectAnnotation.h"
#include "visitors/structure/GOVSelectAnnotationByPrint.h"
#include "visitors/structure/GOVSelectExtLinkAnnot.h"

#include <cstddef>

namespace {

// "Removed external hyperlink".
constexpr int32_t kLegacyExternalLinkContext = 4308230;

struct LegacyAnnotationSwitch {
    int32_t setting;
    int32_t types;
};

// The types of the first annotation check: text notes, markup, hyperlinks.
constexpr LegacyAnnotationSwitch kLegacyFirstTypes[] = {
    {28001, 0x1},
    {28002, 0x395FF0},
    {28003, 0x2},
};
// The types of the second: movie, sound and 3D, trap networks, printer's marks, file
// attachments, watermarks, screens, any other type.
constexpr LegacyAnnotationSwitch kLegacySecondTypes[] = {
    {28008, 0x100000C},
    {28009, 0x8000},
    {28010, 0x20000},
    {28011, 0x2000},
    {34010, 0x800000},
    {34011, 0x400000},
    {28012, GOVSelectAnnotation::kOtherKinds},
};

template <size_t N>
int32_t LegacyAnnotationTypes(const GmLegacyConversion& c,
                              const LegacyAnnotationSwitch (&switches)[N]) {
    int32_t types = 0;
    for (const LegacyAnnotationSwitch& entry : switches)
        if (c.On(entry.setting))
            types |= entry.types;
    return types;
}

// Annotations inside (28005 reads 0) or outside the box of 28006, wholly or partly.
GOVisitorBase* LegacyAnnotationRegion(GmLegacyConversion& c) {
    return new GOVSelectInRegion(c.PageBox(28006), c.Int(28005) == 0, true, true, false);
}

// Annotations set to print (28014 reads 0) or set not to print.
bool LegacyPrintSet(const GmLegacyConversion& c) {
    return c.Int(28014) == 0;
}

} // namespace

void ConvertLegacyAnnotationFixes(GmLegacyConversion& c, GOVisitorList& fixes) {
    if (!c.FixesAllowed())
        return;
    // The types of the first check still to remove; those outside the restricting region were
    // handled there, those of an unrestricted check join the second check's removal.
    int32_t types = 0;
    if (c.On(28000) && (c.On(28200) || (c.On(28004) && c.On(28201)))) {
        types = LegacyAnnotationTypes(c, kLegacyFirstTypes);
        if (types != 0 && c.On(28004)) {
            fixes.Add(LegacyAnnotationRegion(c));
            fixes.Add(new GOVSelectAnnotation(types));
            GmLegacyConversion::AddAnd(fixes);
            if (c.On(28200))
                c.AddFix(fixes, new GOVRemoveAnnot);
            else
                c.AddFix(fixes, new GOVMoveObjectsInOutBox(c.PageBox(28006), c.On(28005), true));
            types = 0;
        }
    }
    if (c.On(28007) && c.On(28202))
        types |= LegacyAnnotationTypes(c, kLegacySecondTypes);
    if (types != 0) {
        fixes.Add(new GOVSelectAnnotation(types));
        c.AddFix(fixes, new GOVRemoveAnnot);
    }
    if (c.On(28013)) {
        if (c.On(28203)) {
            fixes.Add(new GOVSelectAnnotationByPrint(LegacyPrintSet(c)));
            c.AddFix(fixes, new GOVRemoveAnnot);
        } else if (c.On(28204)) {
            fixes.Add(new GOVSelectAnnotationByPrint(LegacyPrintSet(c)));
            c.AddFix(fixes, new GOVChangeAnnotPrintSetting(!LegacyPrintSet(c)));
        }
    }
    if (c.On(28015) && c.On(28205)) {
        fixes.Add(new GOVSelectExtLinkAnnot(GOVSelectExtLinkAnnot::kAllLinkKinds));
        fixes.Add(new GOVSetReportContext(kLegacyExternalLinkContext));
        c.AddFix(fixes, new GOVRemoveAnnot);
        fixes.Add(new GOVResetReportContext);
    }
}

void ConvertLegacyAnnotationChecks(GmLegacyConversion& c, GOVisitorList& checks) {
    int32_t types = 0;
    if (c.On(28000))
        types = LegacyAnnotationTypes(c, kLegacyFirstTypes);
    // An unrestricted first check that reports as the second does joins the second.
    if (types != 0 && (c.On(28004) || LegacyCheckSeverity(c.GetProfile(), 28007) !=
                                          LegacyCheckSeverity(c.GetProfile(), 28000))) {
        if (c.On(28004))
            checks.Add(LegacyAnnotationRegion(c));
        else
            GmLegacyConversion::AddSelectAll(checks);
        c.AddCheck(checks, new GOVCheckAnnotationType(types), 28000);
        types = 0;
    }
    if (c.On(28007))
        types |= LegacyAnnotationTypes(c, kLegacySecondTypes);
    if (types != 0) {
        GmLegacyConversion::AddSelectAll(checks);
        c.AddCheck(checks, new GOVCheckAnnotationType(types), 28007);
    }
    if (c.On(28013)) {
        checks.Add(new GOVSelectAnnotationByPrint(LegacyPrintSet(c)));
        c.AddCheck(checks, new GOVCheckAnnotPrintSetting(LegacyPrintSet(c)), 28013);
    }
    if (c.On(28015)) {
        GmLegacyConversion::AddSelectAll(checks);
        c.AddCheck(checks, new GOVCheckExternalLink(GOVSelectExtLinkAnnot::kAllLinkKinds), 28015);
    }
}
