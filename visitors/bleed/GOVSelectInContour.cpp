/*
 * Tests the elements of a page against a contour built from the selected paths. SelectPage calls
 * BuildContour before the elements come, and this sets the contour box, contour path and map
 * matrix that the later tests share. SelectElement then goes from cheap to costly: display boxes,
 * a map of the clipped box, a map of the real outline, whose findings Answer turns into yes or no.
 * SelectForm and SelectOnLeaveForm keep a stack of the surrounding forms, since their bounds and
 * clips limit what is inside them. SelectOnLeavePage drops the page's state, so that the visitor
 * can go on to another page.
 */
#include "visitors/bleed/GOVSelectInContour.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMMap.h"
#include "graphics/planarmap/GMRegionReading.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOSubPath.h"
#include "visitors/bleed/CloseGapsUndoRecord.h"
#include "visitors/bleed/GOVChangeCloseGapsInContour.h"
#include "visitors/bleed/GOVChangeUndoCloseGapsInContour.h"
#include "visitors/document/GOVGetSelectedObjects.h"
#include "visitors/document/GOVSelectSubPathsFromPath.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectObjects.h"
#include "visitors/library/GOVSelectOperatorRoll.h"
#include "visitors/library/GOVSelectType.h"

#include <cmath>
#include <utility>

namespace {
namespace incontour {

const int32_t kVersion = 2;
const int32_t kSubID = 3;
const uint32_t kFlags = 0x4000;
const int32_t kNameMessage = 406070;
const int32_t kInsideMessage = 406071;
const int32_t kOutsideMessage = 406072;
const int32_t kCoveringMessage = 406073;
const int32_t kPathKind = 21;
// Element boxes: 0 in the element's own space, 2 in display space.
const int32_t kOwnSpace = 0;
const int32_t kDisplaySpace = 2;
// Fill-rule codes of the map input: 11 fills every winding but 0, 10 the odd ones.
const int32_t kNonzero = 11;
const int32_t kEvenOdd = 10;
// The box of a contour that is one point at the origin.
const double kPointBox = 1.6e-8;

const GBuffer kHitTypeKey("HitType");
const GBuffer kIgnoreGapsKey("IgnoreGaps");
const GBuffer kMaxGapSizeKey("MaxGapSize");

bool IsAllZero(const GRectBase<double>& r) {
    return r.mX0 == 0 && r.mY0 == 0 && r.mX1 == 0 && r.mY1 == 0;
}

bool NearlyZero(double v) {
    return GComparisonTolerance::IsNearlyEqual(v, 0);
}

// Apart, also when a comparison meets NaN.
bool Touches(const GRectBase<double>& a, const GRectBase<double>& b) {
    // Shared edges count as touching: 0 to 5 and 5 to 9 meet, because 5 >= 5 holds.
    return a.mX1 >= b.mX0 && b.mX1 >= a.mX0 && a.mY1 >= b.mY0 && b.mY1 >= a.mY0;
}

void Extend(GRectBase<double>& box, double x, double y) {
    box.mX0 = std::min(box.mX0, x);
    box.mY0 = std::min(box.mY0, y);
    box.mX1 = std::max(box.mX1, x);
    box.mY1 = std::max(box.mY1, y);
}

// The box of the contour's steps, starting from an all-zero box that the first point or the
// first rectangle that is not all zero sets.
GRectBase<double> BoxOfSteps(const GOPathSegments& path) {
    GRectBase<double> box;
    GOPathSegmentReader reader(path);
    while (reader.Next()) {
        const uint8_t op = reader.GetOpcode();
        if (op == GOPathSegmentReader::kMoveTo || op == GOPathSegmentReader::kLineTo) {
            const GPointBase<double>& p = reader.GetPoint();
            // The all-zero box doubles as the mark for "nothing seen yet", so no accepted step may
            // leave it all zero.
            if (IsAllZero(box)) {
                // A first point at the origin would leave that mark in place, and the next point
                // would restart the box instead of extending it. With the tiny box, (0, 0)
                // followed by (5, 3) gives about 0 to 5 by 0 to 3; without it the result would be
                // the single point (5, 3).
                if (p.mX == 0 && p.mY == 0)
                    box = GRectBase<double>(-kPointBox, -kPointBox, kPointBox, kPointBox);
                else
                    box = GRectBase<double>(p.mX, p.mY, p.mX, p.mY);
            } else {
                Extend(box, p.mX, p.mY);
            }
        } else if (op == GOPathSegmentReader::kRect) {
            GRectBase<double> r = reader.GetRectBox();
            if (IsAllZero(r))
                continue;
            if (IsAllZero(box)) {
                box = r;
            } else {
                Extend(box, r.mX0, r.mY0);
                Extend(box, r.mX1, r.mY1);
            }
        }
    }
    return box;
}

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

// Takes an rvalue so that a temporary visitor can be written in the call. It ends with the calling
// statement, so results have to go to objects that live longer.
void Run(GOPage& page, GOVisitorBase&& visitor) {
    page.Process(visitor);
}

// One containment map: the object's parts and the contour, built, read and released.
class ContainmentMap {
public:
    // Both arguments are kept as references and must outlive this object. The contour must already
    // be in map units, since Read adds it without a transform.
    ContainmentMap(const GMatrix& toMap, const GOPathSegments& contour)
        : mToMap(toMap), mContour(contour) {}
    ~ContainmentMap() { GeoMapper::ReleaseMap(mMap); }
    // The elements are given the addresses of the two attribute members, and the destructor
    // releases mMap, so a copy could neither share nor release them correctly.
    ContainmentMap(const ContainmentMap&) = delete;
    ContainmentMap& operator=(const ContainmentMap&) = delete;

