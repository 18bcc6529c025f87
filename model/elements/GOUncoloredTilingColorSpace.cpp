/*
 * Keeps a three-element array as a colour space that does little work itself: value operations go
 * to the pattern space in element 2, box and matrix requests to the pattern in element 1. Both
 * elements are resolved through the object factory on first use and kept in mutable handles, which
 * is how const getters can fill them. The setters write the array first and then set or empty the
 * matching handle, so the next getter call agrees with the array. Because operations are
 * delegated, the getters refuse arrangements that would bring a call back to where it started.
 */
#include "model/elements/GOUncoloredTilingColorSpace.h"

#include "core/geometry/GMatrix.h"
#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOTilingBaseSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"

#include <utility>

namespace {

// Shared by the refusals of setter arguments and of array elements that resolve to an unsuitable
// space.
constexpr int32_t kWrongColorSpaceArgument = 1112023;

// Builds the array with the indices the getters rely on: the name at 0, the pattern at 1, the
// pattern space at 2.
GAObject NewUncoloredPatternArray(const GOColorSpaceResource& patternSpace) {
    GAObject space = patternSpace.GetPDFObject();
    const GADoc doc = space.GetDoc();
    // Building the space is no change the user made.
    doc.PushModifiedState();
    try {
        const GAArray array(doc, GAObjectImp::kCreateDirect);
        array.Append(GAName(doc, GBuffer("UncoloredPattern"), GAObjectImp::kCreateDirect));
        // The null object holds index 1 open, so the space lands at index 2; GetPattern reads it
        // as "no pattern yet".
        array.Append(GAObject());
        space.MoveToDoc(doc, false);
        array.Append(space);
        doc.PopModifiedState();
        return array;
    } catch (...) {
        // The failure path pops as well, otherwise the state pushed above would stay on the
        // document after the exception.
        doc.PopModifiedState();
        throw;
    }
}

} // namespace

GOUncoloredTilingColorSpace::GOUncoloredTilingColorSpace(GOColorSpaceResource& patternSpace)
    : GOPatternResource(NewUncoloredPatternArray(patternSpace)) {}

GOUncoloredTilingColorSpace::~GOUncoloredTilingColorSpace() {
    mPatternSpace = nullptr;
    mPattern = nullptr;
}

const GOObjectKindSet& GOUncoloredTilingColorSpace::GetKindSet() const {
    static const GOObjectKindSet kinds = GOPatternResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOUncoloredTilingColorSpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GOUncoloredTilingColorSpace(*this, strategy));
}

void GOUncoloredTilingColorSpace::Process(GOVisitor& visitor) {
    VisitAsColorSpace(visitor);
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    bool replaced = false;
    if (GOColorSpaceResource* pattern = GetPattern())
        replaced = strategy.FirstVisitOfResource(pattern, visitor);
    // The visit stands left of the ||, so the pattern space is visited even when the pattern was
    // already replaced; with the operands swapped, short-circuiting would skip it.
    replaced = strategy.FirstVisitOfResource(GetPatternSpace(), visitor) || replaced;
    if (replaced) {
        // One replacement covers both cases, whether one or both parts were replaced. The handle
        // holds it while the translation is recorded.
        const GSharedObject<GOResource> replacement = strategy.ReplaceResource(this);
        strategy.TranslateObject(this, replacement.Get(), false);
    }
}

// A missing pattern is not remembered: while element 1 is null, each call reads the array again,
// so a pattern written there later is found without any reset.
GOColorSpaceResource* GOUncoloredTilingColorSpace::GetPattern() const {
    if (mPattern.IsNull()) {
        if (!GetPDFObject().IsValid())
            throw GAExWrongObjectType();
        const GAObject pattern = GAArray(GetPDFObject()).Get(1);
        if (pattern.IsNull())
            return nullptr;
        GOColorSpaceResource* found =
            GOObjectFactory::Instance()->GetColorSpaceResource(pattern, false);
        // The pattern operations are handed to the pattern: an uncoloured tiling space there
        // (this one, or one that may lead back to it) would hand them round for ever.
        if (dynamic_cast<GOUncoloredTilingColorSpace*>(found))
            throw GOSimpleException(kWrongColorSpaceArgument);
        mPattern = found;
    }
    return mPattern.Get();
}

GOTilingBaseSpace* GOUncoloredTilingColorSpace::LookUpPatternSpace() const {
    if (!GetPDFObject().IsValid())
        throw GAExWrongObjectType();
    auto* space = dynamic_cast<GOTilingBaseSpace*>(
        GOObjectFactory::Instance()->GetColorSpaceResource(GAArray(GetPDFObject()).Get(2), false));
    // The cast yields null both for a space of another kind and for no space at all, so both end
    // in the same error.
    if (!space)
        throw GOSimpleException(kWrongColorSpaceArgument);
    return space;
}

