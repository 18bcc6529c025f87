// Reads the input as one PDF object and, when it is a dictionary, as the stored record of the
// page-box defaults, rounding rules, page-box selections and selection relations: the version
// check, the identity header and the visitor's own settings. Reading may end only with the
// errors of malformed header data. What a visitor read is written into a new document and must
// read back to the same settings. A page then takes the page-box defaults read (fallbacks that
// go round included) and answers every box; the rounding rules read are set and compared under.
// The aspect ratio, angle and line-weight fixes read back their one value or none. The page-box
// fixes, the page scaling and the page split read run over pages of boxes without
// width, far out or unbounded: no box they write may hold a coordinate that is no finite number.
#include "core/geometry/GRectBase.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GString.h"
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "visitors/document/GOVAddPageBoxMarks.h"
#include "visitors/document/GOVChangeFlipSelection.h"
#include "visitors/document/GOVChangeMove.h"
#include "visitors/document/GOVChangeMovePageBox.h"
#include "visitors/document/GOVChangeNormalizeBox.h"
#include "visitors/document/GOVChangePageBoxDefaults.h"
#include "visitors/document/GOVChangePageRotation.h"
#include "visitors/document/GOVChangeRemovePageBox.h"
#include "visitors/document/GOVChangeRotateSelection.h"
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
#include "visitors/geometry/GOVChangeAngle.h"
#include "visitors/geometry/GOVChangeAlignObjects.h"
#include "visitors/geometry/GOVChangeAspectRatio.h"
#include "visitors/geometry/GOVChangePathDrawingSpace.h"
#include "visitors/geometry/GOVChangeScaleEntirePage.h"
#include "visitors/geometry/GOVChangeSplitPagesInHalf.h"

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
    if (const auto* x = dynamic_cast<const GOVChangeMovePageBox*>(&a)) {
        const auto& y = static_cast<const GOVChangeMovePageBox&>(b);
        return x->GetMoveType() == y.GetMoveType() && x->GetSourceBox() == y.GetSourceBox() &&
               x->GetTargetBox() == y.GetTargetBox() && x->GetAnchorPoint() == y.GetAnchorPoint() &&
               x->GetUseRotation() == y.GetUseRotation() &&
               GeometrySameNumber(x->GetNewOriginX(), y.GetNewOriginX()) &&
               GeometrySameNumber(x->GetNewOriginY(), y.GetNewOriginY()) &&
               GeometrySameNumber(x->GetXTranslation(), y.GetXTranslation()) &&
               GeometrySameNumber(x->GetYTranslation(), y.GetYTranslation());
    }
    if (const auto* x = dynamic_cast<const GOVChangePageRotation*>(&a))
        return x->GetRotation() == static_cast<const GOVChangePageRotation&>(b).GetRotation();
    if (const auto* x = dynamic_cast<const GOVChangeScaleEntirePage*>(&a)) {
        const auto& y = static_cast<const GOVChangeScaleEntirePage&>(b);
        return x->GetVersion() == y.GetVersion() && x->GetWidthMode() == y.GetWidthMode() &&
               x->GetHeightMode() == y.GetHeightMode() &&
               x->GetScaleContent() == y.GetScaleContent() &&
               x->GetScaleBoxesNonProportionally() == y.GetScaleBoxesNonProportionally() &&
               x->GetScaleContentNonProportionally() == y.GetScaleContentNonProportionally() &&
               GeometrySameNumber(x->GetWidthPercent(), y.GetWidthPercent()) &&
               GeometrySameNumber(x->GetHeightPercent(), y.GetHeightPercent());
    }
    if (const auto* x = dynamic_cast<const GOVChangeAspectRatio*>(&a))
        return GeometrySameNumber(x->GetRatio(),
                                  static_cast<const GOVChangeAspectRatio&>(b).GetRatio());
    if (const auto* x = dynamic_cast<const GOVChangeAngle*>(&a))
        return GeometrySameNumber(x->GetAngle(), static_cast<const GOVChangeAngle&>(b).GetAngle());
    if (const auto* x = dynamic_cast<const GOVChangeSplitPagesInHalf*>(&a)) {
        const auto& y = static_cast<const GOVChangeSplitPagesInHalf&>(b);
        return x->GetSplitDirection() == y.GetSplitDirection() &&
               x->GetPageBoxType() == y.GetPageBoxType();
    }
    if (const auto* x = dynamic_cast<const GOVChangeAlignObjects*>(&a)) {
        const auto& y = static_cast<const GOVChangeAlignObjects&>(b);
        return x->GetAlignOption() == y.GetAlignOption() && x->GetAlignTo() == y.GetAlignTo();
    }
    if (const auto* x = dynamic_cast<const GOVAddPageBoxMarks*>(&a)) {
        const auto& y = static_cast<const GOVAddPageBoxMarks&>(b);
        return x->GetAddTrimMarks() == y.GetAddTrimMarks() &&
               x->GetAddBleedMarks() == y.GetAddBleedMarks() &&
               x->GetMarkStyle() == y.GetMarkStyle();
    }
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

bool GeometryFiniteBox(const GRectBase<double>& r) {
    return std::isfinite(r.mX0) && std::isfinite(r.mY0) && std::isfinite(r.mX1) &&
           std::isfinite(r.mY1);
}

