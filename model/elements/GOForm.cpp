/*
 * Implements a placed form XObject: the drawing, its Matrix and its BBox live in a PDF stream that
 * several placements may share through one resource, while the placement's own matrix and graphics
 * state live in the form object. Content is parsed on demand by GetContent, with names resolved
 * through GetResourceManager, and both are dropped when the form moves to another resource. Edits
 * of the dictionary ask for the change permission, give the form a stream of its own, write to it
 * and then call NotifyChanged. Edited content goes back through MakeUnique, which generates the
 * stream anew, in place or as a copy. A walk enters by Process, which keeps the form on the
 * context stack for as long as its parts are visited.
 */
#include "model/elements/GOForm.h"
#include "model/elements/GOFormBox.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GQuad.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategy.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOColorState.h"
#include "model/content/GOContentGenerator.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOContentParser.h"
#include "model/content/GOLineState.h"
#include "model/content/GOProcessOnceContent.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOTextState.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOPatternResource.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOTransparencyState.h"
#include "pdf/objects/GACloneKeepStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPartialCloneStrategy.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "pdf/objects/GAStream.h"

#include "model/elements/GOUncoloredTilingColorSpace.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Raised for a form without a form resource and also when reading the Resources entry fails in
// GetResourceManager, so the code alone does not tell a catcher which of the two happened.
constexpr int32_t kMissingFormResources = 1115002;
// Used in both directions: Process reports it to the visitor's handler and skips the form, while a
// write-back throws it to the caller of MakeUnique.
constexpr int32_t kFormPaintsItself = 1121015;
constexpr uint32_t kChangeDocument = 4;
constexpr int32_t kGOFormPageContentKind = 6;
constexpr int32_t kGOFormFormContentKind = 7;
constexpr int32_t kPatternKind = 71;

// Process walks the form's clip state if the strategy wants at least one of these kinds.
const GOObjectKindSet& FormClipKinds() {
    static const GOObjectKindSet kinds = GOObjectKindSet(22) | GOObjectKindSet(26) |
                                         GOObjectKindSet(47) | GOObjectKindSet(48) |
                                         GOObjectKindSet(49);
    return kinds;
}

// Points are row vectors, as in PDF: x' = a*x + c*y + e and y' = b*x + d*y + f. The matrix [2 0 0
// 3 10 20] takes (1, 1) to (12, 23).
GPointBase<double> FormMap(const GMatrix& m, double x, double y) {
    return GPointBase<double>(m.mA * x + m.mC * y + m.mE, m.mB * x + m.mD * y + m.mF);
}

// The corners go round the rectangle, so that out[i] and out[(i + 1) % 4] are joined by an edge.
// IntersectsQuad relies on this order; listed row by row, two of its edges would be diagonals.
void FormCorners(const GRectBase<double>& r, GPointBase<double> (&out)[4]) {
    out[0] = {r.mX0, r.mY0};
    out[1] = {r.mX1, r.mY0};
    out[2] = {r.mX1, r.mY1};
    out[3] = {r.mX0, r.mY1};
}

// Takes the extremes over all four points, because after a rotation or mirroring the first and
// third corner need no longer be the lowest and the highest.
GRectBase<double> FormBoundsOf(const GPointBase<double> (&points)[4]) {
    GRectBase<double> box(points[0].mX, points[0].mY, points[0].mX, points[0].mY);
    for (const GPointBase<double>& p : points) {
        box.mX0 = std::min(box.mX0, p.mX);
        box.mY0 = std::min(box.mY0, p.mY);
        box.mX1 = std::max(box.mX1, p.mX);
        box.mY1 = std::max(box.mY1, p.mY);
    }
    return box;
}

// Works on a copy, so neither argument changes. Callers pass the matrix that applies first as m,
// for instance the form's Matrix, and the placement's matrix as n.
GMatrix FormTimes(const GMatrix& m, const GMatrix& n) {
    GMatrix product = m;
    product.Concat(n);
    return product;
}

// Compares with a tolerance because a product of matrices that cancel out rarely comes to exactly
// 1 and 0. UpdateStateOverrides builds no overrides for such a product.
bool FormIsNearlyIdentity(const GMatrix& m) {
    return GComparisonTolerance::IsNearlyEqual(m.mA, 1) &&
           GComparisonTolerance::IsNearlyEqual(m.mB, 0) &&
           GComparisonTolerance::IsNearlyEqual(m.mC, 0) &&
           GComparisonTolerance::IsNearlyEqual(m.mD, 1) &&
           GComparisonTolerance::IsNearlyEqual(m.mE, 0) &&
           GComparisonTolerance::IsNearlyEqual(m.mF, 0);
}

// Whether the open segments ab and cd cross or touch.
bool FormSegmentsMeet(const GPointBase<double>& a, const GPointBase<double>& b,
                      const GPointBase<double>& c, const GPointBase<double>& d) {
    // The sign tells on which side of the line op the point q lies, and 0 means on the line. With
    // o (0, 0), p (1, 0) and q (0, 1) the value is 1, so q is to the left.
    const auto cross = [](const GPointBase<double>& o, const GPointBase<double>& p,
                          const GPointBase<double>& q) {
        return (p.mX - o.mX) * (q.mY - o.mY) - (p.mY - o.mY) * (q.mX - o.mX);
    };
    // Tests just the bounding box of o and p. That places q on the segment if q is already known
    // to lie on the line, which is why each use below is paired with a cross product of 0.
    const auto within = [](const GPointBase<double>& o, const GPointBase<double>& p,
                           const GPointBase<double>& q) {
        return std::min(o.mX, p.mX) <= q.mX && q.mX <= std::max(o.mX, p.mX) &&
               std::min(o.mY, p.mY) <= q.mY && q.mY <= std::max(o.mY, p.mY);
    };
    const double d1 = cross(c, d, a);
    const double d2 = cross(c, d, b);
    const double d3 = cross(a, b, c);
    const double d4 = cross(a, b, d);
    // A proper crossing needs the ends of each segment on opposite sides of the other. For
    // (0,0)-(2,2) and (0,2)-(2,0) the four values are -4, 4, 4 and -4, so they cross.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // Covers touching ends and overlap along one line, where a product is 0 and the strict signs
    // above fail. With (0,0)-(2,0) and (1,0)-(1,3), d3 is 0 and (1,0) lies within the first
    // segment, so they meet.
    return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) ||
           (d3 == 0 && within(a, b, c)) || (d4 == 0 && within(a, b, d));
}

