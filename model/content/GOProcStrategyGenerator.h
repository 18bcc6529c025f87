#pragma once

#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"

#include <cstdint>
#include <unordered_set>

// The strategy the content generator embeds: every object paints itself once, in content
// order; clip states write themselves at every offer; resources are never visited; the soft
// masks the painted objects use are written back once per generation.
class GOProcStrategyGenerator : public GOProcessingStrategy {
public:
    GOProcStrategyGenerator();
    ~GOProcStrategyGenerator() override;

    // Only soft-mask contents (kind 10): objects offer their soft masks and nothing else.
    bool WantsKinds(const GOObjectKindSet& kinds) const override;
    // Empty: no sub-objects of any kind are walked.
    const GOObjectKindSet& GetKindMask() const override { return mKindMask; }
    GSharedObject<GOResource> ReplaceResource(GOResource* resource) override;
    void TranslateObject(GOResource*, GOResource*, bool) override {}
    void Stop() override {}
    bool FirstVisitOfResource(GOResource*, GOVisitor&) override { return false; }
    // Processes the clip state every time and keeps it.
    GOClippingObject* FirstVisitOfClipState(GOClippingObject* clipState,
                                            GOVisitor& visitor) override;
    void FirstVisitOfClipChange(GOClippingObject*, GOClippingObject*, bool) override {}
    // The first offer of a soft mask writes its group back; later offers do nothing.
    void MarkVisited(GOSoftMaskDict* softMask, GOVisitor& visitor) override;
    // The children first to last.
    void ProcessContent(GOContent& content, GOVisitor& visitor) override;
    void ResetVisitedContents() override {}
    void ResetAllVisited() override {}
    uint8_t GetMode() const override { return 0; }
    bool TestAndClearStop() override { return false; }

    // How many soft masks were offered for the first time.
    int32_t GetVisitedSoftMaskCount() const { return static_cast<int32_t>(mVisited.size()); }

private:
    GOObjectKindSet mKindMask;
    std::unordered_set<const void*> mVisited;
};
