/*
 * Finds out, page by page, which objects still show once later opaque ones are painted, and
 * selects either those or the rest. SelectPage fixes the map matrix, puts the objects of the
 * chosen source on top of the selection stack and lets BuildVisibleSet turn their outlines into a
 * planar map whose faces name the showing elements. These gather in mVisible, which SelectElement
 * merely looks up, while SelectOnLeaveForm judges a form by the selection state of its children.
 * The page must therefore be entered before its elements are asked about, and SelectOnLeavePage
 * must empty the set before the next page. Many doubtful cases, such as outlines of no size or
 * unknown shadings, are settled towards showing, because an object wrongly called concealed could
 * be lost.
 */
#include "visitors/geometry/GOVSelectConcealedObjects.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/planarmap/GMBoundaryWalk.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMMap.h"
#include "graphics/planarmap/GMRegionReading.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOOCGroup.h"
#include "model/elements/GOPaintParts.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOOCProperties.h"
#include "model/resources/GOShadingImpType2.h"
#include "model/resources/GOShadingImpType3.h"
#include "visitors/document/GOVDeferredProcess.h"
#include "visitors/document/GOVSelectObjectsInOCGroup.h"
#include "visitors/document/GOVSelectOptionalContent.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/geometry/GOVGetObjectOutlines.h"
#include "visitors/library/GOVSelectOperatorRoll.h"

#include <cmath>
#include <limits>

namespace selectconcealedobjects {

const int32_t kConcealedName = 406090;
const int32_t kVisibleName = 406091;
const uint32_t kFlags = 0x4000;
const int32_t kFormContentKind = 7;
const int32_t kClipPathKind = 22;
const int32_t kInlineImageKind = 19;
const int32_t kPathKind = 21;
const int32_t kTextKind = 25;
const int32_t kShadingKind = 23;
const int32_t kFormKind = 28;
const int32_t kImageKind = 29;
// The map's own codes for a path's fill rule. The outline records and the clip paths number their
// rules differently, so BuildVisibleSet and AttachClipMasks translate before they fill in
// FillRule.
const int32_t kNonzeroCode = 10;
const int32_t kEvenOddCode = 11;
// Serves as a length in HasNoSize and as both a length and an area in IsNegligibleFace. It is
// measured in the outlines' space, so faces are mapped back through the inverse matrix before they
// are compared with it.
const double kNegligible = 0.001;
// Forms may nest without end in a damaged file; no real file nests deeper than this.
const int32_t kMaxEnclosingForms = 256;

const GBuffer kSourceSelectionKey("SourceSelection");

// The stored type has to stay int32_t, because LoadSettings asks for the value as exactly that
// type.
GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

bool Is(const GOObject& object, int32_t kind) {
    return object.GetKindSet().Intersects(GOObjectKindSet(kind));
}

// Compatible is the PDF format's older synonym for Normal. Under any other mode the result depends
// on the backdrop, so what lies below still has an influence.
bool IsPlainBlend(const GBuffer& mode) {
    return mode == GBuffer("Normal") || mode == GBuffer("Compatible");
}

// A NaN is no alpha of 1.
bool IsFullAlpha(double alpha) {
    return alpha == 1.0;
}

// A solid colour hides what lies below; a pattern only when it is a shading that covers the
// plane.
bool IsColorOpaque(const GOColorSpec& color) {
    GOColorSpaceResource* space = color.GetColorSpace();
    // A colour without a colour space is taken as solid, and so is every space type not listed in
    // the switch.
    if (space == nullptr)
        return true;
    switch (space->GetType()) {
    case GOColorSpaceResource::kShadingPattern:
        return GOVSelectConcealedObjects::IsShadingOpaque(
            static_cast<GOShadingColorSpace*>(space)->GetShading());
    case GOColorSpaceResource::kTilingPattern:
    case GOColorSpaceResource::kUncoloredTilingPattern:
    case GOColorSpaceResource::kEmptyPattern:
        return false;
    default:
        return true;
    }
}

// Null for everything but paths and text, which tells the opacity tests to go on without looking
// at a colour.
GOPaintParts* PaintPartsOf(GOContentObject& object) {
    if (!Is(object, kPathKind) && !Is(object, kTextKind))
        return nullptr;
    return dynamic_cast<GOPaintParts*>(&object);
}

// Whether the boxes share a point; a box that is not a number meets everything.
bool BoxesMeet(const GRectBase<double>& a, const GRectBase<double>& b) {
    // Written as a negation so that comparisons with NaN, which are false, end in true. Edges that
    // only touch count as meeting: boxes from 0 to 10 and from 10 to 20 give 10 < 10, which is
    // false, so they are not apart.
    return !(a.mX1 < b.mX0 || b.mX1 < a.mX0 || a.mY1 < b.mY0 || b.mY1 < a.mY0);
}

// An outline that is present but whose box is narrower than the negligible size.
bool HasNoSize(const GOPathSegments* outline) {
    if (outline == nullptr)
        return false;
    const GRectBase<double> box = GOPathSegments::GetBounds(*outline, GMatrix());
    const double m = std::fmin(box.mX1 - box.mX0, box.mY1 - box.mY0);
    // The smaller side decides, so an outline 200 wide and 0 high has no size. The negated
    // comparison also counts a box whose sides are both NaN as having none.
    return !(m > kNegligible);
}

// Walks the boundary of a face and appends its points, taken back from map space to the outlines'
// space by the inverse matrix.
void AddFaceBoundary(GeoMapper::TCellRef face, const GMatrix& inverse,
                     std::vector<std::pair<double, double>>& points) {
    std::unique_ptr<GeoMapper::TBoundarySegmentWalker> walker =
        GeoMapper::MakeBoundarySegmentWalker(face);
    GeoMapper::TGridPoint start;
    GeoMapper::TGridPoint end;
    int32_t value = 0;
    bool direction = true;
    auto add = [&](const GeoMapper::TGridPoint& p) {
        const double x = p.x;
        const double y = p.y;
        points.emplace_back(inverse.mA * x + inverse.mC * y + inverse.mE,
                            inverse.mB * x + inverse.mD * y + inverse.mF);
    };
    // Each segment begins where the last one ended, so the start is added only for the first
    // segment and the end for every one. A walk that returns to its beginning repeats the first
    // point, which adds nothing to the shoelace sum.
    bool first = true;
    while (GeoMapper::NextBoundarySegment(walker.get(), start, end, value, direction)) {
        if (first)
            add(start);
        first = false;
        add(end);
    }
}

// Half the absolute sum of the cross products of neighbouring points, so the direction of the walk
// does not matter. The rectangle (0,0), (4,0), (4,3), (0,3) gives 0 + 12 + 12 + 0 = 24 and thus an
// area of 12. No points give 0.
double ShoelaceArea(const std::vector<std::pair<double, double>>& points) {
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& p = points[i];
        const auto& q = points[(i + 1) % points.size()];
        sum += p.first * q.second - q.first * p.second;
    }
    return std::fabs(sum) / 2;
}

} // namespace selectconcealedobjects

