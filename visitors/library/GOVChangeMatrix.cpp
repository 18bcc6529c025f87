/*
 * Moves, scales, rotates or otherwise transforms page content, clips, annotations and pattern
 * colours by one matrix. That matrix is meant in page or content view, while objects store
 * coordinates of the content they sit in, so ComputeEffectiveMatrix re-expresses it there and the
 * Change methods apply the result. The result is cached per content and has to be forgotten on
 * SetMatrix and LeavePage. Separately, EnterForm and LeaveForm keep a stack of plain matrices,
 * from which the OPI positions of images and forms are moved. Patterns are not changed in place: a
 * moved copy is put in their stead.
 */
#include "visitors/library/GOVChangeMatrix.h"

#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOTilingColorSpace.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOPathBase.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changematrix {

const int32_t kMoveName = 311000;
const int32_t kScaleName = 311001;
const int32_t kRotateName = 311002;
const int32_t kTransformName = 311004;
const int32_t kRecordMessage = 4309515;
const uint32_t kWorkflowFlags = 17408;

// Compares with a tolerance, so a matrix that differs from the identity by rounding alone counts
// as no move.
bool IsIdentity(const GMatrix& matrix) {
    return matrix.IsNearlyEqual(GMatrix());
}

// Applies a first, then b, and the order matters: scaling by 2 and then moving by 10 takes x = 3
// to 16, the reverse takes it to 26.
GMatrix Times(const GMatrix& a, const GMatrix& b) {
    GMatrix product = a;
    product.Concat(b);
    return product;
}

// Inside a pattern cell, a glyph procedure or a soft-mask group nothing moves by itself.
bool InsideIndirectContent() {
    return GOContextStack::GetNestedContentCount() > 0;
}

GAObject Number(const GADoc& doc, double value) {
    return GANumber(doc, value, GAObjectImp::kCreateDirect);
}

// The index must lie inside the array; callers check the count first.
bool IsNumberAt(const GAArray& array, int32_t index) {
    return array.Get(index).GetType() == GAObjectImp::kNumber;
}

// The point at (index, index + 1) of a number array, mapped and written back.
void MapPointAt(const GAArray& array, int32_t index, const GMatrix& m) {
    // Both coordinates are read before either is written, because each result needs both old
    // values. A quarter turn (A 0, B 1, C -1, D 0) takes (3, 5) to (-5, 3); with x overwritten
    // first, y would come out as -5.
    const double x = array.GetNumber(index).GetReal();
    const double y = array.GetNumber(index + 1).GetReal();
    const GADoc doc = array.GetDoc();
    array.Put(index, Number(doc, m.mA * x + m.mC * y + m.mE));
    array.Put(index + 1, Number(doc, m.mB * x + m.mD * y + m.mF));
}

} // namespace changematrix

GOVChangeMatrix::GOVChangeMatrix() : GOVChangeMatrix(GMatrix(), false, kVisitorID) {}

// The null mEffectiveContent marks mEffective as not yet computed, so the first use derives it
// from the context. The form stack starts with an identity at its base, which stands for content
// outside any form.
GOVChangeMatrix::GOVChangeMatrix(const GMatrix& matrix, bool pageView, int32_t mode)
    : mMatrix(matrix), mPageView(pageView), mMode(mode), mEffective(matrix),
      mEffectiveContent(nullptr) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents) |
                       GOObjectKindSet(GOObjectKindSet::kAllClippingObjects) |
                       GOObjectKindSet(GOSubPath::kKind) |
                       GOObjectKindSet(GOShadingColorSpace::kKind) |
                       GOObjectKindSet(GOTilingColorSpace::kKind));
    SetID(kVisitorID);
    SetFlags(changematrix::kWorkflowFlags);
    mFormMatrices.Append(GMatrix());
}

// The cached effective matrix is copied along with the content it belongs to, but the form stack
// is not: a clone starts at its own identity base, even when the source is inside a form.
GOVChangeMatrix::GOVChangeMatrix(const GOVChangeMatrix& other)
    : GOVDefaultChange(other), mMatrix(other.mMatrix), mPageView(other.mPageView),
      mMode(other.mMode), mEffective(other.mEffective),
      mEffectiveContent(other.mEffectiveContent) {
    mFormMatrices.Append(GMatrix());
}

GOVChangeMatrix::~GOVChangeMatrix() = default;

GOVisitorBase* GOVChangeMatrix::Clone() const {
    return new GOVChangeMatrix(*this);
}