    // For an outline already in map units; Add is the variant that applies mToMap first.
    GeoMapper::Input::TElement* AddMapped(const GOPathSegments& outline, int32_t rule) {
        GeoMapper::Input::TPath* path = mStack.NewPath();
        path->FillRule = rule;
        AddOutlineToMapPathDirect(outline, *path);
        path->Finish();
        return mStack.RootGroup()->AddElement(path, &mOpaque);
    }

    GeoMapper::Input::TElement* Add(const GOPathSegments& outline, int32_t rule) {
        GeoMapper::Input::TPath* path = mStack.NewPath();
        path->FillRule = rule;
        AddOutlineToMapPath(outline, mToMap, *path);
        path->Finish();
        return mStack.RootGroup()->AddElement(path, &mOpaque);
    }

    // The mask belongs to the one element passed in, so a fill and a stroke each need their own
    // call.
    void AddClip(GeoMapper::Input::TElement* element, const GOPathSegments& outline, int32_t rule) {
        GeoMapper::Input::TPath* path = mStack.NewPath();
        path->FillRule = rule;
        AddOutlineToMapPath(outline, mToMap, *path);
        path->Finish();
        element->AddHardMask(path);
    }

    // Walks down the clip tree and gives the element one mask for every outline it meets. A node
    // with an outline is used as it stands, without a look at its children; a null node, or one
    // with neither, adds nothing.
    void AttachNode(GeoMapper::Input::TElement* element, const ClipOutline* node) {
        if (!node)
            return;
        if (const GOPathSegments* outline = node->GetOutline()) {
            // Nonzero needs a real clip path whose fill rule is 1. For another kind of clip object
            // the cast gives null and the outline is filled even-odd.
            const GOClipPath* clipPath = dynamic_cast<const GOClipPath*>(node->GetClip());
            AddClip(element, *outline,
                    clipPath && clipPath->GetFillRule() == 1 ? kNonzero : kEvenOdd);
            return;
        }
        if (const GTable<ClipOutline::Handle>* children = node->GetChildren())
            for (int32_t i = 0; i < children->GetCount(); ++i)
                AttachNode(element, (*children)[i].get());
    }