namespace sco = selectconcealedobjects;

GOVSelectConcealedObjects::GOElementAttribute::~GOElementAttribute() = default;

GOVSelectConcealedObjects::GOVSelectConcealedObjects(int32_t mode, int32_t sourceSelection)
    : mMode(mode), mSourceSelection(sourceSelection) {
    // The mode decides the ID here and the name in GetName. It never changes afterwards and is not
    // among the settings.
    SetID(mode == kVisible ? kVisibleID : kConcealedID);
    PublishDefaults();
    SetFlags(sco::kFlags);
    SetSubID(3);
}

// The visible set, the attributes and the matrix belong to the page being worked on and stay
// behind, so a clone has to enter a page itself before it can answer.
GOVSelectConcealedObjects::GOVSelectConcealedObjects(const GOVSelectConcealedObjects& other)
    : GOVDefaultSelect(other), mMode(other.mMode), mSourceSelection(other.mSourceSelection) {}

GOVSelectConcealedObjects::~GOVSelectConcealedObjects() = default;

GOVisitorBase* GOVSelectConcealedObjects::Clone() const {
    return new GOVSelectConcealedObjects(*this);
}

void GOVSelectConcealedObjects::GetName(GString& out) const {
    LookupLocalizedString(mMode == kVisible ? sco::kVisibleName : sco::kConcealedName, out);
}

void GOVSelectConcealedObjects::GetDescription(GString& out) const {
    GetName(out);
}

