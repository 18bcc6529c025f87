// Reads the input as one PDF object and, when it is a dictionary, as the stored record of every
// font property visitor (the subset, standard-14, emulation and parent-content selects, the
// artificial-style select and check, the x-height select and check, the licence and safe type
// zone selects and the glyph-set removal): the version check, the identity header and the
// visitor's own settings. Reading may end only with the errors of malformed header data. What a
// visitor read is written into a new document and must read back to the same id and settings;
// an artificial-style check carries a select of the style it read, and the safe type zone select
// expands into its eight entries.
#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "visitors/fontsimages/GOVChangeRemoveGlyphSet.h"
#include "visitors/fontsimages/GOVCheckFontArtificial.h"
#include "visitors/fontsimages/GOVCheckFontXHeight.h"
#include "visitors/fontsimages/GOVSelectFontArtificial.h"
#include "visitors/fontsimages/GOVSelectFontCanBeEmulated.h"
#include "visitors/fontsimages/GOVSelectFontLicense.h"
#include "visitors/fontsimages/GOVSelectFontStandard14.h"
#include "visitors/fontsimages/GOVSelectFontSubsetted.h"
#include "visitors/fontsimages/GOVSelectFontXHeight.h"
#include "visitors/fontsimages/GOVSelectNotInSafeTypeZone.h"
#include "visitors/fontsimages/GOVSelectParentContentObject.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr size_t kMaxFontPropertyRecordInput = 1 << 16;

// The settings of a visitor as one text, empty for visitors without settings.
std::string FontPropertySettings(const GOVisitorBase& v) {
    if (const auto* x = dynamic_cast<const GOVCheckFontArtificial*>(&v))
        return std::to_string(x->GetArtificialType());
    if (const auto* x = dynamic_cast<const GOVSelectFontArtificial*>(&v))
        return std::to_string(x->GetArtificialType());
    if (const auto* x = dynamic_cast<const GOVSelectFontXHeight*>(&v))
        return std::to_string(x->GetOperator()) + " " + std::to_string(x->GetXHeight()) + " " +
               std::to_string(x->GetSelectIfUnknown());
    if (const auto* x = dynamic_cast<const GOVCheckFontXHeight*>(&v))
        return std::to_string(x->GetOperator()) + " " + std::to_string(x->GetXHeight());
    if (const auto* x = dynamic_cast<const GOVSelectFontLicense*>(&v))
        return std::to_string(x->GetEmbed()) + std::to_string(x->GetSubset()) +
               std::to_string(x->GetOutline()) + std::to_string(x->GetPreviewAndPrint());
    if (const auto* x = dynamic_cast<const GOVSelectNotInSafeTypeZone*>(&v)) {
        const GOVSelectNotInSafeTypeZone::Zone& z = x->GetZone();
        return std::to_string(z.mPageBox) + " " + std::to_string(z.mLeft) + " " +
               std::to_string(z.mRight) + " " + std::to_string(z.mTop) + " " +
               std::to_string(z.mBottom) + " " + std::to_string(z.mMirror) +
               std::to_string(x->GetRestrictToText());
    }
    return std::string();
}

bool SameFontPropertySettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    return FontPropertySettings(a) == FontPropertySettings(b);
}

void JudgeFontPropertyRead(const GOVisitorBase& read) {
    GString description;
    read.GetDescription(description);
    GString why;
    read.Validate(why);
    if (const auto* check = dynamic_cast<const GOVCheckFontArtificial*>(&read)) {
        const auto* select =
            dynamic_cast<const GOVSelectFontArtificial*>(check->GetSelectVisitor());
        Check(select != nullptr && select->GetArtificialType() == check->GetArtificialType());
    }
    if (const auto* zone = dynamic_cast<const GOVSelectNotInSafeTypeZone*>(&read)) {
        GTable<GOVisitorBase*> list;
        zone->ExpandInto(list);
        Check(list.GetCount() == 8);
        for (int32_t i = 0; i < list.GetCount(); ++i)
            delete list[i];
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kMaxFontPropertyRecordInput, object))
        return 0;
    GOVSelectFontSubsetted subsetted;
    GOVSelectFontStandard14 standard14;
    GOVSelectFontCanBeEmulated emulated;
    GOVSelectParentContentObject parent;
    GOVSelectFontArtificial bold(1);
    GOVSelectFontArtificial italic(2);
    GOVCheckFontArtificial checkBold(1);
    GOVCheckFontArtificial checkOutline(3);
    GOVSelectFontXHeight xHeight(6, 4.0, true);
    GOVCheckFontXHeight checkXHeight(1, 4.0);
    GOVSelectFontLicense licence(true, false, true, false);
    GOVSelectNotInSafeTypeZone zone(2, 10, 20, 5, 5, true, true);
    GOVChangeRemoveGlyphSet glyphSets;
    GOVisitorBase* const prototypes[] = {
        &subsetted,    &standard14, &emulated,     &parent,  &bold, &italic,   &checkBold,
        &checkOutline, &xHeight,    &checkXHeight, &licence, &zone, &glyphSets};
    for (GOVisitorBase* prototype : prototypes)
        ReadAndRoundTripVisitor(*prototype, GADict(object), SameFontPropertySettings,
                                JudgeFontPropertyRead);
    return 0;
}