    // To be called once, after the object's parts are in, because it adds the contour itself and
    // then computes the map. Regions are sorted by their number of fills. An object half inside
    // the contour gives three: object alone clears inside, contour alone clears covers, and both
    // together set overlap.
    GOVSelectInContour::Containment Read() {
        GeoMapper::Input::TPath* path = mStack.NewPath();
        path->FillRule = kNonzero;
        AddOutlineToMapPathDirect(mContour, *path);
        path->Finish();
        mStack.RootGroup()->AddElement(path, &mTransparent);
        GeoMapper::ComputeMap(mMap, mStack, nullptr);
        // inside and covers start as true and are cleared by a region that disproves them. A map
        // without regions therefore still claims both, which is why Answer asks for overlap as
        // well.
        GOVSelectInContour::Containment found;
        GeoMapper::TRegionIterator regions(mMap, false, nullptr);
        GeoMapper::TCellRef region;
        while (regions.Next(region)) {
            const int32_t count = GeoMapper::FillSize(region);
            if (count == 1) {
                GeoMapper::TFillIterator fill(region, true);
                // A single fill is either the contour or a part of the object. The attribute's
                // address tells them apart, so nothing but the contour may be added with
                // mTransparent.
                if (fill.NextAttribute() == &mTransparent) {
                    found.covers = false;
                } else {
                    found.present = true;
                    found.inside = false;
                }
            } else if (count > 1) {
                found.present = true;
                found.overlap = true;
            }
        }
        return found;
    }

private:
    const GMatrix& mToMap;
    const GOPathSegments& mContour;
    GeoMapper::TOpaqueElementAttribute mOpaque;
    GeoMapper::TTransparentElementAttribute mTransparent;
    GeoMapper::Input::TStack mStack;
    GeoMapper::TMap mMap;
};

} // namespace incontour
} // namespace

GOVSelectInContour::GOVSelectInContour(int32_t hitType, bool ignoreGaps, double maxGapSize)
    : mHitType(hitType), mIgnoreGaps(ignoreGaps), mMaxGapSize(maxGapSize) {
    SetID(kVisitorID);
    SetFlags(incontour::kFlags);
    SetSubID(incontour::kSubID);
    // Reads the members, so it has to follow their initialization. Called from a constructor, the
    // virtual function resolves to this class's own version.
    PublishDefaults();
}

GOVSelectInContour::GOVSelectInContour(const GOVSelectInContour& other)
    : GOVDefaultSelect(other), mHitType(other.mHitType), mIgnoreGaps(other.mIgnoreGaps),
      mMaxGapSize(other.mMaxGapSize) {}

GOVSelectInContour::~GOVSelectInContour() = default;

GOVisitorBase* GOVSelectInContour::Clone() const {
    return new GOVSelectInContour(*this);
}

void GOVSelectInContour::GetName(GString& out) const {
    LookupLocalizedString(incontour::kNameMessage, out);
}

void GOVSelectInContour::GetDescription(GString& out) const {
    // The partly variants share the text of the full ones. An unknown hit type leaves the string
    // as the caller passed it.
    switch (mHitType) {
    case kInside:
    case kPartlyInside:
        LookupLocalizedString(incontour::kInsideMessage, out);
        break;
    case kOutside:
    case kPartlyOutside:
        LookupLocalizedString(incontour::kOutsideMessage, out);
        break;
    case kCovering:
        LookupLocalizedString(incontour::kCoveringMessage, out);
        break;
    default:
        break;
    }
}

int32_t GOVSelectInContour::GetVersion() const {
    return incontour::kVersion;
}

void GOVSelectInContour::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kHitTypeTag, mHitType);
    record.WriteBool(kIgnoreGapsTag, mIgnoreGaps);
    record.WriteDouble(kMaxGapSizeTag, mMaxGapSize);
    // A reader that knows only the first version reads gaps as not ignored.
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          mIgnoreGaps ? GTable<int32_t>{1, 2} : GTable<int32_t>{1});
}