// Only the current selection is taken from the stack as an operand; the other two sources put
// their own selections there within SelectPage and remove them again.
int32_t GOVSelectConcealedObjects::OperandCount() const {
    return mSourceSelection == kCurrentSelection ? 1 : 0;
}

int32_t GOVSelectConcealedObjects::StackLevelChange() const {
    return mSourceSelection == kCurrentSelection ? 1 : 0;
}

// With the current selection as source, the visitor's result lies above the incoming selection and
// further operators must reduce the two to one. With the other sources the clone alone is enough.
void GOVSelectConcealedObjects::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(Clone());
    if (mSourceSelection != kCurrentSelection)
        return;
    if (mMode == kVisible) {
        // The incoming selection comes to the top and goes; the visible objects stay.
        runList.Append(new GOVSelectOperatorRoll(2, 1));
        runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    } else {
        // In concealed mode SelectElement also selects elements that were not in the incoming
        // selection, since they never reach mVisible. The intersection takes them out again.
        runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
    }
}

void GOVSelectConcealedObjects::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kSourceSelectionTag, mSourceSelection);
}

bool GOVSelectConcealedObjects::ReadSettings(const GOTaggedRecord& record) {
    // A record without the tag means all objects. The value is published afterwards so that the
    // setting and the field agree, and reading succeeds either way.
    if (!record.ReadLong(kSourceSelectionTag, mSourceSelection))
        mSourceSelection = 0;
    PublishValues();
    return true;
}

void GOVSelectConcealedObjects::PublishDefaults() {
    DeclareSetting(sco::kSourceSelectionKey, sco::LongValue(mSourceSelection));
}

void GOVSelectConcealedObjects::PublishValues() {
    SetSetting(sco::kSourceSelectionKey, sco::LongValue(mSourceSelection));
}

void GOVSelectConcealedObjects::LoadSettings() {
    const int32_t* source = GetValueAs<int32_t>(GetSetting(sco::kSourceSelectionKey).Get());
    mSourceSelection = source ? *source : 0;
}

bool GOVSelectConcealedObjects::SelectPage(GOPage* page) {
    // BuildVisibleSet uses this matrix both to place the outlines and to measure the faces, so it
    // has to be set first.
    mMapMatrix = GetOverlapMapMatrix(*page, &mMappable);
    // A page whose extent is not finite has no map: nothing on it is selected in either mode.
    if (!mMappable)
        return false;
    // The wanted selection already lies on top of the stack, so nothing is pushed or removed here.
    if (mSourceSelection == kCurrentSelection) {
        BuildVisibleSet(*page);
        return false;
    }
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    if (mSourceSelection == kEachLayer) {
        GTable<GOOCGroup*> groups;
        GODocument* document = page->GetDocument();
        if (GOOCProperties* properties = document ? document->GetOptionalContent() : nullptr)
            properties->GetOCGroups(groups);
        // A document without layers falls through to the run over all objects below.
        if (groups.GetCount() > 0) {
            // The objects outside optional content stay on the stack as the base of every layer's
            // run; the deferred removal takes them off when this block is left.
            GOVSelectOptionalContent outside(GOVSelectOptionalContent::kNotOptional);
            page->Process(outside);
            DeferredProcess removeOutside(*page, removeTop);
            GOVSelectOperator duplicate(GOVSelectOperator::kDuplicateTop);
            GOVSelectOperator orTop(GOVSelectOperator::kOr);
            for (int32_t i = 0; i < groups.GetCount(); ++i) {
                // The base is duplicated because the union with the layer replaces the copy on
                // top. The copy goes at the end of each turn, which leaves the base on top for the
                // next one. Since mVisible is only added to, an object shows if it shows together
                // with at least one layer.
                page->Process(duplicate);
                DeferredProcess removeLayer(*page, removeTop);
                GOVSelectObjectsInOCGroup layer(groups[i]);
                page->Process(layer);
                page->Process(orTop);
                BuildVisibleSet(*page);
            }
            // One more run with the base alone, as if all layers were off: an object that every
            // layer covers still shows here.
            BuildVisibleSet(*page);
            return false;
        }
    }
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    page->Process(all);
    DeferredProcess removeAll(*page, removeTop);
    BuildVisibleSet(*page);
    return false;
}

