// Reads the input as one PDF object and, when it is a dictionary, as the stored record of the
// page-box defaults, rounding rules, page-box selections and selection relations: the version
// check, the identity header and the visitor's own settings. Reading may end only with the
// errors of malformed header data. What a visitor read is written into a new document and must
// read back to the same settings. A page then takes the page-box defaults read (fallbacks that
// go round included) and answers every box; the rounding rules read are set and compared under.
#include "core/geometry/GRectBase.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GString.h"
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "visitors/document/GOVChangePageBoxDefaults.h"
#include "visitors/document/GOVChangeRoundingRules.h"
#include "visitors/document/GOVSelectByPageBoxLayout.h"
#include "visitors/document/GOVSelectByPageFormat.h"
#include "visitors/document/GOVSelectByPageOrientation.h"
#include "visitors/document/GOVSelectClippedObjects.h"
#include "visitors/document/GOVSelectDiffPageBoxes.h"
#include "visitors/document/GOVSelectMediaBoxOrigin.h"
#include "visitors/document/GOVSelectObjIfPageSel.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/document/GOVSelectPageRotation.h"
#include "visitors/framework/GOVComparator.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kMaxInput = 1 << 16;

bool GeometrySameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool GeometrySameSettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    if (const auto* x = dynamic_cast<const GOVChangePageBoxDefaults*>(&a)) {
        const auto& y = static_cast<const GOVChangePageBoxDefaults&>(b);
        for (int32_t kind = 0; kind <= 6; ++kind)
            if (x->GetDefaults().GetDefault(kind) != y.GetDefaults().GetDefault(kind))
                return false;
        return true;
    }
    if (const auto* x = dynamic_cast<const GOVChangeRoundingRules*>(&a)) {
        const auto& y = static_cast<const GOVChangeRoundingRules&>(b);
        for (int32_t unit = 0; unit < 3; ++unit)
            if (x->GetMode(unit) != y.GetMode(unit) ||
                !GeometrySameNumber(x->GetParameter(unit), y.GetParameter(unit)))
                return false;
        return true;
    }
    if (const auto* x = dynamic_cast<const GOVSelectByPageBoxLayout*>(&a)) {
        const auto& y = static_cast<const GOVSelectByPageBoxLayout&>(b);
        // Every PDF/X version of 0 or below stands for none and is stored as such.
        const bool samePDFX = x->GetPDFXVersion() == y.GetPDFXVersion() ||
                              (x->GetPDFXVersion() <= 0 && y.GetPDFXVersion() <= 0);
        return x->GetPurpose() == y.GetPurpose() &&
               GeometrySameNumber(x->GetMinMediaOffset(), y.GetMinMediaOffset()) &&
               GeometrySameNumber(x->GetMinBleedOffset(), y.GetMinBleedOffset()) &&
               x->GetCropChoice() == y.GetCropChoice() && samePDFX;
    }
    if (const auto* x = dynamic_cast<const GOVSelectByPageOrientation*>(&a)) {
        const auto& y = static_cast<const GOVSelectByPageOrientation&>(b);
        return x->GetAction() == y.GetAction() && x->GetReferenceBox() == y.GetReferenceBox();
    }
    if (const auto* x = dynamic_cast<const GOVSelectByPageFormat*>(&a)) {
        const auto& y = static_cast<const GOVSelectByPageFormat&>(b);
        return GeometrySameNumber(x->GetColumnWidth(), y.GetColumnWidth()) &&
               GeometrySameNumber(x->GetColumnSpacing(), y.GetColumnSpacing()) &&
               GeometrySameNumber(x->GetRowHeight(), y.GetRowHeight()) &&
               GeometrySameNumber(x->GetRowSpacing(), y.GetRowSpacing()) &&
               x->GetCheckWidth() == y.GetCheckWidth() &&
               x->GetCheckHeight() == y.GetCheckHeight() && x->GetPageBox() == y.GetPageBox();
    }
    if (const auto* x = dynamic_cast<const GOVSelectDiffPageBoxes*>(&a)) {
        const auto& y = static_cast<const GOVSelectDiffPageBoxes&>(b);
        return x->GetFirstBox() == y.GetFirstBox() && x->GetSecondBox() == y.GetSecondBox() &&
               GeometrySameNumber(x->GetDifference().mWidth, y.GetDifference().mWidth) &&
               GeometrySameNumber(x->GetDifference().mHeight, y.GetDifference().mHeight);
    }
    if (const auto* x = dynamic_cast<const GOVSelectPageRotation*>(&a))
        return x->GetRotation() == static_cast<const GOVSelectPageRotation&>(b).GetRotation();
    if (const auto* x = dynamic_cast<const GOVSelectPageIfObjSel*>(&a)) {
        const auto& y = static_cast<const GOVSelectPageIfObjSel&>(b);
        return x->GetPageObjectOnly() == y.GetPageObjectOnly() &&
               x->GetCompareOperator() == y.GetCompareOperator() && x->GetNumber() == y.GetNumber();
    }
    return true;
}