bool FormHasKind(const GOObject& object, int32_t kind) {
    return object.GetKindSet().Intersects(GOObjectKindSet(kind));
}

// Pops the form's entry of the context stacks on every way out.
struct FormScope {
    GOContextStack::Token mToken;
    ~FormScope() { GOContextStack::Pop(mToken); }
};

// The streams whose contents are being written back, outermost first: a form whose content
// paints, directly or through other forms, a form over a stream on the chain would be written
// back without end.
std::vector<const GAObjectImp*>& FormWriteBackChain() {
    static std::vector<const GAObjectImp*> chain;
    return chain;
}

struct FormWriteBackScope {
    explicit FormWriteBackScope(const GAObjectImp* stream) {
        std::vector<const GAObjectImp*>& chain = FormWriteBackChain();
        // The stream is compared by its implementation object, so two handles of one stream count
        // as the same. The size limit stops long chains of different streams. Both checks come
        // before the push: a throwing constructor runs no destructor, so nothing is popped that
        // was not pushed.
        if (std::find(chain.begin(), chain.end(), stream) != chain.end() ||
            chain.size() >= size_t(GOContentGenerator::kMaxWriteBackDepth))
            throw GOSimpleException(kFormPaintsItself);
        chain.push_back(stream);
    }
    // Removes the last entry whatever it is, so these scopes must end in the reverse order of
    // their creation, as local variables do.
    ~FormWriteBackScope() { FormWriteBackChain().pop_back(); }
    FormWriteBackScope(const FormWriteBackScope&) = delete;
    FormWriteBackScope& operator=(const FormWriteBackScope&) = delete;
};

GOFormResource* NewFormResource(GODocument& document, const GRectBase<double>& bbox) {
    auto* resource = new GOFormResource(document, bbox);
    GOObjectFactory::Instance()->RegisterResource(resource);
    return resource;
}

} // namespace

// The union of the elements' boxes, each first cut to its clip. Objects that are not elements, and
// those clipped away entirely, add nothing; if none is left the answer is 0 0 0 0. A box from 100
// to 200 under a clip from 150 to 300 counts as 150 to 200.
GRectBase<double> FormBoxOfObjects(const std::vector<GOContentObject*>& objects) {
    bool any = false;
    GRectBase<double> all(0, 0, 0, 0);
    for (GOContentObject* object : objects) {
        auto* element = dynamic_cast<GOElement*>(object);
        if (element == nullptr)
            continue;
        GRectBase<double> box;
        element->GetBBox(box, 0);
        if (GOClippingObject* clip = element->GetClipState()) {
            GRectBase<double> clipBox;
            clip->GetBBox(clipBox, 0);
            box = GRectBase<double>(std::max(box.mX0, clipBox.mX0), std::max(box.mY0, clipBox.mY0),
                                    std::min(box.mX1, clipBox.mX1), std::min(box.mY1, clipBox.mY1));
            // The comparison is strict, so a box of zero width or height, such as that of a
            // horizontal line, still counts.
            if (box.mX0 > box.mX1 || box.mY0 > box.mY1)
                continue;
        }
        // The first box replaces the zero rectangle instead of being joined with it; otherwise the
        // origin would belong to every result.
        if (!any) {
            all = box;
            any = true;
        } else {
            all = GRectBase<double>(std::min(all.mX0, box.mX0), std::min(all.mY0, box.mY0),
                                    std::max(all.mX1, box.mX1), std::max(all.mY1, box.mY1));
        }
    }
    return all;
}

// ---- Construction

GOForm::GOForm() {
    InitialiseDefaults();
}

GOForm::GOForm(GODocument& document, const GRectBase<double>& bbox)
    : GOXObject(NewFormResource(document, bbox)) {
    // The state parts come first, then the resource manager, which is built here rather than on
    // demand so that it exists when UpdateDefaultSpaces runs. The form attaches itself as an
    // observer last, when it is ready to be told of changes.
    InitialiseDefaults();
    GetResourceManager();
    UpdateDefaultSpaces();
    if (GOFormResource* resource = GetFormResource())
        resource->Attach(this, 0);
}

GOForm::GOForm(GODocument& document, std::vector<std::unique_ptr<GOContentObject>>& objects)
    : GOForm(document, [&objects] {
          // The box is worked out as an argument of the delegated constructor, while the list
          // still owns its objects. The body then moves them out, after which the list holds null
          // pointers.
          std::vector<GOContentObject*> raw;
          for (const auto& object : objects)
              raw.push_back(object.get());
          return FormBoxOfObjects(raw);
      }()) {
    // Called for its effect: it creates mContent, which the loop appends to and which is null
    // until then.
    GetContent();
    for (auto& object : objects)
        mContent->Append(std::move(object));
    objects.clear();
}

GOForm::GOForm(GODocument& document, const std::vector<GOContentObject*>& objects,
               GOCloneStrategy& strategy)
    : GOForm(document, FormBoxOfObjects(objects)) {
    GetContent();
    for (GOContentObject* object : objects) {
        std::unique_ptr<GOObject> clone = object->Clone(strategy);
        auto* contentObject = dynamic_cast<GOContentObject*>(clone.get());
        if (contentObject == nullptr)
            continue;
        // Ownership is given up only after the cast has succeeded, so a clone that is not a
        // content object is still freed by its pointer when the loop goes on.
        clone.release();
        mContent->Append(std::unique_ptr<GOContentObject>(contentObject));
    }
}

GOForm::GOForm(GOFormResource* resource) : GOXObject(resource) {
    InitialiseDefaults();
    if (resource != nullptr)
        resource->Attach(this, 0);
}

GOForm::GOForm(const GOForm& other, GOCloneStrategy& strategy)
    : GOXObject(other, strategy), GOContainer(other, strategy),
      GOTransparencyGroup(), GObserverT<>(), mStateParameterBits(other.mStateParameterBits) {
    // The state parts are cloned rather than shared, so a later change to a part of one form does
    // not show in the other. A null part stays null.
    if (!other.mLine.IsNull())
        mLine = other.mLine->Clone();
    if (!other.mColor.IsNull())
        mColor = other.mColor->Clone(strategy);
    if (!other.mText.IsNull())
        mText = other.mText->Clone(strategy);
    if (!other.mTransparency.IsNull())
        mTransparency = GOTransparencyState::Copy(*other.mTransparency, strategy);
    if (!other.mColorOverride.IsNull())
        mColorOverride = other.mColorOverride->Clone(strategy);
    if (other.mContent) {
        mContent.reset(static_cast<GOFormContent*>(other.mContent->Clone(strategy).release()));
        // The cloned content must belong to the new form, so it is bound to it before the form is
        // used.
        mContent->SetForm(this);
    }
    if (GOFormResource* resource = GetFormResource())
        resource->Attach(this, 0);
}