// Works on the selection on top of the stack and adds to mVisible without clearing it, so that
// SelectPage can call it once per layer.
void GOVSelectConcealedObjects::BuildVisibleSet(GOPage& page) {
    GTable<ObjectOutline> records;
    GOVGetObjectOutlines outlines(true, true, true, false, &records);
    page.Process(outlines);

    // The map input holds bare pointers to the attributes. Declared before the stack and the map,
    // this scope is destroyed after them, so the attributes outlive everything that points to
    // them, also when an exception is thrown.
    struct AttributesScope {
        std::vector<std::unique_ptr<GOElementAttribute>>& attributes;
        ~AttributesScope() { attributes.clear(); }
    } attributesScope{mAttributes};

    MarkUncoverable(records);
    GeoMapper::Input::TStack stack;
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const ObjectOutline& record = records[i];
        if (record.element == nullptr)
            continue;
        // A painted outline of no size (the glyphs of a font the model cannot load) cannot be
        // judged by the map: it counts as showing, so that it is never taken for concealed and
        // deleted.
        if (sco::HasNoSize(record.GetFillOutline()) || sco::HasNoSize(record.GetStrokeOutline()))
            mVisible.insert(record.element);
        if (const GOPathSegments* fill = record.GetFillOutline()) {
            GeoMapper::Input::TPath* path = stack.NewPath();
            path->FillRule = record.fillRule == 2 ? sco::kEvenOddCode : sco::kNonzeroCode;
            AddOutlineToMapPath(*fill, mMapMatrix, *path);
            // The vector may move its entries as it grows, but the attributes themselves stay
            // where they are, so the pointers given to the map remain good.
            mAttributes.push_back(std::make_unique<GOElementAttribute>(
                IsFillOpaque(*record.element), record.element));
            GeoMapper::Input::TElement* element =
                stack.RootGroup()->AddElement(path, mAttributes.back().get());
            AttachClipMasks(stack, *element, record.GetClipOutline(), mMapMatrix);
        }
        // The stroke enters after the fill of the same object because it is painted over it. Both
        // attributes name the same element, so it is enough that one of them shows.
        if (const GOPathSegments* strokeOutline = record.GetStrokeOutline()) {
            mAttributes.push_back(std::make_unique<GOElementAttribute>(
                IsStrokeOpaque(*record.element), record.element));
            GeoMapper::Input::TPath* path = stack.NewPath();
            // Parts of a stroke outline may overlap, as where a line crosses itself; the even-odd
            // rule would turn those overlaps into holes.
            path->FillRule = sco::kNonzeroCode;
            AddOutlineToMapPath(*strokeOutline, mMapMatrix, *path);
            GeoMapper::Input::TElement* element =
                stack.RootGroup()->AddElement(path, mAttributes.back().get());
            AttachClipMasks(stack, *element, record.GetClipOutline(), mMapMatrix);
        }
    }

    GeoMapper::TMap map;
    struct MapScope {
        GeoMapper::TMap& map;
        ~MapScope() { GeoMapper::ReleaseMap(map); }
    } mapScope{map};
    GeoMapper::ComputeMap(map, stack, nullptr);
    const GMatrix inverse = InvertMapMatrix(mMapMatrix);
    GeoMapper::TRegionIterator faces(map, false, nullptr);
    GeoMapper::TCellRef face = nullptr;
    while (faces.Next(face)) {
        // A face without fills has nothing to report. Slivers, such as those left by nearly
        // coincident edges, are passed over, or an object hidden but for a hairline would count as
        // showing.
        if (GeoMapper::FillSize(face) == 0 || IsNegligibleFace(face, inverse))
            continue;
        GeoMapper::TFillIterator listed(face, true);
        while (const GeoMapper::TElementAttribute* attribute = listed.NextAttribute())
            if (const auto* own = dynamic_cast<const GOElementAttribute*>(attribute))
                mVisible.insert(own->GetElement());
    }
}