GOTilingBaseSpace* GOUncoloredTilingColorSpace::GetPatternSpace() const {
    if (mPatternSpace.IsNull()) {
        GOTilingBaseSpace* space = LookUpPatternSpace();
        // Every value operation is handed down to the underlying space, so the spaces below are
        // walked once here, without recursion, through tiling base spaces and the pattern spaces
        // of uncoloured tilings: a walk that comes back to this space would hand the operations
        // round for ever.
        GOColorSpaceResource* step = space;
        // Tiling base spaces and uncoloured tilings alternate on the way down, hence two rounds
        // per level. Example: this space lies over tiling base T1, whose base is uncoloured tiling
        // B, whose pattern space T2 has this space as base; the rounds see T1, B, T2 and then this
        // space, and raise the error. A cycle that never meets this space is ended by the depth
        // limit instead.
        for (int32_t depth = 1;; ++depth) {
            if (depth > 2 * GOTilingBaseSpace::kMaxBaseDepth)
                throw GOSimpleException(kWrongColorSpaceArgument);
            if (auto* tiling = dynamic_cast<GOTilingBaseSpace*>(step)) {
                step = tiling->GetBaseSpace();
                continue;
            }
            const auto* below = dynamic_cast<const GOUncoloredTilingColorSpace*>(step);
            if (!below)
                break;
            if (below == this)
                throw GOSimpleException(kWrongColorSpaceArgument);
            // Calling GetPatternSpace on the lower space would start a second walk from there, and
            // on a cycle these walks would nest without end. The plain lookup leaves the lower
            // space's handle empty, since its own check has not been made.
            step = below->mPatternSpace.IsNull() ? below->LookUpPatternSpace()
                                                 : below->mPatternSpace.Get();
        }
        // Stored only after the walk has succeeded: a refused space leaves the handle empty and is
        // checked again on the next call, while an accepted one is not walked again.
        mPatternSpace = space;
    }
    // The cast holds because the only non-null value ever stored in this handle is the tiling base
    // space assigned above.
    return static_cast<GOTilingBaseSpace*>(mPatternSpace.Get());
}

void GOUncoloredTilingColorSpace::SetPattern(GOColorSpaceResource* pattern) {
    // Checked before the array is touched, so a refused pattern leaves both element 1 and the
    // handle as they were.
    if (!pattern || dynamic_cast<GOUncoloredTilingColorSpace*>(pattern))
        throw GOSimpleException(kWrongColorSpaceArgument);
    const GAArray array(GetPDFObject());
    GAObject object = pattern->GetPDFObject();
    // A pattern of another document is written as its copy, whose space is read at next use.
    const bool copied = object.MoveToDoc(array.GetDoc(), false);
    array.Put(1, object);
    mPattern = copied ? nullptr : pattern;
}

void GOUncoloredTilingColorSpace::SetPatternSpace(GOColorSpaceResource* patternSpace) {
    if (!patternSpace)
        throw GOSimpleException(kWrongColorSpaceArgument);
    const GAArray array(GetPDFObject());
    GAObject object = patternSpace->GetPDFObject();
    object.MoveToDoc(array.GetDoc(), false);
    array.Put(2, object);
    // Emptying the handle makes the next GetPatternSpace resolve element 2 and walk the spaces
    // below it; the kind of the space and possible cycles are judged there, not here.
    mPatternSpace = nullptr;
}

// Null covers two cases, no pattern set and a space in element 1 that is no pattern resource;
// errors raised by GetPattern still pass through.
GOPatternResource* GOUncoloredTilingColorSpace::PatternOrNull() const {
    return dynamic_cast<GOPatternResource*>(GetPattern());
}

void GOUncoloredTilingColorSpace::ClampValue(GOColorValue& value) const {
    GetPatternSpace()->ClampValue(value);
}

std::unique_ptr<GOColorValue>
GOUncoloredTilingColorSpace::AdoptValue(std::unique_ptr<GOColorValue> value) const {
    return GetPatternSpace()->AdoptValue(std::move(value));
}

std::unique_ptr<GOColorValue> GOUncoloredTilingColorSpace::CreateDefaultValue() const {
    return GetPatternSpace()->CreateDefaultValue();
}

bool GOUncoloredTilingColorSpace::IsEquivalent(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    const auto* uncolored = dynamic_cast<const GOUncoloredTilingColorSpace*>(&other);
    if (other.GetType() != kUncoloredTilingPattern || !uncolored)
        return false;
    GOColorSpaceResource* mine = GetPattern();
    GOColorSpaceResource* theirs = uncolored->GetPattern();
    // Two distinct spaces that both lack a pattern are therefore not equivalent; only the identity
    // test at the top accepts a space without one.
    if (!mine || !theirs || !mine->IsEquivalent(*theirs))
        return false;
    return GetPatternSpace()->GetBaseSpace()->IsEquivalent(
        *uncolored->GetPatternSpace()->GetBaseSpace());
}

void GOUncoloredTilingColorSpace::GetFamilyName(GBuffer& name) const {
    name = "UncoloredTilingPattern";
}

GOColorSpaceResource* GOUncoloredTilingColorSpace::GetBaseSpace() {
    return GetPatternSpace()->GetBaseSpace();
}

GOColorSpaceResource* GOUncoloredTilingColorSpace::GetProcessSpace() {
    return GetBaseSpace()->GetProcessSpace();
}

void GOUncoloredTilingColorSpace::GetBBox(GRectBase<double>& box) {
    if (GOPatternResource* pattern = PatternOrNull()) {
        pattern->GetBBox(box);
        return;
    }
    box = GRectBase<double>(0, 0, 0, 0);
}

void GOUncoloredTilingColorSpace::GetMatrix(GMatrix& matrix) {
    if (GOPatternResource* pattern = PatternOrNull()) {
        pattern->GetMatrix(matrix);
        return;
    }
    matrix = GMatrix();
}

void GOUncoloredTilingColorSpace::SetMatrix(const GMatrix& matrix) {
    // The matrix is handed to the pattern resource and not stored here, so GetMatrix reads it back
    // from there.
    if (GOPatternResource* pattern = PatternOrNull())
        pattern->SetMatrix(matrix);
}