void GOForm::InitialiseDefaults() {
    GOGraphicsState* defaults = GOGraphicsState::Default();
    // Without defaults the parts stay null. FillGraphicsState skips null parts, so such a form
    // leaves the matching parts of a state as they were.
    if (defaults == nullptr)
        return;
    mLine = defaults->GetLineState();
    mColor = defaults->GetColorState();
    mText = defaults->GetTextState();
    mTransparency = defaults->GetTransparencyState();
}

GOForm::~GOForm() {
    // Detaching comes first so that the resource cannot call Changed on a form that is being taken
    // down. The content goes next, while the resource manager it was parsed with still exists, and
    // the manager goes last because WriteBackResources reads it.
    if (GOFormResource* resource = GetFormResource())
        resource->Detach(this);
    mContent.reset();
    try {
        WriteBackResources();
    } catch (const GException&) {
        // A destructor cannot report; the resources stay as they were in the stream.
    }
    mResourceManager.reset();
}

void GOForm::WriteBackResources() {
    if (!mResourceManager || !mResourceManager->IsModified())
        return;
    const GAObject& dict = mResourceManager->GetResourcesDict();
    // An empty dictionary is not written, so a stream without a Resources entry stays without one.
    // NeedsRewrite takes the missing entry as a reason to generate the content of a nested form
    // anew.
    if (dict.GetType() != GAObjectImp::kDict || GADict(dict).GetCount() == 0)
        return;
    if (GOFormResource* resource = GetFormResource())
        resource->GetStream().GetDict().Put(GName("Resources"), dict);
}

const GOObjectKindSet& GOForm::GetKindSet() const {
    static const GOObjectKindSet kinds = GOObjectKindSet::FromKinds({1, 4, 12, 18, 27, 28});
    return kinds;
}

std::unique_ptr<GOObject> GOForm::Clone(GOCloneStrategy& strategy) const {
    return std::unique_ptr<GOObject>(new GOForm(*this, strategy));
}

GOFormResource* GOForm::GetFormResource() const {
    // Null stands both for no resource and for a resource of another class, so callers need one
    // check for the two cases.
    return dynamic_cast<GOFormResource*>(GetResource());
}

// Marking the content makes NeedsRewrite answer true and keeps Changed from discarding it. Content
// not yet read needs no mark: it will be parsed from the stream as it stands by then.
void GOForm::NotifyChanged() {
    GOContentObject::NotifyChanged();
    if (mContent)
        mContent->SetChanged();
}

// ---- Copy-on-write of the resource

void GOForm::RequireChangePermission() const {
    // The document being walked, and the one holding the stream when the form is used outside a
    // walk.
    if (GODocument* document = GOContextStack::CurrentDocument())
        document->RequirePermission(kChangeDocument);
    if (GOFormResource* resource = GetFormResource()) {
        const GADoc doc = resource->GetStream().GetDoc();
        if (doc.IsValid())
            GODocument::RequireDocPermission(doc, kChangeDocument);
    }
}

void GOForm::MoveResource(GOResource* resource) {
    // Holds the old resource until the switch is over, since the form's reference may be the last
    // one. Cached content, resource manager and matrix are not touched here: callers whose new
    // stream differs from the old one must clear them.
    const GSharedObject<GOResource> keep(GetResource());
    if (GOFormResource* old = GetFormResource())
        old->Detach(this);
    AssignResource(resource);
    if (GOFormResource* now = GetFormResource())
        now->Attach(this, 0);
}

GOFormResource& GOForm::CopyOnWrite(GACloneStrategy& strategy) {
    GOFormResource* resource = GetFormResource();
    if (resource == nullptr)
        throw GOSimpleException(kMissingFormResources);
    // MakeUnique hands back the same resource when no copy was needed, and then nothing moves.
    // After a copy the form sits on another resource, so callers must use the reference returned
    // here and not one fetched before the call.
    GOResource* copy = resource->MakeUnique(strategy);
    if (copy != resource)
        MoveResource(copy);
    return *GetFormResource();
}

GOFormResource& GOForm::CopyOnWriteShallow() {
    GAShallowCloneStrategy shallow;
    return CopyOnWrite(shallow);
}

// For setters that write inside the Group dictionary. A shallow copy of the stream dictionary may
// still refer to the same Group object, and a change to it would then reach other forms, so Group
// is handled in both cases: by the strategy when the stream is copied, by hand when it is not.
GOFormResource& GOForm::CopyOnWriteKeepingGroup() {
    GACloneKeepStrategy keep;
    keep.Keep(GName("Group"));
    GOFormResource* before = GetFormResource();
    GOFormResource& own = CopyOnWrite(keep);
    if (&own == before) {
        // The stream is the form's own, but an indirect Group may still be shared with other
        // streams: the form gets a copy of it.
        const GADict dict = own.GetStream().GetDict();
        GAObject group = dict.Get(GName("Group"));
        // A direct Group is part of this stream's dictionary and needs no copy; an indirect one
        // can be referred to from elsewhere. Clone makes the handle refer to the copy, which must
        // then be put back under the key.
        if (group.IsValid() && group.GetType() == GAObjectImp::kDict &&
            group.GetImp()->IsIndirect()) {
            GAShallowCloneStrategy shallow;
            group.Clone(shallow, own.GetStream().GetDoc());
            dict.Put(GName("Group"), group);
        }
    }
    return own;
}

// ---- Geometry

void GOForm::GetFormBBox(GRectBase<double>& out) const {
    GOFormResource* resource = GetFormResource();
    if (resource == nullptr)
        throw GOSimpleException(kMissingFormResources);
    resource->GetBBox(out);
}

void GOForm::GetFormMatrix(GMatrix& out) const {
    // The flag is set after the read, so a Matrix that raises is tried again at the next call. A
    // form without a resource has the identity. Code that changes the Matrix or the resource must
    // clear the flag, or the old matrix lives on.
    if (!mMatrixCached) {
        GOFormResource* resource = GetFormResource();
        mFormMatrix = GMatrix();
        if (resource != nullptr)
            resource->GetMatrix(mFormMatrix);
        mMatrixCached = true;
    }
    out = mFormMatrix;
}

