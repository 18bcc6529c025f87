/*
 * Implements a colour space that stands on another one and forwards colour values and component
 * questions to it. The base is found from the PDF array on first need, checked for endless
 * nesting, then kept, so whichever operation comes first pays for the lookup. Value operations
 * accept any base, while component questions need a uniform one.
 */
#include "model/resources/GOTilingBaseSpace.h"

#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/elements/GOColorValue.h"
#include "pdf/objects/GAArray.h"

GOTilingBaseSpace::GOTilingBaseSpace(const GAObject& array) : GOUniformColorSpace(array) {}

// The source's kept base is not carried over; the copy finds its own from its array at first use.
GOTilingBaseSpace::GOTilingBaseSpace(const GOTilingBaseSpace& source, GOCloneStrategy& strategy)
    : GOUniformColorSpace(source, strategy) {}

GOTilingBaseSpace::~GOTilingBaseSpace() = default;

const GOObjectKindSet& GOTilingBaseSpace::GetKindSet() const {
    static const GOObjectKindSet kinds = GOUniformColorSpace::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOTilingBaseSpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GOTilingBaseSpace(*this, strategy));
}

void GOTilingBaseSpace::Process(GOVisitor& visitor) {
    VisitAsColorSpace(visitor);
    // The base is visited once per run however many spaces stand on it; when the visit
    // replaced it, this space is rebuilt around the replacement.
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    // Going through GetBaseSpace resolves the base even when nothing has asked for it yet, so this
    // call can throw for a bad chain.
    if (strategy.FirstVisitOfResource(GetBaseSpace(), visitor)) {
        const GSharedObject<GOResource> replacement = strategy.ReplaceResource(this);
        strategy.TranslateObject(this, replacement.Get(), false);
    }
}

GOColorSpaceResource* GOTilingBaseSpace::LookUpBase() const {
    const GAArray array(GetPDFObject());
    return GOObjectFactory::Instance()->GetColorSpaceResource(array.Get(1), false);
}

GOColorSpaceResource& GOTilingBaseSpace::Base() const {
    if (mBase.IsNull()) {
        GOColorSpaceResource* base = LookUpBase();
        // Every forwarded operation recurses along the chain, so the chain is walked once here,
        // without recursion, before this space commits to it. A chain that came back here would
        // also hold this space alive through its own reference.
        const GOColorSpaceResource* step = base;
        // Depth 1 is the direct base. A base proper at depth 32 is accepted and anything at depth
        // 33 throws, which also ends a loop further down that never meets this space. mBase is set
        // only after the walk, so a refused chain is checked and refused again on the next call.
        for (int32_t depth = 1;; ++depth) {
            if (step == this || depth > kMaxBaseDepth)
                throw GOSimpleException(1112023);
            const auto* tiling = dynamic_cast<const GOTilingBaseSpace*>(step);
            if (!tiling)
                break;
            // Uses a neighbour's kept base when there is one, but never fills it in: each space
            // commits only to its own.
            step = tiling->mBase.IsNull() ? tiling->LookUpBase() : tiling->mBase.Get();
        }
        mBase = base;
    }
    return *mBase;
}

// A tiling base space is itself a uniform space, so it passes this cast and the question moves one
// step down; the throw comes from the space standing directly on a base without components.
GOUniformColorSpace& GOTilingBaseSpace::UniformBase() const {
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(&Base());
    if (!uniform)
        throw GOSimpleException(1112023);
    return *uniform;
}

GOColorSpaceResource* GOTilingBaseSpace::GetBaseSpace() {
    return &Base();
}

void GOTilingBaseSpace::ClampValue(GOColorValue& value) const {
    Base().ClampValue(value);
}

// Ownership of the value passes to the base, and the caller gets back what the base returns.
std::unique_ptr<GOColorValue>
GOTilingBaseSpace::AdoptValue(std::unique_ptr<GOColorValue> value) const {
    return Base().AdoptValue(std::move(value));
}

std::unique_ptr<GOColorValue> GOTilingBaseSpace::CreateDefaultValue() const {
    return Base().CreateDefaultValue();
}

// Identity is tested first, which spares the definition comparison.
bool GOTilingBaseSpace::IsEquivalent(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    return other.GetType() == kTilingBase && HasEquivalentDefinition(other);
}

bool GOTilingBaseSpace::IsEqual(const GOColorSpaceResource& other) const {
    return IsEquivalent(other);
}

void GOTilingBaseSpace::GetFamilyName(GBuffer& name) const {
    name = "TilingBaseSpace";
}

int32_t GOTilingBaseSpace::GetComponentCount() {
    return UniformBase().GetComponentCount();
}

int32_t GOTilingBaseSpace::GetComponentRanges(GTable<double>& ranges) {
    return UniformBase().GetComponentRanges(ranges);
}
