/*
 * Steers a generation pass: clip states are processed at every offer, soft masks are written back
 * once, and contents run through their children with the caller's visitor.
 */
#include "model/content/GOProcStrategyGenerator.h"

#include "model/content/GOContent.h"
#include "model/elements/GOClippingObject.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOSoftMaskDict.h"

namespace {
constexpr int32_t kGeneratorSoftMaskContentKind = 10;
}

GOProcStrategyGenerator::GOProcStrategyGenerator() = default;

GOProcStrategyGenerator::~GOProcStrategyGenerator() = default;

bool GOProcStrategyGenerator::WantsKinds(const GOObjectKindSet& kinds) const {
    return kinds.Intersects(GOObjectKindSet(kGeneratorSoftMaskContentKind));
}

GSharedObject<GOResource> GOProcStrategyGenerator::ReplaceResource(GOResource*) {
    // The empty result offers no replacement, whatever resource is passed.
    return GSharedObject<GOResource>();
}

GOClippingObject* GOProcStrategyGenerator::FirstVisitOfClipState(GOClippingObject* clipState,
                                                                 GOVisitor& visitor) {
    if (clipState != nullptr)
        clipState->Process(visitor);
    return clipState;
}

void GOProcStrategyGenerator::MarkVisited(GOSoftMaskDict* softMask, GOVisitor&) {
    // The insertion both tests and records the mask. The set holds bare addresses and owns
    // nothing, so a mask freed during the generation could have its address taken by a new one,
    // which would then count as visited.
    if (softMask == nullptr || !mVisited.insert(softMask).second)
        return;
    softMask->WriteBackContent(1, false);
}

void GOProcStrategyGenerator::ProcessContent(GOContent& content, GOVisitor& visitor) {
    content.ProcessChildren(visitor, false);
}