void GOForm::SetFormMatrix(const GMatrix& matrix) {
    RequireChangePermission();
    // The flag is cleared and the new Matrix written before UpdateStateOverrides, which reads the
    // matrix back; in the other order the overrides would be built from the old one.
    mMatrixCached = false;
    CopyOnWriteShallow().SetMatrix(matrix);
    UpdateStateOverrides();
    NotifyChanged();
}

// The placement's matrix is held by the element and not by the stream, so no copy of the stream is
// made. The overrides depend on this matrix as well and have to follow it.
void GOForm::SetMatrix(const GMatrix& matrix) {
    GOXObject::SetMatrix(matrix);
    UpdateStateOverrides();
}

// Space 1 adds the content matrix on top of the context stack and 2 the page matrix; any other
// value stops after the placement's matrix. A placed box 0 0 10 20 under the matrix [0 1 -1 0 0 0]
// becomes -20 0 0 10. Without a resource the box is all zero, where GetFormBBox raises.
void GOForm::GetBBox(GRectBase<double>& box, int32_t space) {
    GOFormResource* resource = GetFormResource();
    if (resource == nullptr) {
        box = GRectBase<double>(0, 0, 0, 0);
        return;
    }
    GRectBase<double> placed;
    resource->GetTransformedBBox(placed);
    GPointBase<double> corners[4];
    FormCorners(placed, corners);
    const GMatrix element = GetMatrix();
    for (GPointBase<double>& p : corners)
        p = FormMap(element, p.mX, p.mY);
    if (space == 1 || space == 2) {
        const GMatrix& top =
            space == 1 ? GOContextStack::TopContentMatrix() : GOContextStack::TopPageMatrix();
        for (GPointBase<double>& p : corners)
            p = FormMap(top, p.mX, p.mY);
    }
    box = FormBoundsOf(corners);
}

bool GOForm::IntersectsQuad(const GQuad& quad) {
    GRectBase<double> bbox;
    GetFormBBox(bbox);
    GMatrix formMatrix;
    GetFormMatrix(formMatrix);
    // The corners of the BBox itself go through both matrices in one step, which keeps the exact
    // shape of a rotated form. GetBBox answers with an upright rectangle that may be larger.
    const GMatrix total = FormTimes(formMatrix, GetMatrix());
    GPointBase<double> corners[4];
    FormCorners(bbox, corners);
    GQuad placed;
    for (int i = 0; i < 4; ++i)
        placed.mPoints[i] = FormMap(total, corners[i].mX, corners[i].mY);
    // The two containment tests are needed because nested shapes have no edges that meet: a form
    // from 40 to 60 inside a quad from 0 to 100 is found by this test alone.
    if (std::all_of(std::begin(placed.mPoints), std::end(placed.mPoints),
                    [&](const GPointBase<double>& p) { return quad.Contains(p); }))
        return true;
    if (std::all_of(std::begin(quad.mPoints), std::end(quad.mPoints),
                    [&](const GPointBase<double>& p) { return placed.Contains(p); }))
        return true;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (FormSegmentsMeet(placed.mPoints[i], placed.mPoints[(i + 1) % 4], quad.mPoints[j],
                                 quad.mPoints[(j + 1) % 4]))
                return true;
    return false;
}

void GOForm::SetBBoxInSpace(const GRectBase<double>& rect, int32_t space) {
    RequireChangePermission();
    GOFormResource& resource = CopyOnWriteShallow();
    GPointBase<double> corners[4];
    FormCorners(rect, corners);
    // Undoes GetBBox from the outside in: first the matrix of the context stack, then the
    // placement's matrix. With a placement that doubles and shifts by 10, an edge at 30 becomes
    // (30 - 10) / 2 = 10. The form's own Matrix is left to SetBBoxForTransformed.
    if (space == 1 || space == 2) {
        GMatrix inverse =
            space == 1 ? GOContextStack::TopContentMatrix() : GOContextStack::TopPageMatrix();
        inverse.Invert();
        for (GPointBase<double>& p : corners)
            p = FormMap(inverse, p.mX, p.mY);
    }
    GMatrix inverseElement = GetMatrix();
    inverseElement.Invert();
    for (GPointBase<double>& p : corners)
        p = FormMap(inverseElement, p.mX, p.mY);
    resource.SetBBoxForTransformed(FormBoundsOf(corners));
    NotifyChanged();
}

// The rectangle is stored as the BBox without any mapping, so it must be in the form's own
// coordinates; SetBBoxInSpace is the way in for other spaces.
void GOForm::CopyResource(const GRectBase<double>& bbox) {
    RequireChangePermission();
    CopyOnWriteShallow().SetBBox(bbox);
    NotifyChanged();
}

bool GOForm::RemoveStructParents() {
    GOFormResource* resource = GetFormResource();
    // Checked before the permission, so a document that forbids changes raises nothing when there
    // is nothing to remove, and no copy of the stream is made for it.
    if (resource == nullptr || !resource->GetStream().GetDict().HasKey(GName("StructParents")))
        return false;
    RequireChangePermission();
    CopyOnWriteShallow().RemoveStructParents();
    NotifyChanged();
    return true;
}

// ---- Dictionary entries

GAObject GOForm::GetOPI() const {
    GOFormResource* resource = GetFormResource();
    return resource != nullptr ? resource->GetOPI() : GAObject();
}

void GOForm::SetOPI(const GAObject& opi) {
    RequireChangePermission();
    CopyOnWriteShallow().SetOPI(opi);
    NotifyChanged();
}

void GOForm::RemoveOPI() {
    RequireChangePermission();
    CopyOnWriteShallow().RemoveOPI();
    NotifyChanged();
}

void GOForm::SetOCMembership(const GAObject& membership) {
    RequireChangePermission();
    const GADict dict = CopyOnWriteShallow().GetStream().GetDict();
    // A null object removes the entry, which takes the form out of any optional content group,
    // instead of storing a null under the key.
    if (membership.IsNull())
        dict.Remove(GName("OC"));
    else
        dict.Put(GName("OC"), membership);
    NotifyChanged();
}

void GOForm::GetLastModified(GDate& out) const {
    GOFormResource* resource = GetFormResource();
    if (resource == nullptr)
        throw GOSimpleException(kMissingFormResources);
    resource->GetLastModified(out);
}

bool GOForm::HasPieceInfo() const {
    GOFormResource* resource = GetFormResource();
    return resource != nullptr && resource->HasPieceInfo();
}