void GOVChangeMatrix::GetName(GString& out) const {
    switch (mMode) {
    case kMoveMode:
        LookupLocalizedString(changematrix::kMoveName, out);
        return;
    case kScaleMode:
        LookupLocalizedString(changematrix::kScaleName, out);
        return;
    case kRotateMode:
    case kRotateMode2:
        LookupLocalizedString(changematrix::kRotateName, out);
        return;
    default:
        LookupLocalizedString(changematrix::kTransformName, out);
    }
}

void GOVChangeMatrix::GetDescription(GString& out) const {
    switch (mMode) {
    case kMoveMode:
    case kScaleMode:
    case kRotateMode:
    case kRotateMode2:
        GetName(out);
        return;
    default:
        out = GString("Change matrix");
    }
}

bool GOVChangeMatrix::Validate(GString&) const {
    return true;
}

void GOVChangeMatrix::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteMatrix(kMatrixTag, mMatrix);
    record.WriteLong(kModeTag, mMode);
    record.WriteLong(kVersionTag, 1);
    record.WriteBool(kPageViewTag, mPageView);
}

// A record without the page-view flag reads as true, although a default-constructed object starts
// with false. The values go through SetMatrix so that an effective matrix computed from the old
// settings is dropped.
bool GOVChangeMatrix::ReadSettings(const GOTaggedRecord& record) {
    GMatrix matrix = mMatrix;
    record.ReadMatrix(kMatrixTag, matrix);
    int32_t mode = mMode;
    record.ReadLong(kModeTag, mode);
    bool pageView = true;
    if (!record.ReadBool(kPageViewTag, pageView))
        pageView = true;
    SetMatrix(matrix, pageView, mode);
    return true;
}

void GOVChangeMatrix::ConfigurationCreated() {
    SetMessage(changematrix::kRecordMessage);
}

void GOVChangeMatrix::SetMatrix(const GMatrix& matrix, bool pageView, int32_t mode) {
    mMatrix = matrix;
    mPageView = pageView;
    mMode = mode;
    mEffective = matrix;
    mEffectiveContent = nullptr;
}

// The reference points at mEffective and changes with the next computation for another content.
const GMatrix& GOVChangeMatrix::ComputeEffectiveMatrix() {
    const GOContent* content = GOContextStack::TopContent();
    // While the same content is on top, the earlier result is reused. Without the null test, a
    // missing content would match the "not computed" mark and return a stale matrix.
    if (mEffectiveContent != nullptr && content == mEffectiveContent)
        return mEffective;
    const GMatrix& current =
        mPageView ? GOContextStack::TopPageMatrix() : GOContextStack::TopContentMatrix();
    GMatrix inverse;
    current.Inverted(inverse);
    // Goes from content coordinates to the chosen view, applies the matrix there and comes back.
    // With a current matrix that scales by 2 and a move by 10, x = 3 becomes 6, then 16, then 8: a
    // move by 5 in content units.
    mEffective = changematrix::Times(changematrix::Times(current, mMatrix), inverse);
    mEffectiveContent = content;
    return mEffective;
}

GMatrix GOVChangeMatrix::FormStackTop() const {
    const int32_t count = mFormMatrices.GetCount();
    return count > 0 ? mFormMatrices[count - 1] : GMatrix();
}

// Changes the dictionary it is given in place, so MovedOPI passes a copy. Entries of an unexpected
// shape are skipped, and the other version's entry is still tried.
void GOVChangeMatrix::TransformOPIPositions(const GAObject& opi, const GMatrix& matrix) {
    if (!opi.IsValid() || opi.GetType() != GAObjectImp::kDict)
        return;
    const GADict dict(opi);
    for (const char* version : {"1.3", "2.0"}) {
        const GAObject entry = dict.Get(GName(version));
        if (!entry.IsValid() || entry.GetType() != GAObjectImp::kDict)
            continue;
        const GAObject position = GADict(entry).Get(GName("Position"));
        if (!position.IsValid() || position.GetType() != GAObjectImp::kArray)
            continue;
        const GAArray points(position);
        if (points.GetCount() < 8)
            continue;
        // All eight values are checked before the first point is mapped; otherwise a bad value
        // late in the array would leave some corners moved and others not.
        bool numbers = true;
        for (int32_t i = 0; i < 8 && numbers; ++i)
            numbers = changematrix::IsNumberAt(points, i);
        if (!numbers)
            continue;
        for (int32_t i = 0; i < 8; i += 2)
            changematrix::MapPointAt(points, i, matrix);
    }
}