bool GOVSelectInContour::ReadSettings(const GOTaggedRecord& record) {
    mIgnoreGaps = false;
    // Only version 2 carries the flag. Otherwise it stays false, which agrees with a record
    // written with the flag off, as that one lists just version 1.
    if (ReadVersions(record) == 2)
        record.ReadBool(kIgnoreGapsTag, mIgnoreGaps);
    record.ReadDouble(kMaxGapSizeTag, mMaxGapSize);
    record.ReadLong(kHitTypeTag, mHitType);
    // Brings the published settings in line with the members just read, so that a later
    // LoadSettings does not bring back older values.
    PublishValues();
    return true;
}

void GOVSelectInContour::PublishDefaults() {
    DeclareSetting(incontour::kHitTypeKey, incontour::LongValue(mHitType));
    DeclareSetting(incontour::kIgnoreGapsKey, incontour::BoolValue(mIgnoreGaps));
    DeclareSetting(incontour::kMaxGapSizeKey, incontour::DoubleValue(mMaxGapSize));
}

void GOVSelectInContour::PublishValues() {
    SetSetting(incontour::kHitTypeKey, incontour::LongValue(mHitType));
    SetSetting(incontour::kIgnoreGapsKey, incontour::BoolValue(mIgnoreGaps));
    SetSetting(incontour::kMaxGapSizeKey, incontour::DoubleValue(mMaxGapSize));
}

void GOVSelectInContour::LoadSettings() {
    const int32_t* hitType = GetValueAs<int32_t>(GetSetting(incontour::kHitTypeKey).Get());
    // A missing hit type falls back to 0, which is kInside, while the other two settings keep
    // their current value when theirs is missing.
    mHitType = hitType ? *hitType : 0;
    if (const bool* ignore = GetValueAs<bool>(GetSetting(incontour::kIgnoreGapsKey).Get()))
        mIgnoreGaps = *ignore;
    if (const double* size = GetValueAs<double>(GetSetting(incontour::kMaxGapSizeKey).Get()))
        mMaxGapSize = *size;
}

void GOVSelectInContour::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    // With the contour selection on the stack, the clone pushes its result above it. The roll
    // swaps the two, and the removal then drops the contour, so one level is left: the result.
    runList.Append(Clone());
    runList.Append(new GOVSelectOperatorRoll(2, 1));
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
}

int32_t GOVSelectInContour::OperandCount() const {
    return 1;
}

int32_t GOVSelectInContour::StackLevelChange() const {
    return 1;
}

bool GOVSelectInContour::SelectPage(GOPage* page) {
    if (!page)
        return false;
    const GProgressSection section(0);
    // Must happen here, before the first element is tested. The page itself is not selected, hence
    // false on both ways out.
    BuildContour(*page);
    return false;
}