GAObject GOForm::GetPieceInfo(const GName& key) const {
    GOFormResource* resource = GetFormResource();
    return resource != nullptr ? resource->GetPieceInfo(key) : GAObject();
}

// ---- Graphics state

void GOForm::SetFromGraphicsState(const GOGraphicsState& state) {
    GOXObject::SetFromGraphicsState(state);
    mLine = state.GetLineState();
    mColor = state.GetColorState();
    mText = state.GetTextState();
    mTransparency = state.GetTransparencyState();
    mTextClip = state.GetTextClip() ? 1 : 0;
    // The overrides are derived from the colour and transparency parts just replaced, so they have
    // to be rebuilt after all of them are set.
    UpdateStateOverrides();
}

void GOForm::FillGraphicsState(GOGraphicsState& state) const {
    GOXObject::FillGraphicsState(state);
    if (!mLine.IsNull())
        state.SetLineState(mLine.Get());
    if (!mColor.IsNull())
        state.SetColorState(mColor.Get());
    if (!mText.IsNull())
        state.SetTextState(mText.Get());
    if (!mTransparency.IsNull())
        state.SetTransparencyState(mTransparency.Get());
    state.SetTextClip(mTextClip != 0);
}

// Patterns and soft masks set outside the form are placed in the outer coordinates, but the form's
// content starts from an identity matrix. The overrides hold copies with the combined matrix
// divided out, so they stay where they were. This must run again whenever either matrix, the
// colours or the transparency change.
void GOForm::UpdateStateOverrides() {
    GMatrix formMatrix;
    try {
        GetFormMatrix(formMatrix);
    } catch (const GException&) {
        // An unreadable Matrix is the identity for the overrides, as for painting.
        formMatrix = GMatrix();
    }
    const GMatrix combined = FormTimes(formMatrix, GetMatrix());
    // Both are cleared before the identity test, so a form moved back to an identity placement
    // does not keep overrides of its former matrix.
    mColorOverride = nullptr;
    mTransparencyOverride = nullptr;
    if (FormIsNearlyIdentity(combined))
        return;
    if (!mColor.IsNull())
        mColorOverride = MakePatternColorOverride(*mColor, combined);
    if (GOTransparencyState* transparency = GetTransparencyState())
        mTransparencyOverride = MakeSoftMaskOverride(*transparency, combined);
}

void GOForm::GetInitialGraphicsState(GOGraphicsState& state, int32_t forContent) {
    FillGraphicsState(state);
    // With 0 the state is the one the form is painted with. Otherwise it is the state its content
    // starts from, where placement matrix and clip are reset because they already apply to the
    // form as a whole.
    if (forContent == 0)
        return;
    if (!mColorOverride.IsNull())
        state.SetColorState(mColorOverride.Get());
    state.SetMatrix(GMatrix());
    state.SetClipState(nullptr);
    // Blend mode, alpha and soft mask act on the finished group, so inside it they start neutral;
    // keeping them would apply them twice, and alpha 0.5 would come out as 0.25. A form that is no
    // group passes them on to its content, with the soft mask moved if there is an override.
    if (IsTransparencyGroup()) {
        state.SetBlendMode(GBuffer("Normal"));
        state.SetFillAlpha(1.0);
        state.SetStrokeAlpha(1.0);
        state.SetSoftMask(nullptr);
    } else if (!mTransparencyOverride.IsNull()) {
        state.SetTransparencyState(mTransparencyOverride.Get());
    }
}

// ---- Overrides of the painting state

GSharedObject<GOColorSpaceResource> GOForm::TransformPatternSpace(GOColorSpaceResource* space,
                                                                  const GMatrix& matrix) {
    if (space == nullptr)
        return GSharedObject<GOColorSpaceResource>();
    const int32_t family = space->GetType();
    // An empty pattern space has no matrix to adjust and is passed on as it is. Spaces that are
    // not patterns give null, as a null space does.
    if (family == GOColorSpaceResource::kEmptyPattern)
        return GSharedObject<GOColorSpaceResource>(space);
    if (family != GOColorSpaceResource::kShadingPattern &&
        family != GOColorSpaceResource::kTilingPattern &&
        family != GOColorSpaceResource::kUncoloredTilingPattern)
        return GSharedObject<GOColorSpaceResource>();
    const GADoc doc = space->GetPDFObject().GetDoc();
    const bool hasDoc = doc.IsValid();
    // The pushed state has to be popped on both ways out, hence the catch-all that pops and throws
    // again. The recursive call below adds a balanced pair of its own.
    if (hasDoc)
        doc.PushModifiedState();
    GSharedObject<GOColorSpaceResource> copy;
    try {
        GOCloneStrategyShallow shallow(doc);
        copy = static_cast<GOColorSpaceResource*>(space->CloneResource(shallow));
        // This kind wraps another pattern that carries the matrix, so the inner one is transformed
        // by recursion and set into the copied wrapper.
        if (family == GOColorSpaceResource::kUncoloredTilingPattern) {
            auto* uncolored = dynamic_cast<GOUncoloredTilingColorSpace*>(copy.Get());
            if (uncolored != nullptr && uncolored->GetPattern() != nullptr) {
                const GSharedObject<GOColorSpaceResource> pattern =
                    TransformPatternSpace(uncolored->GetPattern(), matrix);
                uncolored->SetPattern(pattern.Get());
            }
        } else if (auto* pattern = dynamic_cast<GOPatternResource*>(copy.Get())) {
            GMatrix patternMatrix;
            pattern->GetMatrix(patternMatrix);
            GMatrix inverse;
            matrix.Inverted(inverse);
            // The inverse is applied after the pattern's own matrix. If the form doubles and the
            // pattern scales by 6, the copy scales by 3, and painting through the form brings it
            // back to 6.
            pattern->SetMatrix(FormTimes(patternMatrix, inverse));
        }
    } catch (...) {
        if (hasDoc)
            doc.PopModifiedState();
        throw;
    }
    if (hasDoc)
        doc.PopModifiedState();
    return copy;
}

GSharedObject<GOColorState> GOForm::MakePatternColorOverride(const GOColorState& part,
                                                             const GMatrix& matrix) {
    // Stays null when neither colour is a pattern, and then the form's own colour state is used.
    // When both are patterns the state is cloned once and both spaces are set in that clone; the
    // state passed in is not changed.
    GSharedObject<GOColorState> answer;
    GOColorSpaceResource* fill = part.GetFillColor().GetColorSpace();
    GOColorSpaceResource* stroke = part.GetStrokeColor().GetColorSpace();
    GOCloneStrategyShallow shallow;
    if (fill != nullptr && FormHasKind(*fill, kPatternKind)) {
        answer = part.Clone(shallow);
        answer->SetFillColorSpace(TransformPatternSpace(fill, matrix).Get());
    }
    if (stroke != nullptr && FormHasKind(*stroke, kPatternKind)) {
        if (answer.IsNull())
            answer = part.Clone(shallow);
        answer->SetStrokeColorSpace(TransformPatternSpace(stroke, matrix).Get());
    }
    return answer;
}

