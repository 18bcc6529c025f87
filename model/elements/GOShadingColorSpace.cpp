/*
 * Lets a shading pattern act as a colour space, answering most colour questions by passing them to
 * the shading it refers to. PatternDict is the common way to the pattern's entries; the shading
 * and the graphics-state parameters are cached after their first successful read, while the matrix
 * is read again on each call. GetShading throws instead of returning null, so the methods built on
 * it use its result unchecked. Colour values have no place here: AdoptValue and CreateDefaultValue
 * both give null.
 */
#include "model/elements/GOShadingColorSpace.h"

#include "core/geometry/GMatrix.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOShadingImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAStream.h"

GOShadingColorSpace::~GOShadingColorSpace() {
    mExtGState = nullptr;
    mShading = nullptr;
}

const GOObjectKindSet& GOShadingColorSpace::GetKindSet() const {
    static const GOObjectKindSet kinds = GOPatternResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOShadingColorSpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GOShadingColorSpace(*this, strategy));
}

// Accepts the pattern as a plain dictionary or as a stream, whose dictionary is used; any other
// object type throws.
GADict GOShadingColorSpace::PatternDict() const {
    const GAObject& object = GetPDFObject();
    if (object.GetType() == GAObjectImp::kStream)
        return GAStream(object).GetDict();
    if (object.GetType() != GAObjectImp::kDict)
        throw GAExWrongObjectType();
    return GADict(object);
}

void GOShadingColorSpace::Process(GOVisitor& visitor) {
    VisitAsColorSpace(visitor);
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    // GetShading is called inside the try block, so a GException from a broken shading goes to the
    // visitor's handler instead of ending the walk here. The visit of the space itself, above, is
    // not covered.
    try {
        if (strategy.FirstVisitOfResource(GetShading(), visitor)) {
            const GSharedObject<GOResource> replacement = strategy.ReplaceResource(this);
            strategy.TranslateObject(this, replacement.Get(), false);
        }
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

// A failure is not remembered: mShading stays null and the next call tries again.
GOShadingResource* GOShadingColorSpace::GetShading() {
    if (mShading.IsNull()) {
        auto* shading = dynamic_cast<GOShadingResource*>(
            GOObjectFactory::Instance()->GetShadingResource(PatternDict().Get(GName("Shading"))));
        // Anything else under the key cannot be painted as this pattern's shading.
        if (shading == nullptr)
            throw GOSimpleException(1111008);
        mShading = shading;
    }
    // Only this method fills mShading, and only after the dynamic_cast above, so the static_cast
    // needs no test of its own.
    return static_cast<GOShadingResource*>(mShading.Get());
}

void GOShadingColorSpace::GetRepresentativeColor(GOColorSpec& out) {
    GOShadingResource* shading = GetShading();
    GOColorSpaceResource* space = shading->GetColorSpace();
    if (!space) {
        out = GOColorSpec();
        return;
    }
    const int32_t type = shading->GetShadingType();
    GOShadingImp* imp = shading->GetImplementation();
    // Types 2 and 3 have a one-dimensional domain that can be evaluated directly; a shading of
    // another type, or one without an implementation, takes the default value below.
    if ((type == 2 || type == 3) && imp) {
        GTable<double> domain;
        imp->GetDomain(domain);
        // A domain of [0.2, 0.8] is evaluated at 0.2; with fewer than two entries the start is
        // taken as 0.
        const double start = domain.GetCount() >= 2 ? domain[0] : 0.0;
        GTable<double> components;
        imp->EvaluateAt(start, components);
        out.Assign(space, std::make_unique<GOColorNValue>(components));
        return;
    }
    out.Assign(space, space->CreateDefaultValue());
}

GOResource* GOShadingColorSpace::GetExtGState() {
    if (!mExtGStateRead) {
        const GAObject parameters = PatternDict().Get(GName("ExtGState"));
        // An entry of another type is treated like a missing one, and the null result is kept.
        if (parameters.GetType() == GAObjectImp::kDict)
            mExtGState = GOObjectFactory::Instance()->GetExtGStateResource(parameters);
        // Set last, so if the factory throws, the next call reads the entry again. The separate
        // flag is needed because a null mExtGState can also mean that the pattern has no
        // parameters.
        mExtGStateRead = true;
    }
    return mExtGState.Get();
}

// No copy is made first, unlike GOShading::SetColorSpace, which calls MakeUnique before changing
// the space.
bool GOShadingColorSpace::SetShadingColorSpace(GOColorSpaceResource* space) {
    return GetShading()->SetColorSpace(space);
}

void GOShadingColorSpace::ClampValue(GOColorValue&) const {}

std::unique_ptr<GOColorValue>
GOShadingColorSpace::AdoptValue(std::unique_ptr<GOColorValue> value) const {
    value.reset();
    return nullptr;
}

std::unique_ptr<GOColorValue> GOShadingColorSpace::CreateDefaultValue() const {
    return nullptr;
}

bool GOShadingColorSpace::IsEquivalent(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    return other.GetType() == kShadingPattern && HasEquivalentDefinition(other);
}

void GOShadingColorSpace::GetFamilyName(GBuffer& name) const {
    name = "ShadingPattern";
}

GOColorSpaceResource* GOShadingColorSpace::GetBaseSpace() {
    return GetShading()->GetColorSpace();
}

// Takes two steps, from the pattern to the shading's space and from there to that space's own
// process space. Null when the shading has no colour space.
GOColorSpaceResource* GOShadingColorSpace::GetProcessSpace() {
    GOColorSpaceResource* base = GetBaseSpace();
    return base != nullptr ? base->GetProcessSpace() : nullptr;
}

void GOShadingColorSpace::GetBBox(GRectBase<double>& box) {
    GetShading()->GetBBox(box);
}

// Each call reads the dictionary, so a matrix stored by SetMatrix needs no cache to be refreshed.
void GOShadingColorSpace::GetMatrix(GMatrix& matrix) {
    const GAObject entry = PatternDict().Get(GName("Matrix"));
    if (entry.GetType() == GAObjectImp::kArray)
        ReadMatrixFromArray(GAArray(entry), matrix);
    else
        matrix = GMatrix();
}

void GOShadingColorSpace::SetMatrix(const GMatrix& matrix) {
    const GADict dict = PatternDict();
    // The array is created in the document of the pattern's dictionary and filled before Put, so a
    // failure while writing the numbers leaves the old entry in place.
    const GAArray array(dict.GetDoc(), GAObjectImp::kCreateDirect);
    WriteMatrixToArray(array, matrix);
    dict.Put(GName("Matrix"), array);
}