// Compares bounding boxes only, before the map is built. A box is never smaller than its outline
// and clips are ignored, so the test may see a cover where there is none, which merely leaves the
// decision to the map. The work grows with the number of outlines times the number of covers.
void GOVSelectConcealedObjects::MarkUncoverable(const GTable<ObjectOutline>& records) {
    // The boxes of the opaque outlines, in painting order.
    struct Cover {
        GRectBase<double> box;
        int32_t index;
    };
    std::vector<Cover> covers;
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const ObjectOutline& record = records[i];
        if (record.element == nullptr)
            continue;
        if (record.GetFillOutline() && IsFillOpaque(*record.element))
            covers.push_back({GOPathSegments::GetBounds(*record.GetFillOutline(), GMatrix()), i});
        if (record.GetStrokeOutline() && IsStrokeOpaque(*record.element))
            covers.push_back({GOPathSegments::GetBounds(*record.GetStrokeOutline(), GMatrix()), i});
    }
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const ObjectOutline& record = records[i];
        if (record.element == nullptr)
            continue;
        for (const GOPathSegments* outline : {record.GetFillOutline(), record.GetStrokeOutline()}) {
            if (outline == nullptr)
                continue;
            const GRectBase<double> box = GOPathSegments::GetBounds(*outline, GMatrix());
            bool touched = false;
            // Only a strictly later record can hide this one, so an object's own opaque stroke is
            // no cover for its fill. With records 0, 1 and 2, a cover at 1 matters to record 0 but
            // not to 1 or 2.
            for (const Cover& cover : covers)
                touched = touched || (cover.index > i && sco::BoxesMeet(cover.box, box));
            // One untouched outline is enough: a fill that nothing reaches makes the object show
            // even if its stroke may be covered.
            if (!touched)
                mVisible.insert(record.element);
        }
    }
}

// A form is not judged on entering, because its answer depends on its children; SelectOnLeaveForm
// gives it.
bool GOVSelectConcealedObjects::SelectForm(GOForm*) {
    return false;
}

bool GOVSelectConcealedObjects::SelectElement(GOElement* element) {
    // Content nested in other content and annotations are selected in neither mode.
    if (GOContextStack::GetNestedContentCount() > 0 || GOContextStack::TopAnnotation() != nullptr)
        return false;
    // Without a map nothing is known to show or to be hidden.
    if (!mMappable)
        return false;
    const bool visible = IsVisible(element);
    return mMode == kVisible ? visible : !visible;
}

// A form shows if one child shows and is concealed only if all are, so the two modes stay
// opposites. With three children of which two are concealed, the visible mode selects the form and
// the concealed mode does not. On a page without a map no child is selected, so neither mode
// selects the form.
bool GOVSelectConcealedObjects::SelectOnLeaveForm(GOForm* form) {
    if (GOContextStack::GetNestedContentCount() > 0 || GOContextStack::TopAnnotation() != nullptr)
        return false;
    GOContent* content = form->GetContent();
    const int32_t count = content ? content->GetCount() : 0;
    // An empty form has no children to ask and is looked up like a plain element.
    if (count == 0)
        return SelectElement(form);
    for (int32_t i = 0; i < count; ++i) {
        const GOContentObject* child = content->GetAt(i);
        // A missing child counts as not selected, which keeps the form from being called
        // concealed.
        const bool selected = child != nullptr && child->IsSelected();
        if (mMode == kVisible && selected)
            return true;
        if (mMode != kVisible && !selected)
            return false;
    }
    // Reached when no child decided earlier: in concealed mode all were selected, in visible mode
    // none was.
    return mMode != kVisible;
}

bool GOVSelectConcealedObjects::SelectOnLeavePage(GOPage*) {
    mMapMatrix = GMatrix();
    mMappable = true;
    // The set holds bare pointers to objects of this page and SelectPage does not clear it, so
    // leftovers would mix into the next page's answers.
    mVisible.clear();
    return false;
}