GSharedObject<GOTransparencyState> GOForm::MakeSoftMaskOverride(const GOTransparencyState& part,
                                                                const GMatrix& matrix) {
    // Null means that no override is needed; without a soft mask nothing in this state depends on
    // the matrix.
    if (part.GetSoftMask() == nullptr)
        return GSharedObject<GOTransparencyState>();
    GOCloneStrategyShallow shallow;
    GSharedObject<GOTransparencyState> copy = GOTransparencyState::Copy(part, shallow);
    GMatrix inverse;
    matrix.Inverted(inverse);
    copy->SetSoftMaskMatrix(FormTimes(part.GetSoftMaskMatrix(), inverse));
    return copy;
}

// ---- Container part

GOResourceManager* GOForm::GetResources() {
    return GetResourceManager();
}

GOResourceManager* GOForm::GetResourceManager() {
    if (mResourceManager)
        return mResourceManager.get();
    GOFormResource* resource = GetFormResource();
    if (resource == nullptr)
        throw GOSimpleException(kMissingFormResources);
    try {
        const GAStream& stream = resource->GetStream();
        const GAObject resources = stream.GetDict().Get(GName("Resources"));
        // A missing Resources entry, or one that is not a dictionary, gives a manager for the
        // stream's document instead of an error.
        if (resources.GetType() == GAObjectImp::kDict)
            mResourceManager = std::make_unique<GOResourceManager>(resources);
        else
            mResourceManager = std::make_unique<GOResourceManager>(stream.GetDoc());
    } catch (const GAException&) {
        throw GOSimpleException(kMissingFormResources);
    }
    // Names the form lacks are looked up where the renderers look them up: in the resources of
    // the form that paints it, else in the page's.
    GOContent* owner = GetOwnerContent();
    auto* painter = owner != nullptr ? dynamic_cast<GOForm*>(owner->GetContainer()) : nullptr;
    // A form must not become the parent of its own manager, or the search for a missing name would
    // go round in a circle. The parent is chosen when the manager is built and stays until the
    // manager is dropped or MakeUnique cuts it off.
    if (painter != nullptr && painter != this)
        mResourceManager->SetParent(painter->GetResourceManager(), false);
    else if (GOPage* page = GOContextStack::TopPage())
        mResourceManager->SetParent(page->GetResources(), false);
    return mResourceManager.get();
}

GOContent* GOForm::GetContent() {
    if (mContent)
        return mContent.get();
    GOFormResource* resource = GetFormResource();
    // The content is stored before parsing because the parser fills it in place. A form without a
    // resource gets empty content. The returned pointer is borrowed: SetResource, Changed and
    // ProcessFormResource can destroy the content behind it.
    mContent = std::make_unique<GOFormContent>(this);
    if (resource == nullptr)
        return mContent.get();
    // A content that could not be read whole is not kept: every caller meets the failure rather
    // than the part read, the first one and the next alike.
    try {
        GTable<GAObject> streams;
        streams.Append(resource->GetStream());
        GOContentParser parser;
        parser.Parse(streams, *GetResourceManager(), *mContent);
    } catch (...) {
        mContent.reset();
        throw;
    }
    return mContent.get();
}

void GOForm::SetUsageMasks(uint32_t own, uint32_t nested, uint32_t secondNested) {
    GOContainer::SetUsageMasks(own, nested, secondNested);
    // The container that holds this form may have masks that were gathered with the old ones of
    // this form, so it is told to work them out again.
    if (GOContent* owner = GetOwnerContent())
        if (GOContainer* container = owner->GetContainer())
            container->InvalidateUsageMasks();
}

void GOForm::SetResource(GOResource* resource) {
    if (resource == GetResource())
        return;
    // Content and manager were read from the old stream and go before the move. The matrix flag
    // must be cleared before the overrides are rebuilt. With no content left, NotifyChanged marks
    // nothing for rewriting.
    mContent.reset();
    mResourceManager.reset();
    MoveResource(resource);
    mMatrixCached = false;
    UpdateStateOverrides();
    NotifyChanged();
}

// Called when the shared resource reports a change, for example after another placement wrote the
// stream in place. Unedited content is dropped and read again at the next GetContent; edited
// content is kept, since dropping it would lose the edits.
void GOForm::Changed(GSubjectT<>*) {
    // During the form's own write-back the content already matches the stream. Dropping it here
    // would also leave MakeUnique with a null mContent when it clears the change mark.
    if (mWriting)
        return;
    if (mContent && !mContent->IsChanged())
        mContent.reset();
}

// ---- Transparency group

bool GOForm::IsTransparencyGroup() const {
    GOFormResource* resource = GetFormResource();
    return resource != nullptr && resource->IsTransparencyGroup();
}

GOColorSpaceResource* GOForm::GetGroupColorSpace() {
    GOFormResource* resource = GetFormResource();
    return resource != nullptr ? resource->GetGroupColorSpace() : nullptr;
}

bool GOForm::IsKnockout() const {
    GOFormResource* resource = GetFormResource();
    return resource != nullptr && resource->IsKnockout();
}

bool GOForm::IsIsolated() const {
    GOFormResource* resource = GetFormResource();
    return resource != nullptr && resource->IsIsolated();
}

void GOForm::RemoveTransparencyGroup() {
    RequireChangePermission();
    CopyOnWriteShallow().RemoveTransparencyGroup();
    NotifyChanged();
}

void GOForm::MakeTransparencyGroup() {
    RequireChangePermission();
    CopyOnWriteShallow().MakeTransparencyGroup();
    NotifyChanged();
}

void GOForm::SetKnockout(bool knockout) {
    // The Group dictionary is copied too: it may be shared with other forms.
    RequireChangePermission();
    CopyOnWriteKeepingGroup().SetKnockout(knockout);
    NotifyChanged();
}

void GOForm::SetGroupColorSpace(GOColorSpaceResource* space) {
    RequireChangePermission();
    CopyOnWriteKeepingGroup().SetGroupColorSpace(space);
    NotifyChanged();
}