// Gives an invalid object when there is no OPI dictionary, which tells the callers to leave theirs
// alone. The copy is deep because the positions lie in nested arrays that a shallow copy would
// still share.
GAObject GOVChangeMatrix::MovedOPI(const GAObject& opi, const GMatrix& matrix) {
    if (!opi.IsValid() || opi.GetType() != GAObjectImp::kDict)
        return GAObject();
    GAObject copy = opi;
    GADeepCloneStrategy strategy;
    copy.Clone(strategy, opi.GetDoc());
    if (!changematrix::IsIdentity(matrix))
        TransformOPIPositions(copy, matrix);
    return copy;
}

void GOVChangeMatrix::VisitImage(GOImage* image) {
    // Starts from the moves of the enclosing forms, so an unselected image inside a selected form
    // still has its OPI position moved. The plain mMatrix is used here, not the effective one.
    GMatrix moved = FormStackTop();
    if (image->IsSelected() && !changematrix::IsIdentity(mMatrix))
        moved.Concat(mMatrix);
    const GAObject opi = MovedOPI(image->GetOPI(), moved);
    if (opi.IsValid())
        image->SetOPI(opi);
    GOVDefaultChange::VisitImage(image);
}

void GOVChangeMatrix::EnterForm(GOForm* form) {
    GMatrix top = FormStackTop();
    if (form->IsSelected() && !changematrix::IsIdentity(mMatrix))
        top.Concat(mMatrix);
    // Pushed even when the form adds no move of its own, because LeaveForm pops one entry per form
    // whatever the selection was.
    mFormMatrices.Append(top);
    const GAObject opi = MovedOPI(form->GetOPI(), top);
    if (opi.IsValid())
        form->SetOPI(opi);
    GOVDefaultChange::EnterForm(form);
}

void GOVChangeMatrix::LeaveForm(GOForm* form) {
    if (mFormMatrices.GetCount() > 0)
        mFormMatrices.RemoveAt(mFormMatrices.GetCount() - 1);
    GOVDefaultChange::LeaveForm(form);
}

// The cache is keyed by the content's address alone, so it must not outlive the page: another page
// could have different matrices. The form stack returns to its identity base as well.
void GOVChangeMatrix::LeavePage(GOPage* page) {
    mEffectiveContent = nullptr;
    mFormMatrices.RemoveAll();
    mFormMatrices.Append(GMatrix());
    GOVDefaultChange::LeavePage(page);
}