// Opaque means that nothing below can influence the result, so a single soft mask, alpha,
// overprint or blend mode is enough to say no. Overprint counts because inks below may remain
// visible through the paint. A form is never a cover itself.
bool GOVSelectConcealedObjects::IsFillOpaque(GOContentObject& object) {
    auto* element = dynamic_cast<GOElement*>(&object);
    if (element == nullptr)
        return true;
    if (sco::Is(object, sco::kFormKind) || element->GetSoftMask() != nullptr ||
        !sco::IsFullAlpha(element->GetFillAlpha()) || element->GetFillOverprint() ||
        !sco::IsPlainBlend(element->GetBlendMode()) || HasTransparentEnclosingGroup(object))
        return false;
    if (sco::Is(object, sco::kImageKind)) {
        auto* image = dynamic_cast<GOImage*>(&object);
        if (image == nullptr)
            return true;
        // Each kind of mask leaves parts of the image's rectangle unpainted, while the outline in
        // the map would hide all of it.
        if (image->HasSoftMask() || image->IsImageMask())
            return false;
        return !image->HasStencilMask() && !image->HasColorKeyMask();
    }
    if (sco::Is(object, sco::kInlineImageKind)) {
        auto* image = dynamic_cast<GOInlineImage*>(&object);
        return image == nullptr || !image->IsImageMask();
    }
    if (GOPaintParts* paint = sco::PaintPartsOf(object))
        return sco::IsColorOpaque(paint->GetFillColor());
    if (sco::Is(object, sco::kShadingKind)) {
        auto* shading = dynamic_cast<GOShading*>(&object);
        return shading != nullptr && IsShadingOpaque(shading->GetShadingResource());
    }
    return true;
}

// The same tests as for the fill, but with the stroke's own alpha, overprint and colour: an object
// may have an opaque stroke around a transparent fill.
bool GOVSelectConcealedObjects::IsStrokeOpaque(GOContentObject& object) {
    auto* element = dynamic_cast<GOElement*>(&object);
    if (element == nullptr)
        return true;
    if (element->GetSoftMask() != nullptr || !sco::IsFullAlpha(element->GetStrokeAlpha()) ||
        element->GetStrokeOverprint() || !sco::IsPlainBlend(element->GetBlendMode()) ||
        HasTransparentEnclosingGroup(object))
        return false;
    if (GOPaintParts* paint = sco::PaintPartsOf(object))
        return sco::IsColorOpaque(paint->GetStrokeColor());
    return true;
}

// Without a shading, or with one that is neither axial nor radial, the answer is no, since nothing
// shows that it paints everywhere.
bool GOVSelectConcealedObjects::IsShadingOpaque(GOShadingResource* shading) {
    if (shading == nullptr)
        return false;
    GOShadingImp* implementation = shading->GetImplementation();
    bool extend0 = false;
    bool extend1 = false;
    if (auto* axial = dynamic_cast<GOShadingImpType2*>(implementation)) {
        axial->GetExtend(extend0, extend1);
        return extend0 && extend1;
    }
    auto* radial = dynamic_cast<GOShadingImpType3*>(implementation);
    if (radial == nullptr)
        return false;
    double x0 = 0, y0 = 0, r0 = 0, x1 = 0, y1 = 0, r1 = 0;
    radial->ReadRadialCoords(x0, y0, r0, x1, y1, r1);
    radial->GetExtend(extend0, extend1);
    const double centres = std::hypot(x1 - x0, y1 - y0);
    // One circle lies strictly inside the other when the radii differ by more than the distance of
    // the centres. Radii 10 and 2 with centres 3 apart give 8 > 3, which covers the plane if both
    // ends extend; radii 5 and 4 give 1 > 3, which does not.
    return std::fabs(r0 - r1) > centres && extend0 && extend1;
}

// Climbs from the object through the content that owns it to the form around that, and so on
// outwards until the owner is no longer a form's content. Forms that are not transparency groups
// are passed without a test, but the climb goes on beyond them.
bool GOVSelectConcealedObjects::HasTransparentEnclosingGroup(GOContentObject& object) {
    GOContentObject* current = &object;
    for (int32_t depth = 0; depth < sco::kMaxEnclosingForms; ++depth) {
        GOContent* content = current->GetOwnerContent();
        if (content == nullptr || !sco::Is(*content, sco::kFormContentKind))
            return false;
        auto* form = dynamic_cast<GOForm*>(content->GetContainer());
        if (form == nullptr)
            return false;
        if (form->IsTransparencyGroup() &&
            (form->GetSoftMask() != nullptr || !sco::IsFullAlpha(form->GetFillAlpha()) ||
             !sco::IsPlainBlend(form->GetBlendMode()) || form->IsKnockout()))
            return true;
        current = form;
    }
    // Deeper than any real file: judged as letting through, so that nothing is taken as
    // hidden on a guess.
    return true;
}

