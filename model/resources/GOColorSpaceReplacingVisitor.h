#pragma once

#include "core/memory/GSharedObject.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/resources/GORethrowExHandler.h"

#include <cstdint>

class GOColorSpaceResource;
class GOColorSpec;
class GOImageInterface;
class GOTransparencyGroup;

// What the two colour-space replacement visitors share: for every colour space met in a
// content (fill and stroke colours of texts and paths, shadings, images and inline images, the
// transparency groups of pages and forms) the subclass decides whether it, or the device space
// it is built on, is replaced; the replacement is registered in the visitor's own strategy, and
// the strategy's rebuilt space (compound spaces rebuilt around the replaced one) takes the old
// one's place. Failures travel on to whoever runs the visitor. One instance serves one run.
class GOColorSpaceReplacingVisitor : public GOVDefault {
public:
    ~GOColorSpaceReplacingVisitor() override;

    void VisitShading(GOShading* shading) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitText(GOText* text) override;
    void VisitPath(GOPath* path) override;
    void EnterPageContent(GOPageContent* pageContent) override;
    // The form's transparency group, once forms are transparency groups, and the fill and
    // stroke colours the form takes over where it is painted.
    void EnterForm(GOForm* form) override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    // Whether the space, or a space it is built on, is to be replaced; the replacement is then
    // registered in the strategy.
    virtual bool RegisterReplacement(GOColorSpaceResource* space) = 0;

    // When the group is a transparency group whose colour space is replaced: the new one set.
    void ReplaceGroupColorSpace(GOTransparencyGroup* group);

protected:
    GOColorSpaceReplacingVisitor() = default;

    // The space that takes the given one's place, or null when it stays (none given included).
    GSharedObject<GOColorSpaceResource> ReplacementOf(GOColorSpaceResource* space);
    // A stencil mask's fill colour moved into the replacement of its space, the value kept;
    // nothing when the space stays.
    void ReplaceStencilColor(GOImageInterface& image);
    // The colour in the space, its value kept where the space adopts it.
    static GOColorSpec InSpace(const GOColorSpec& color, GOColorSpaceResource* space);
    // The base or alternate space a decision passes on to; null when there is none.
    static GOColorSpaceResource* UnderlyingSpace(GOColorSpaceResource* space);

    GOProcessingStrategyDefault mStrategy;
    GORethrowExHandler mHandler;
};