void GOForm::SetIsolated(bool isolated) {
    RequireChangePermission();
    CopyOnWriteKeepingGroup().SetIsolated(isolated);
    NotifyChanged();
}

// ---- Processing

bool GOForm::IsStreamBeingProcessed() const {
    GOFormResource* resource = GetFormResource();
    if (resource == nullptr)
        return false;
    const GAObjectImp* stream = resource->GetStream().GetImp();
    // Streams are compared rather than forms: when a form paints itself through another one, the
    // inner placement is a different GOForm object over the same stream. Process asks this before
    // it pushes the form.
    for (int32_t i = GOContextStack::GetFormDepth() - 1; i > 0; --i) {
        GOForm* form = GOContextStack::FormAt(i);
        if (form == nullptr || form == this)
            continue;
        GOFormResource* other = form->GetFormResource();
        if (other != nullptr && other->GetStream().GetImp() == stream)
            return true;
    }
    return false;
}

void GOForm::ProcessGroupColorSpace(GOVisitor& visitor) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    if (!strategy.GetOfferGroupColorSpaces())
        return;
    GOColorSpaceResource* space = GetGroupColorSpace();
    if (space == nullptr)
        return;
    if (strategy.FirstVisitOfResource(space, visitor) && IsSelected()) {
        // Keeps the old space alive while the strategy replaces it and the form takes a new one,
        // because TranslateObject still needs the pair.
        const GSharedObject<GOResource> old(space);
        const GSharedObject<GOResource> replacement = strategy.ReplaceResource(space);
        strategy.TranslateObject(old.Get(), replacement.Get(), false);
        SetGroupColorSpace(dynamic_cast<GOColorSpaceResource*>(replacement.Get()));
        strategy.Stop();
    }
}

void GOForm::ProcessFormResource(GOVisitor& visitor) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    GOResource* resource = GetResource();
    if (resource == nullptr || !strategy.WantsKinds(GOObjectKindSet(GOFormResource::kKind)))
        return;
    if (strategy.FirstVisitOfResource(resource, visitor) && IsSelected()) {
        const GSharedObject<GOResource> old(resource);
        const GSharedObject<GOResource> replacement = strategy.ReplaceResource(resource);
        // Cleared even if the strategy gives back the same resource, since it may have changed
        // that resource itself. Content and manager are dropped only for a different one.
        mMatrixCached = false;
        if (replacement.Get() != old.Get()) {
            mContent.reset();
            mResourceManager.reset();
            MoveResource(replacement.Get());
        }
        strategy.TranslateObject(old.Get(), replacement.Get(), false);
        strategy.Stop();
        NotifyChanged();
    }
}

