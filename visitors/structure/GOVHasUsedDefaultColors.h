#pragma once

#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

#include <cstdint>

// The default-colours selection's probe, run over one page or element: whether it paints with
// one of the default colour spaces (DefaultGray, DefaultRGB, DefaultCMYK) of the resources in
// effect, also as the alternate of a Separation or DeviceN space. Colours inside uncoloured
// tiling patterns and uncoloured Type 3 glyphs come from outside and are not looked at. Made on
// the caller's stack; not registered. Every content kind is shown to it.
class GOVHasUsedDefaultColors : public GOVDefault {
public:
    GOVHasUsedDefaultColors();
    ~GOVHasUsedDefaultColors() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    bool HasFound() const { return mFound != 0; }
    int32_t GetCount() const { return mCount; }
    // The uncoloured patterns and glyphs being visited.
    int32_t GetSkipDepth() const { return mSkipDepth; }

    void EnterTilingPatternContent(GOTilingPatternContent* content) override;
    void LeaveTilingPatternContent(GOTilingPatternContent* content) override;
    void EnterType3GlyphContent(GOType3GlyphContent* content) override;
    void LeaveType3GlyphContent(GOType3GlyphContent* content) override;
    void VisitColorSpaceResource(GOColorSpaceResource* space) override;
    void VisitImage(GOImage* image) override;
    void VisitInlineImage(GOInlineImage* image) override;
    void VisitShading(GOShading* shading) override;
    // The fill colour's space, then the stroke colour's, whether or not the object paints them.
    void VisitPath(GOPath* path) override;
    void VisitText(GOText* text) override;

private:
    // Hands the space to the strategy, which visits it once.
    void Offer(GOColorSpaceResource* space);

    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
    uint8_t mFound;
    int32_t mCount;
    int32_t mSkipDepth;
};
