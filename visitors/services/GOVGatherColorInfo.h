#pragma once

#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>

class GOColorInfoReport;
class GOObject;
class GOTransparencyGroup;

// Collects into a report the colour spaces, and the colours when the report keeps them, that
// the objects of a walk paint with: paths, texts, images, inline images, shadings, annotation
// colours and the transparency-group spaces of pages and forms. Pattern and Indexed colours are
// gathered in the space they resolve to. It only reads: failures of the walk go to its handler
// and nothing is reported. Made on the caller's stack for one walk; not registered.
class GOVGatherColorInfo : public GOVisitorBase {
public:
    static constexpr int32_t kVisitorID = 3106;
    // Pattern and Indexed spaces lead on through their bases; a damaged file may make them name
    // each other, so a colour that is still in such a space after this many steps is left out.
    static constexpr int32_t kMaxResolveDepth = 16;

    // The report is borrowed and outlives the visitor. allLevels off: only objects at nesting
    // depth 1 or less (directly on a page) are gathered. includeGroupSpaces: the group spaces
    // of pages and forms. includeAnnotations: annotation colours and what their appearances
    // paint. ignoreSelection: every object, not only the selected ones.
    GOVGatherColorInfo(GOColorInfoReport* report, bool allLevels, bool includeGroupSpaces,
                       bool includeAnnotations, bool ignoreSelection);
    // Shares the report; copies the options and the current depth.
    GOVGatherColorInfo(const GOVGatherColorInfo& other);
    ~GOVGatherColorInfo() override;

    void VisitAnnotation(GOAnnotation* annotation) override;
    void EnterTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    void EnterType3FontResource(GOType3FontResource* type3FontResource) override;
    void VisitShading(GOShading* shading) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitImage(GOImage* image) override;
    void VisitText(GOText* text) override;
    void VisitPath(GOPath* path) override;
    void VisitPage(GOPage* page) override;
    void EnterForm(GOForm* form) override;
    void LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    void LeaveType3FontResource(GOType3FontResource* type3FontResource) override;
    void LeavePage(GOPage* page) override;
    void LeaveForm(GOForm* form) override;
    GOVisitorBase* Clone() const override;
    // 0 when the selection is ignored, else 1.
    int32_t OperandCount() const override;
    bool Validate(GString& why) const override;
    int32_t ModificationFlags() const override;
    int32_t GetKind() const override;
    // The category of information findings; it reports none.
    int32_t GetCategory() const override;
    bool ModifiesDocument() const override;
    // No settings of its own.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    // Adds the colour to the report: Indexed, shading-pattern and uncoloured tiling colours in
    // the space they resolve to (left out when they resolve to none), coloured tiling colours
    // not at all (their cells are walked as contents of their own), every other colour as it is.
    void GatherColor(const GOColorSpec& color);

    // The nesting depth; it moves only while allLevels is off.
    int32_t GetDepth() const { return mDepth; }

private:
    void GatherColorAtDepth(const GOColorSpec& color, int32_t steps);
    // Whether an element of the walk is gathered at all.
    bool PassesWalkGate(const GOObject& object) const;
    // The group space of a page or form met at the depth.
    void GatherGroupSpace(GOTransparencyGroup& group, const GOObject& owner, int32_t depth);
    void RaiseDepth();
    void LowerDepth();

    GOColorInfoReport* mReport;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
    bool mAllLevels;
    int32_t mDepth;
    bool mIncludeGroupSpaces;
    bool mIncludeAnnotations;
    bool mIgnoreSelection;
};