int32_t GOVChangeMatrix::ChangeElement(GOElement* element) {
    if (changematrix::InsideIndirectContent())
        return 0;
    const GMatrix& effective = ComputeEffectiveMatrix();
    element->SetMatrix(changematrix::Times(element->GetMatrix(), effective));
    // The soft mask is placed by a matrix of its own; without this step it would stay behind while
    // the element moves.
    if (element->GetSoftMask() != nullptr)
        element->SetSoftMaskMatrix(changematrix::Times(element->GetSoftMaskMatrix(), effective));
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeMatrix::ChangeSubPath(GOSubPath* subPath) {
    if (changematrix::InsideIndirectContent())
        return 0;
    GOPathBase* path = subPath->GetOwnerPath();
    // A selected path is moved as a whole through its matrix; transforming its subpaths too would
    // apply the move twice.
    if (path != nullptr && path->IsSelected())
        return 0;
    const GMatrix pathMatrix = path != nullptr ? path->GetMatrix() : GMatrix();
    GMatrix inverse;
    pathMatrix.Inverted(inverse);
    // Subpath points lie in the path's own space, before its matrix. With a path matrix that
    // scales by 2 and an effective move by 10, the points shift by 5, and the path matrix itself
    // stays as it is for the unselected subpaths.
    subPath->Transform(changematrix::Times(
        changematrix::Times(pathMatrix, ComputeEffectiveMatrix()), inverse));
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeMatrix::ChangeClipPath(GOClipPath* clipPath) {
    if (changematrix::InsideIndirectContent())
        return 0;
    clipPath->SetMatrix(changematrix::Times(clipPath->GetMatrix(), ComputeEffectiveMatrix()));
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeMatrix::ChangeClipText(GOClipText* clipText) {
    if (changematrix::InsideIndirectContent())
        return 0;
    clipText->SetMatrix(changematrix::Times(clipText->GetMatrix(), ComputeEffectiveMatrix()));
    AddOwnInstance();
    return 3;
}

// Unlike the content methods, this one does not ask InsideIndirectContent. Geometry is held in
// several entries of the annotation, and those found here are mapped by the same matrix so that
// they stay together.
int32_t GOVChangeMatrix::ChangeAnnotation(GOAnnotation* annotation) {
    const GMatrix& effective = ComputeEffectiveMatrix();
    const GADict& dict = annotation->GetDict();
    GBuffer subtype;
    if (dict.HasKey(GName("Subtype")) && dict.Get(GName("Subtype")).GetType() == GAObjectImp::kName)
        annotation->GetSubtypeName(subtype);
    if (subtype == GBuffer("Line")) {
        const GAObject line = dict.Get(GName("L"));
        if (line.IsValid() && line.GetType() == GAObjectImp::kArray) {
            const GAArray ends(line);
            bool numbers = ends.GetCount() >= 4;
            // The count test comes first and stops the loop at once for a short array, so no index
            // past its end is read.
            for (int32_t i = 0; i < 4 && numbers; ++i)
                numbers = changematrix::IsNumberAt(ends, i);
            if (numbers) {
                changematrix::MapPointAt(ends, 0, effective);
                changematrix::MapPointAt(ends, 2, effective);
            }
        }
    }
    if (dict.HasKey(GName("Rect"))) {
        GRectBase<double> rect;
        annotation->GetRect(rect);
        rect.Transform(effective);
        annotation->SetRect(rect);
    }
    GTable<GQuad> quads;
    if (annotation->GetQuadPoints(quads) && quads.GetCount() > 0) {
        for (int32_t i = 0; i < quads.GetCount(); ++i)
            quads[i].Transform(effective);
        annotation->SetQuadPoints(quads);
    }
    AddOwnInstance();
    return 3;
}

// Gives one copy per source pattern and resulting matrix, so objects that share a pattern under
// the same move go on sharing it, while a different matrix gets another copy. The table keeps the
// copy alive for the caller, who receives a plain pointer, or null when the clone is no pattern.
GOResource* GOVChangeMatrix::PatternCopyFor(GTable<PatternCopy>& copies, GOPatternResource& space,
                                            const GMatrix& matrix, bool tiling) {
    for (int32_t i = 0; i < copies.GetCount(); ++i)
        if (copies[i].source.Get() == &space && copies[i].matrix.IsNearlyEqual(matrix))
            return copies[i].copy.Get();
    const GADoc doc = space.GetPDFObject().GetDoc();
    GSharedObject<GOResource> copy;
    if (tiling) {
        GOCloneStrategyDeepRes strategy(doc, true);
        copy = GSharedObject<GOResource>(strategy.CloneResource(&space));
    } else {
        GOCloneStrategyShallow strategy(doc);
        copy = GSharedObject<GOResource>(strategy.CloneResource(&space));
    }
    auto* pattern = dynamic_cast<GOPatternResource*>(copy.Get());
    if (!pattern)
        return nullptr;
    pattern->SetMatrix(matrix);
    PatternCopy entry;
    // Holding the source keeps its address from being reused by a new pattern, which the pointer
    // comparison above would take for this one.
    entry.source = GSharedObject<GOResource>(&space);
    entry.matrix = matrix;
    entry.copy = copy;
    copies.Append(entry);
    return copy.Get();
}

int32_t GOVChangeMatrix::ChangeColorSpaceResource(GOColorSpaceResource* space) {
    if (changematrix::InsideIndirectContent())
        return 0;
    auto* tiling = dynamic_cast<GOTilingColorSpace*>(space);
    auto* shading = tiling ? nullptr : dynamic_cast<GOShadingColorSpace*>(space);
    // For a colour space of neither kind, shading is null and the cast keeps it null, so the test
    // below leaves plain colours alone.
    GOPatternResource* pattern = tiling ? static_cast<GOPatternResource*>(tiling)
                                        : static_cast<GOPatternResource*>(shading);
    if (!pattern)
        return 0;
    GMatrix matrix;
    pattern->GetMatrix(matrix);
    // The move follows the pattern's own matrix, so the pattern travels with the content it fills.
    // The original keeps its matrix for objects that are not being changed.
    matrix.Concat(ComputeEffectiveMatrix());
    GOResource* copy = PatternCopyFor(tiling ? mTilingCopies : mShadingCopies, *pattern, matrix,
                                      tiling != nullptr);
    if (copy)
        GetProcessingStrategy().TranslateObject(space, copy, true);
    return 0;
}

void CreateChangeMatrix() {
    Register(new GOVChangeMatrix());
}