void GOVSelectConcealedObjects::AttachClipMasks(GeoMapper::Input::TStack& stack,
                                                GeoMapper::Input::TGraphicsObject& object,
                                                const ClipOutline* node, const GMatrix& matrix) {
    if (node == nullptr)
        return;
    // An outline ends the descent here, and children of such a node are not looked at. Otherwise
    // every outline found below becomes a mask of its own on the same map object.
    if (const GOPathSegments* outline = node->GetOutline()) {
        GeoMapper::Input::TPath* path = stack.NewPath();
        object.AddHardMask(path);
        GOClippingObject* clip = node->GetClip();
        bool nonzero = false;
        if (clip != nullptr && sco::Is(*clip, sco::kClipPathKind))
            if (auto* clipPath = dynamic_cast<GOClipPath*>(clip))
                nonzero = clipPath->GetFillRule() == 1;
        // Even-odd applies unless a clip path states rule 1, and thus also to clipping objects of
        // other kinds.
        path->FillRule = nonzero ? sco::kNonzeroCode : sco::kEvenOddCode;
        AddOutlineToMapPath(*outline, matrix, *path);
        return;
    }
    const GTable<ClipOutline::Handle>* children = node->GetChildren();
    if (children == nullptr)
        return;
    for (int32_t i = 0; i < children->GetCount(); ++i)
        AttachClipMasks(stack, object, (*children)[i].get(), matrix);
}

// A matrix without rotation or skew is inverted directly. Scales 2 and 4 with offsets 10 and 20
// give scales 0.5 and 0.25 with offsets -5 and -5, so the map's x of 16 returns to 3.
GMatrix GOVSelectConcealedObjects::InvertMapMatrix(const GMatrix& m) {
    if (m.mB != 0 || m.mC != 0) {
        const double det = m.mA * m.mD - m.mB * m.mC;
        if (std::fabs(det) >= 1e-30) {
            GMatrix inverse;
            m.Inverted(inverse);
            return inverse;
        }
        return GMatrix();
    }
    if (std::fabs(m.mA) < 1e-30 || std::fabs(m.mD) < 1e-30)
        return GMatrix();
    return GMatrix(1 / m.mA, 0, 0, 1 / m.mD, -m.mE / m.mA, -m.mF / m.mD);
}

// Width and area are both needed. A face of 0.0005 by 100 has an area of 0.05 but is too narrow;
// one of 0.02 by 0.02 is wide enough but has an area of only 0.0004. A slanting sliver has a large
// box, and only its area gives it away.
bool GOVSelectConcealedObjects::IsNegligibleFace(GeoMapper::TCellRef face, const GMatrix& inverse) {
    std::vector<std::pair<double, double>> points;
    sco::AddFaceBoundary(face, inverse, points);
    if (points.empty())
        return true;
    double x0 = std::numeric_limits<double>::infinity();
    double y0 = x0;
    double x1 = -x0;
    double y1 = -x0;
    for (const auto& p : points) {
        x0 = std::fmin(x0, p.first);
        y0 = std::fmin(y0, p.second);
        x1 = std::fmax(x1, p.first);
        y1 = std::fmax(y1, p.second);
    }
    double width = x1 - x0;
    double height = y1 - y0;
    // Infinite coordinates could make the differences NaN. Setting both sides to infinity lets the
    // width test pass, so the area alone decides.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        width = height = std::numeric_limits<double>::infinity();
    const double m = std::fmin(width, height);
    // The negated form counts an area that is NaN as negligible.
    return !(m > sco::kNegligible && sco::ShoelaceArea(points) > sco::kNegligible);
}

bool GOVSelectConcealedObjects::IsNegligibleFaceByArea(GeoMapper::TCellRef face,
                                                       const GMatrix& inverse) {
    std::vector<std::pair<double, double>> points;
    sco::AddFaceBoundary(face, inverse, points);
    return !(sco::ShoelaceArea(points) > sco::kNegligible);
}

void CreateSelectConcealedObjects(GOVisitorRegistration&) {
    // Each mode is registered as an object of its own, because the mode fixes the ID and is not
    // restored by ReadSettings. Both start with all objects as source.
    Register(new GOVSelectConcealedObjects(GOVSelectConcealedObjects::kConcealed, 0));
    Register(new GOVSelectConcealedObjects(GOVSelectConcealedObjects::kVisible, 0));
}