void GOVSelectInContour::BuildContour(GOPage& page) {
    using namespace incontour;
    // Selects every path and combines that with the selection below, so that only the paths of the
    // incoming operand remain as contour.
    Run(page, GOVSelectType(GOObjectKindSet(kPathKind)));
    Run(page, GOVSelectOperator(GOVSelectOperator::kAnd));
    GOVGetSelectedObjects collect;
    page.Process(collect);
    const GTable<GOObject*>& objects = *collect.GetObjects();
    // Kept by address, so that SelectElement can turn the contour's own objects away.
    for (int32_t i = 0; i < objects.GetCount(); ++i)
        mContourObjects.insert(objects[i]);

    // The gap closing is undone before the hook is left, also by an exception.
    struct DeferredUndo {
        GOVSelectInContour& self;
        GOPage& page;
        CloseGapsUndoRecord record;
        bool done = false;
        void Run() {
            if (done)
                return;
            // Set before the work starts: if the explicit call at the end throws, the destructor
            // does not try the undo a second time.
            done = true;
            // The saved copies belong to the contour as well, so they join the objects that
            // SelectElement refuses.
            for (const GOSubPath* copy : record.GetSavedCopies())
                self.mContourObjects.insert(copy);
            GOVChangeUndoCloseGapsInContour undo(&record);
            page.Process(undo);
        }
        ~DeferredUndo() {
            try {
                Run();
            } catch (...) {
                // Already unwinding from the first failure; the record goes with this step.
            }
        }
    } undo{*this, page, {}, false};
    // The gaps are closed in the page itself, so the outlines below have to be taken before
    // undo.Run puts the page back. Without this step there is nothing to restore, and the undo is
    // marked as done at once.
    if (mIgnoreGaps) {
        incontour::Run(page, GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
        incontour::Run(page, GOVSelectSubPathsFromPath());
        incontour::Run(page, GOVSelectOperator(GOVSelectOperator::kOr));
        incontour::Run(page, GOVChangeCloseGapsInContour(mMaxGapSize, false, &undo.record, true));
        incontour::Run(page, GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    } else {
        undo.done = true;
    }

    GTable<ObjectOutline> contour;
    GOVGetObjectOutlines outlines(true, false, false, true, &contour);
    page.Process(outlines);
    for (int32_t i = 0; i < contour.GetCount(); ++i)
        if (const GOPathSegments* fill = contour[i].GetFillOutline())
            mContourPath.Append(*fill);
    // The order matters. The box is taken while the path is still in display space, because
    // AnswerFromBoxes compares it with display boxes; only then does the path move to map units,
    // as ContainmentMap expects.
    mContourBox = BoxOfSteps(mContourPath);
    mMapMatrix = GetOverlapMapMatrix(page, &mMappable);
    mContourPath.Transform(mMapMatrix);
    // Writes into mOutlines and lives as long as the page is processed, so OutlineOf can use it
    // again for one element after another.
    mOutlineVisitor = std::make_unique<GOVGetObjectOutlines>(true, true, false, false, &mOutlines);
    undo.Run();
}

GRectBase<double> GOVSelectInContour::ClippedBox(GOElement& element) const {
    GRectBase<double> box;
    element.GetBBox(box, incontour::kOwnSpace);
    if (GOClippingObject* clip = element.GetClipState()) {
        GRectBase<double> clipBox;
        clip->GetBBox(clipBox, incontour::kOwnSpace);
        box.Intersect(clipBox);
        // Bounds that cross mean that the clip leaves nothing of the element. The all-zero box
        // stands for that case.
        if (box.mX0 > box.mX1 || box.mY0 > box.mY1)
            box = GRectBase<double>();
    }
    box.Transform(GOContextStack::TopPageMatrix());
    // The innermost form is enough: its box came from this same method in SelectForm, when the
    // next outer form was on top, so the outer limits are already in it.
    if (!mFormBounds.empty())
        box.Intersect(mFormBounds.back().box);
    return box;
}

// Works through the selection stack: the element is selected alone, the outline visitor fills
// mOutlines, and the selection is removed again. The first outline is the result; without a
// visitor or without any outline it stays empty.
ObjectOutline GOVSelectInContour::OutlineOf(GOElement& element) {
    const GProgressSection section(0);
    mOutlines.RemoveAll();
    GOVSelectObjects select(GTable<GOObject*>{&element});
    element.Process(select);
    ObjectOutline outline;
    try {
        if (mOutlineVisitor)
            element.Process(*mOutlineVisitor);
    } catch (...) {
        // The pushed selection must go on failure too, or every later stack operation would work
        // one level too high.
        GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
        element.Process(removeTop);
        throw;
    }
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    element.Process(removeTop);
    if (mOutlines.GetCount() > 0)
        outline = mOutlines[0];
    mOutlines.RemoveAll();
    return outline;
}

// Expects display space and builds one map. The rectangle becomes a closed polygon of four
// corners, added directly since it is in map units by then.
GOVSelectInContour::Containment GOVSelectInContour::ContainRectangle(const GRectBase<double>& box) {
    GRectBase<double> r = box;
    // One infinite side replaces all four by a frame one unit wider than the contour's box: a
    // contour from 0 to 10 gives -1 to 11. A finite polygon is needed for the map.
    if (std::isinf(r.mX0) || std::isinf(r.mY0) || std::isinf(r.mX1) || std::isinf(r.mY1))
        r = GRectBase<double>(mContourBox.mX0 - 1, mContourBox.mY0 - 1, mContourBox.mX1 + 1,
                              mContourBox.mY1 + 1);
    r.Transform(mMapMatrix);
    // A box without width or height in map units is widened to two units.
    if (std::trunc(r.mX1 - r.mX0) == 0) {
        r.mX0 -= 1;
        r.mX1 += 1;
    }
    if (std::trunc(r.mY1 - r.mY0) == 0) {
        r.mY0 -= 1;
        r.mY1 += 1;
    }
    GOPathSegments polygon;
    polygon.MoveTo({r.mX0, r.mY0});
    polygon.LineTo({r.mX1, r.mY0});
    polygon.LineTo({r.mX1, r.mY1});
    polygon.LineTo({r.mX0, r.mY1});
    polygon.ClosePath();
    ++mMapsBuilt;
    incontour::ContainmentMap map(mMapMatrix, mContourPath);
    map.AddMapped(polygon, incontour::kEvenOdd);
    return map.Read();
}

// Fill and stroke become separate elements, each with the same masks. An outline with neither adds
// nothing, so present stays false.
GOVSelectInContour::Containment GOVSelectInContour::ContainOutline(const ObjectOutline& outline,
                                                                   bool useClips) {
    ++mMapsBuilt;
    incontour::ContainmentMap map(mMapMatrix, mContourPath);
    auto attach = [&](GeoMapper::Input::TElement* element) {
        if (!useClips)
            return;
        map.AttachNode(element, outline.GetClipOutline());
        // All surrounding forms are applied, not just the innermost, because each entry holds only
        // its own outline and clips.
        for (const FormBounds& form : mFormBounds) {
            if (const GOPathSegments* bounds = form.outline.GetFillOutline())
                map.AddClip(element, *bounds, incontour::kEvenOdd);
            map.AttachNode(element, form.outline.GetClipOutline());
        }
    };
    if (const GOPathSegments* fill = outline.GetFillOutline())
        attach(map.Add(*fill, outline.fillRule == 2 ? incontour::kEvenOdd : incontour::kNonzero));
    if (const GOPathSegments* stroke = outline.GetStrokeOutline())
        attach(map.Add(*stroke, incontour::kEvenOdd));
    return map.Read();
}

// For an object half inside the contour, overlap is true while inside and covers are false: partly
// inside and partly outside answer yes, the other three no. Partly outside is the exact opposite
// of inside, so an object that does not overlap at all counts too.
bool GOVSelectInContour::Answer(const Containment& found) const {
    switch (mHitType) {
    case kInside:
        return found.overlap && found.inside;
    case kPartlyInside:
        return found.overlap;
    case kOutside:
        return !found.overlap;
    case kPartlyOutside:
        return !(found.overlap && found.inside);
    case kCovering:
        return found.overlap && found.covers;
    default:
        return false;
    }
}

// Returns whether the boxes settled the question; answer is written only in that case. Boxes that
// touch prove nothing, so the maps have to decide.
bool GOVSelectInContour::AnswerFromBoxes(GOElement& element, bool& answer) {
    GRectBase<double> display;
    element.GetBBox(display, incontour::kDisplaySpace);
    const bool outsideAnswer = mHitType == kOutside || mHitType == kPartlyOutside;
    if (!incontour::Touches(display, mContourBox)) {
        answer = outsideAnswer;
        return true;
    }
    return false;
}

bool GOVSelectInContour::SelectElement(GOElement* element) {
    // Without a usable map matrix nothing is selected, not even for the outside hit types. The
    // same goes for elements in nested content and for the contour's own objects.
    if (!element || !mMappable || GOContextStack::GetNestedContentCount() > 0 ||
        mContourObjects.count(element))
        return false;
    bool answer = false;
    if (AnswerFromBoxes(*element, answer))
        return answer;
    GRectBase<double> clipped = ClippedBox(*element);
    bool useClips = true;
    // A box that is nearly zero on all sides is taken as no usable clipped area. The unclipped
    // display box replaces it, and the outline test then leaves the clips out as well, so that
    // both tests look at the same thing.
    if (incontour::NearlyZero(clipped.mX0) && incontour::NearlyZero(clipped.mY0) &&
        incontour::NearlyZero(clipped.mX1) && incontour::NearlyZero(clipped.mY1)) {
        element->GetBBox(clipped, incontour::kDisplaySpace);
        useClips = false;
    }
    const Containment box = ContainRectangle(clipped);
    const bool outsideAnswer = mHitType == kOutside || mHitType == kPartlyOutside;
    // The box encloses the visible element, so a box that misses the contour settles it for every
    // hit type.
    if (!box.overlap)
        return outsideAnswer;
    // A box wholly inside puts the element inside too. Covering is left out: the box may fill
    // areas that the element itself leaves open, so only the outline can tell.
    if (box.inside && mHitType != kCovering)
        return mHitType == kInside || mHitType == kPartlyInside;
    const ObjectOutline outline = OutlineOf(*element);
    Containment found = ContainOutline(outline, useClips);
    // The masks may have removed the whole object, which leaves nothing to judge. The outline is
    // then tested again without them, which makes up to three maps for one element.
    if (!found.present)
        found = ContainOutline(outline, false);
    return Answer(found);
}

// Returns false because the form is decided on leaving, once its members are known. The box and
// the outline are computed before the push, so they are limited by the outer forms but not by this
// one.
bool GOVSelectInContour::SelectForm(GOForm* form) {
    if (!form)
        return false;
    GRectBase<double> box = ClippedBox(*form);
    if (box.mX0 > box.mX1 || box.mY0 > box.mY1)
        box = GRectBase<double>();
    FormBounds entry;
    entry.outline = OutlineOf(*form);
    entry.box = box;
    mFormBounds.push_back(std::move(entry));
    return false;
}

bool GOVSelectInContour::SelectOnLeaveForm(GOForm* form) {
    // The entry goes first: a form without content is tested like an element below, and its own
    // bounds must not limit it.
    if (!mFormBounds.empty())
        mFormBounds.pop_back();
    if (!form)
        return false;
    GOContent* content = form->GetContent();
    if (!content || content->GetCount() == 0)
        return SelectElement(form);
    // A form with content is selected only when every direct member is, so one refused member,
    // such as a contour path, keeps the form out.
    for (int32_t i = 0; i < content->GetCount(); ++i)
        if (!content->GetAt(i)->IsSelected())
            return false;
    return true;
}

bool GOVSelectInContour::SelectOnLeavePage(GOPage*) {
    mContourObjects.clear();
    mContourBox = GRectBase<double>();
    mMapMatrix = GMatrix();
    mContourPath = GOPathSegments();
    // With this false, SelectElement refuses everything until BuildContour has prepared the next
    // page.
    mMappable = false;
    mOutlines.RemoveAll();
    mOutlineVisitor.reset();
    mFormBounds.clear();
    mMapsBuilt = 0;
    return false;
}

void CreateSelectInContour(GOVisitorRegistration&) {
    Register(new GOVSelectInContour(GOVSelectInContour::kInside, true, 10));
}