GOPage& GeometryRecordPage() {
    static GODocument document(true);
    static const bool made = [] {
        document.InsertNewPage(0, GRectBase<double>(0, 0, 612, 792));
        return true;
    }();
    (void)made;
    static GSharedObject<GOPage> page = document.GetPage(0);
    return *page;
}

void GeometryJudge(const GOVisitorBase& read) {
    GString text;
    read.GetDescription(text);
    if (const auto* defaults = dynamic_cast<const GOVChangePageBoxDefaults*>(&read)) {
        GOPage& page = GeometryRecordPage();
        page.SetBoxFallbacks(defaults->GetDefaults());
        for (int32_t kind = 0; kind <= 6; ++kind) {
            const GRectBase<double> box = page.GetBox(kind, kind % 2 == 0, 0);
            // Every chain ends at a box the page holds: here the media box.
            Check(box.mX1 == 612 && box.mY1 == 792);
        }
        page.ClearBoxFallbacks();
    }
    if (const auto* rules = dynamic_cast<const GOVChangeRoundingRules*>(&read)) {
        const_cast<GOVChangeRoundingRules*>(rules)->VisitPage(&GeometryRecordPage());
        for (int32_t unit = 0; unit < 3; ++unit) {
            GOVComparator comparator(GComparatorBase::kEqual, unit, GOVComparator::kTolerance,
                                     0.001);
            for (double x : {0.0, 10.004, -1e308, 1e308, 2.5})
                comparator.Compare(x, 10.001);
            GOVComparator::RoundValue(unit, 12.3456, GOVComparator::kRound, 2);
        }
        GOVComparator::ResetUnitRules();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    static const bool modelStarted = GOLibraryStartup();
    Check(modelStarted);
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kMaxInput, object))
        return 0;

    GOVChangePageBoxDefaults defaults;
    GOVChangeRoundingRules rules;
    GOVSelectByPageBoxLayout layout(777, 0, 0, 7778, 0);
    GOVSelectByPageOrientation orientation(2, 4);
    GOVSelectByPageFormat format(1, 0, 1, 0, true, true, 1);
    GOVSelectDiffPageBoxes diff(1, 1, GSizeBase<double>());
    GOVSelectMediaBoxOrigin origin;
    GOVSelectPageRotation rotation(0);
    GOVSelectObjIfPageSel objects;
    GOVSelectPageIfObjSel pages(false);
    GOVSelectClippedObjects clipped;
    GOVisitorBase* const prototypes[] = {&defaults, &rules, &layout, &orientation,
                                         &format,   &diff,  &origin, &rotation,
                                         &objects,  &pages, &clipped};
    for (GOVisitorBase* prototype : prototypes)
        ReadAndRoundTripVisitor(*prototype, GADict(object), GeometrySameSettings, GeometryJudge);
    return 0;
}