// Pages with media boxes of no width, far out and unbounded, with trim and bleed boxes, the fix
// run over each of them: on a page whose media box is finite every other box stays finite.
void GeometryRunFix(const GOVisitorBase& read) {
    const GRectBase<double> media[] = {
        GRectBase<double>(0, 0, 0, 100), GRectBase<double>(1e308, -1e308, 1.5e308, 1e308),
        GRectBase<double>(-HUGE_VAL, 0, HUGE_VAL, 100), GRectBase<double>(0, 0, 612, 792)};
    GODocument document(true);
    for (int32_t i = 0; i < 4; ++i)
        document.InsertNewPage(i, media[i]);
    const GOContextStack::Token scope = GOContextStack::SetCurrentDocument(&document);
    std::unique_ptr<GOVisitorBase> fix(read.Clone());
    auto* change = dynamic_cast<GOVDefaultChange*>(fix.get());
    auto* split = dynamic_cast<GOVChangeSplitPagesInHalf*>(fix.get());
    auto* marks = dynamic_cast<GOVAddPageBoxMarks*>(fix.get());
    fix->PrepareRun();
    const int32_t count = document.GetPageCount();
    for (int32_t i = 0; i < count && i < 4; ++i) {
        GSharedObject<GOPage> page = document.GetPage(split ? i * 2 : i);
        if (page.IsNull())
            continue;
        page->SetBox(GOPage::kTrimBox, GRectBase<double>(5, 5, 1e308, 90), false);
        page->SetBox(GOPage::kBleedBox, GRectBase<double>(0, 0, 0, 0), false);
        const GOContextStack::Token pageScope = GOContextStack::PushPage(page.Get());
        try {
            if (change)
                change->ChangePage(page.Get());
            else if (split) {
                GOVAdd::AddedObjects added;
                split->AddOnLeavePage(page.Get(), added);
            } else if (marks) {
                // Marks are lines of finite points, two paths a set.
                GOVAdd::AddedObjects added;
                marks->AddOnVisitPage(page.Get(), added);
                Check(added.GetCount() <= 4);
                for (int32_t k = 0; k < added.GetCount(); ++k) {
                    GRectBase<double> bounds;
                    static_cast<GOElement*>(added[k])->GetBBox(bounds, 0);
                    Check(GeometryFiniteBox(bounds));
                }
            }
        } catch (const GMemoryException&) {
            GOContextStack::Pop(pageScope);
            GOContextStack::Pop(scope);
            throw;
        } catch (const GException&) {
        }
        GOContextStack::Pop(pageScope);
    }
    for (int32_t i = 0; i < document.GetPageCount(); ++i) {
        GSharedObject<GOPage> page = document.GetPage(i);
        for (int32_t kind = GOPage::kCropBox; kind <= GOPage::kBleedBox; ++kind)
            // An unbounded media box may hand its unbounded edges on.
            if (page->HasBox(kind) && GeometryFiniteBox(page->GetBox(GOPage::kMediaBox, false, 0)))
                Check(GeometryFiniteBox(page->GetBox(kind, false, 0)));
    }
    fix->FinishRun();
    GOContextStack::Pop(scope);
}

void GeometryJudge(const GOVisitorBase& read) {
    GString text;
    read.GetDescription(text);
    if (dynamic_cast<const GOVChangeMovePageBox*>(&read) ||
        dynamic_cast<const GOVChangeScaleEntirePage*>(&read) ||
        dynamic_cast<const GOVChangeNormalizeBox*>(&read) ||
        dynamic_cast<const GOVChangeSplitPagesInHalf*>(&read) ||
        dynamic_cast<const GOVAddPageBoxMarks*>(&read))
        GeometryRunFix(read);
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
    GOVChangeMovePageBox moveBox;
    GOVChangeRemovePageBox removeBox(GOPage::kTrimBox);
    GOVChangeNormalizeBox normalize;
    GOVChangePageRotation setRotation(90);
    GOVChangeScaleEntirePage scale;
    GOVChangeSplitPagesInHalf split;
    GOVChangeMove move(0, 0, 2, true);
    GOVChangeRotateSelection turn(90, 0, 2, true);
    GOVChangeFlipSelection flip(1, true);
    GOVChangeAspectRatio ratio(1.0);
    GOVChangeAngle angle(0);
    GOVChangePathDrawingSpace lineWeight;
    GOVChangeAlignObjects align(GOVChangeAlignObjects::kAlignLeftEdges, 0);
    GOVAddPageBoxMarks marks(true, true, GOVAddPageBoxMarks::kQuarkXPress);
    GOVisitorBase* const prototypes[] = {
        &defaults,    &rules,   &layout, &orientation, &format,  &diff,      &origin,
        &rotation,    &objects, &pages,  &clipped,     &moveBox, &removeBox, &normalize,
        &setRotation, &scale,   &split,  &move,        &turn,    &flip,
        &ratio,       &angle,   &lineWeight,
        &align,       &marks};
    for (GOVisitorBase* prototype : prototypes)
        ReadAndRoundTripVisitor(*prototype, GADict(object), GeometrySameSettings, GeometryJudge);
    return 0;
}
