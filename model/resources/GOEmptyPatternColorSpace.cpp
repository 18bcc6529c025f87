/*
 * Answers the colour space interface for a pattern space that carries no data: values are refused
 * or absent, geometry is fixed, and asking for a base space raises an exception.
 */
#include "model/resources/GOEmptyPatternColorSpace.h"

#include "core/geometry/GMatrix.h"
#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorValue.h"

const GOObjectKindSet& GOEmptyPatternColorSpace::GetKindSet() const {
    static const GOObjectKindSet kinds = GOPatternResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOEmptyPatternColorSpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GOEmptyPatternColorSpace(*this, strategy));
}

// There is nothing below this space to walk, and the visitor is not told about it.
void GOEmptyPatternColorSpace::Process(GOVisitor& /*visitor*/) {}

void GOEmptyPatternColorSpace::ClampValue(GOColorValue& /*value*/) const {}

std::unique_ptr<GOColorValue>
GOEmptyPatternColorSpace::AdoptValue(std::unique_ptr<GOColorValue> /*value*/) const {
    // The value was passed by ownership, so it is destroyed here.
    return nullptr;
}

std::unique_ptr<GOColorValue> GOEmptyPatternColorSpace::CreateDefaultValue() const {
    // Callers must expect null: this space has no starting colour value.
    return nullptr;
}

bool GOEmptyPatternColorSpace::IsEquivalent(const GOColorSpaceResource& other) const {
    // One plain pattern space is as good as another, so the type settles it.
    return other.GetType() == kEmptyPattern;
}

bool GOEmptyPatternColorSpace::IsEqual(const GOColorSpaceResource& other) const {
    return IsEquivalent(other);
}

void GOEmptyPatternColorSpace::GetFamilyName(GBuffer& name) const {
    name = "EmptyPattern";
}

GOColorSpaceResource* GOEmptyPatternColorSpace::GetBaseSpace() {
    throw GOSimpleException(1118500);
}

void GOEmptyPatternColorSpace::GetBBox(GRectBase<double>& box) {
    box = GRectBase<double>(0, 0, 0, 0);
}

void GOEmptyPatternColorSpace::GetMatrix(GMatrix& matrix) {
    matrix = GMatrix();
}

// The matrix is dropped; GetMatrix goes on returning a default-constructed one.
void GOEmptyPatternColorSpace::SetMatrix(const GMatrix& /*matrix*/) {}