void GOForm::Process(GOVisitor& visitor) {
    if (IsStreamBeingProcessed()) {
        // A damaged file whose form paints itself would otherwise be entered without end.
        try {
            // HandleException takes no argument and is called from catch blocks, so the error is
            // thrown and caught on the spot to reach it in the same way.
            throw GOSimpleException(kFormPaintsItself);
        } catch (const GException&) {
            visitor.GetExceptionHandler().HandleException();
        }
        return;
    }
    const FormScope scope{GOContextStack::PushForm(this)};
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    if (strategy.WantsKinds(FormClipKinds()))
        ProcessClipState(visitor);
    ProcessSoftMask(visitor);
    // From here on each stage has its own try block: a failure goes to the visitor's handler and
    // the later stages still run, so LeaveForm is called even if EnterForm or the content failed.
    // Exceptions from the clip state and the soft mask above go to the caller, with the scope
    // still popping the form.
    try {
        ProcessGroupColorSpace(visitor);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    try {
        visitor.EnterForm(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    try {
        ProcessFormResource(visitor);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    if (strategy.WantsKinds(GOObjectKindSet(kGOFormFormContentKind))) {
        try {
            // Content that is already loaded is used in either mode because it may hold edits that
            // the stream does not have yet. This stage follows ProcessFormResource, so the content
            // comes from the resource the strategy settled on.
            if (strategy.GetMode() == 0 || mContent) {
                GetContent()->Process(visitor);
            } else if (GetFormResource() != nullptr) {
                // A walk that keeps nothing reads the stream once, its objects going to the
                // visitor as they come.
                GOProcessOnceContent once(this, visitor);
                GTable<GAObject> streams;
                streams.Append(GetFormResource()->GetStream());
                GOContentParser parser;
                parser.Parse(streams, *GetResourceManager(), once);
            }
        } catch (const GException&) {
            visitor.GetExceptionHandler().HandleException();
        }
    }
    try {
        visitor.LeaveForm(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

// ---- Writing back

bool GOForm::NeedsRewrite() const {
    // Content that is missing or incomplete is not written, since generating from a part would
    // lose the rest of the stream.
    if (!mContent || !mContent->IsComplete())
        return false;
    if (mContent->IsChanged())
        return true;
    // Unchanged content is still rewritten if the form lacks Resources and does not sit directly
    // on a page: its names are then found through an outer form or the page, and generating it
    // anew gives it a dictionary of its own. A form without an owner counts as not on a page.
    GOContent* owner = GetOwnerContent();
    const bool onPage = owner != nullptr && FormHasKind(*owner, kGOFormPageContentKind);
    GOFormResource* resource = GetFormResource();
    return !onPage && resource != nullptr &&
           !resource->GetStream().GetDict().HasKey(GName("Resources"));
}

void GOForm::MakeUnique(bool compress, bool inPlace, GOFormCopies* copies) {
    if (!NeedsRewrite())
        return;
    RequireChangePermission();
    GOFormResource* resource = GetFormResource();
    // A handle of its own rather than a reference into the resource, because MoveResource below
    // may let the old resource go while the stream is still needed.
    const GAStream stream = resource->GetStream();
    // Holds the stream on the chain until the method returns. Generating the content can bring
    // nested forms back into this method, where a stream already on the chain raises 1121015.
    const FormWriteBackScope writing(stream.GetImp());
    const GADoc doc = stream.GetDoc();
    const GADict dict = stream.GetDict();

    GOResourceManager& manager = *GetResourceManager();
    // The old entry is fetched before the manager gets a fresh dictionary and is then copied into
    // it, so the stream's own dictionary is not altered while generating. Cutting the parent keeps
    // the new content from relying on names that belong to the page or to an outer form.
    const GAObject oldResources = dict.Get(GName("Resources"));
    manager.SetResourcesDict(GADict(doc, GAObjectImp::kCreateDirect));
    if (oldResources.GetType() == GAObjectImp::kDict)
        manager.CopyResourcesFrom(oldResources);
    manager.SetParent(nullptr, false);

    GTable<GAFilter> filters;
    if (compress)
        filters.Append(MakeFlateFilter(1, 8, 1, 1));

    std::unique_ptr<GInStream> data;
    {
        GOContentGenerator generator(&manager);
        if (copies != nullptr)
            generator.ShareFormCopies(*copies);
        mContent->Process(generator);
        data = generator.TakeStream();
    }
    // Read after the generator is done, because generating can still add resources to the
    // dictionary.
    const GADict newResources = manager.GetWritableResources();

    // Writing in place changes the stream for every placement that shares it. The other branch
    // leaves that stream as it was and moves this form alone to a new or already shared copy.
    if (inPlace) {
        dict.Remove(GName("Name"));
        dict.Put(GName("Resources"), newResources);
        stream.SetData(*data, filters, false);
        if (resource->HasPieceInfo())
            resource->MarkModified();
        // Notify also reaches this form, whose Changed must ignore the call. The flag is reset on
        // both ways out; left set, it would make the form deaf to later changes of the resource.
        mWriting = true;
        try {
            resource->Notify();
        } catch (...) {
            mWriting = false;
            throw;
        }
        mWriting = false;
    } else {
        GADict copy(doc, GAObjectImp::kCreateDirect);
        GAShallowCloneStrategy shallow;
        copy.CopyEntriesFrom(dict, shallow);
        copy.Remove(GName("Name"));
        copy.Put(GName("Resources"), newResources);
        // A form whose dictionary is marked modified below gets a stream of its own.
        const bool share = copies != nullptr && !HasPieceInfo();
        GBuffer bytes;
        GAStream shared;
        GADict before;
        if (share) {
            // The generated stream is read out into a buffer here, so the new stream further down
            // is built from these bytes and not from data, which is used up.
            data->CopyAllTo(bytes);
            if (copies->Find(stream, bytes, copy, shared)) {
                // The resources the generation named are the shared stream's, entry for entry.
                manager.SetResourcesDict(shared.GetDict().Get(GName("Resources")));
            } else {
                // A snapshot for comparing with later placements. It is taken now because the
                // dictionary itself is handed to the new stream below, and entries put in for that
                // stream would spoil the comparison.
                before = GADict(doc, GAObjectImp::kCreateDirect);
                before.CopyEntriesFrom(copy, shallow);
            }
        }
        // The content read for the comparison is not read from the source again.
        const GAStream fresh = shared.IsValid() ? shared
                               : share          ? GAStream(doc, copy, bytes, false, filters)
                                                : GAStream(doc, copy, *data, false, filters);
        GOResource* next = GOObjectFactory::Instance()->GetXObjectResource(fresh);
        if (next == nullptr)
            throw GOSimpleException(kMissingFormResources);
        // Recorded only after the factory accepted the stream, so a failed copy is not offered to
        // the next placement, and only if it is new, so a copy that was found is not listed twice.
        if (share && !shared.IsValid())
            copies->Add(stream, bytes, before, fresh);
        // SetResource would not do here: it drops the content and the manager, which are still in
        // use and already match the new stream.
        MoveResource(next);
        mMatrixCached = false;
        if (HasPieceInfo()) {
            CopyOnWriteShallow().MarkModified();
            NotifyChanged();
        }
    }
    // The marks are cleared last, so an exception before this point leaves edited content marked
    // and a later call writes it. Clearing the manager's mark also keeps the destructor from
    // writing the same resources again.
    manager.ClearModified();
    mContent->ClearChanged();
}

// ---- Copies shared by placements

struct GOFormCopies::Entry {
    // Part of the key: copies made from different source streams are not merged, even if data and
    // dictionary agree.
    GAStream mSource;
    GBuffer mData;
    // The dictionary as it was before the copy's stream was built, which is the state that Find
    // gets from its caller too.
    GADict mDict;
    GAStream mCopy;
};

GOFormCopies::GOFormCopies() = default;

GOFormCopies::~GOFormCopies() = default;

bool GOFormCopies::Find(const GAStream& source, const GBuffer& data, const GADict& dict,
                        GAStream& copy) const {
    for (const Entry& entry : mEntries) {
        // The source and data tests come first, so dictionaries are compared just for entries that
        // could match. When nothing matches, copy is left as it was, and MakeUnique then sees an
        // invalid handle.
        if (entry.mSource != source || !(entry.mData == data))
            continue;
        if (entry.mDict.IsEquivalent(dict)) {
            copy = entry.mCopy;
            return true;
        }
    }
    return false;
}

void GOFormCopies::Add(const GAStream& source, const GBuffer& data, const GADict& dict,
                       const GAStream& copy) {
    mEntries.push_back(Entry{source, data, dict, copy});
}

// Makes a new form with the dictionary of the given one, its graphics state and its marked content
// state, but with no stream data and no Resources. No objects are added here; filling the content
// is up to the caller. The source form is not given another resource.
std::unique_ptr<GOForm> BuildFormFromObjects(GOForm& form, GOCloneStrategy& strategy) {
    form.mMatrixCached = false;
    GOFormResource* resource = form.GetFormResource();
    if (resource == nullptr)
        throw GOSimpleException(kMissingFormResources);
    // A strategy without a target document builds the form in the document of the source stream.
    const GADoc target = strategy.GetTargetDoc().IsValid() ? strategy.GetTargetDoc()
                                                           : resource->GetStream().GetDoc();
    GAObject dict = resource->GetStream().GetDict();
    GAPartialCloneStrategy partial;
    partial.OmitKey(GName("Resources"));
    // Clone makes the handle refer to the copy in the target document, so the source stream's
    // dictionary is not the one used for the new stream.
    dict.Clone(partial, target);
    const GAStream stream(target, GADict(dict), GBuffer(), false, GTable<GAFilter>());
    auto* formResource =
        dynamic_cast<GOFormResource*>(GOObjectFactory::Instance()->GetXObjectResource(stream));
    if (formResource == nullptr)
        throw GOSimpleException(kMissingFormResources);
    auto built = std::make_unique<GOForm>(formResource);
    GOGraphicsState state;
    form.FillGraphicsState(state);
    // The state is cloned with the strategy, so its parts follow the form to the target document.
    // Setting it also builds the overrides for the new placement.
    built->SetFromGraphicsState(state.Clone(strategy));
    built->SetMarkedContentState(form.GetMarkedContentState());
    return built;
}
