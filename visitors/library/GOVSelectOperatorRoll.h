#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GString;

// Brings an older selection back to the top without recomputing it: rotates the top entries of
// the selection stack of every object offered, so that the entry "distance" deep becomes the
// top. No select hook is asked and nothing is pushed.
class GOVSelectOperatorRoll : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4824;
    enum : int32_t { kStackDepthTag = 1, kRollDistanceTag = 2 };

    GOVSelectOperatorRoll(int32_t stackDepth, int32_t rollDistance);
    ~GOVSelectOperatorRoll() override;

    int32_t GetStackDepth() const { return mStackDepth; }
    int32_t GetRollDistance() const { return mRollDistance; }

    // A new roll of the same numbers, with the logging state of a new object.
    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Also refuses a depth beyond the selection stack's 32 entries: such a roll has no
    // defined result on the stack, and a run would silently leave every stack unchanged.
    bool Validate(GString& why) const override;
    int32_t OperandCount() const override;
    int32_t StackLevelChange() const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    void VisitObject(GOObject* object) override;

    void VisitUnknownObject(GOUnknownObject* unknownObject) override;
    void VisitOCGroup(GOOCGroup* group) override;
    void VisitAnnotation(GOAnnotation* annotation) override;
    void EnterTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    void VisitImageResource(GOImageResource* imageResource) override;
    void VisitFormResource(GOFormResource* formResource) override;
    void VisitXObjectResource(GOXObjectResource* xObjectResource) override;
    void VisitShadingResource(GOShadingResource* shadingResource) override;
    void VisitPropertiesResource(GOPropertiesResource* propertiesResource) override;
    void EnterType3FontResource(GOType3FontResource* type3FontResource) override;
    void VisitType1FontResource(GOType1FontResource* type1FontResource) override;
    void VisitType0FontResource(GOType0FontResource* type0FontResource) override;
    void VisitTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) override;
    void VisitMMFontResource(GOMMFontResource* mmFontResource) override;
    void VisitFontResource(GOFontResource* fontResource) override;
    void VisitExtGStateResource(GOExtGStateResource* extGStateResource) override;
    void VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) override;
    void VisitResource(GOResource* resource) override;
    void EnterType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    void VisitShading(GOShading* shading) override;
    void VisitMark(GOMark* mark) override;
    void VisitInlinePS(GOInlinePS* inlinePs) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitImage(GOImage* image) override;
    void VisitText(GOText* text) override;
    void VisitSubPath(GOSubPath* subPath) override;
    void VisitPSXObject(GOPSXObject* psXObject) override;
    void VisitPath(GOPath* path) override;
    void EnterPageContent(GOPageContent* pageContent) override;
    void VisitPage(GOPage* page) override;
    void VisitDocument(GODocument* document) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void EnterForm(GOForm* form) override;
    void VisitXObject(GOXObject* xObject) override;
    void EnterContent(GOContent* content) override;
    void VisitClipText(GOClipText* clipText) override;
    void VisitClipPath(GOClipPath* clipPath) override;
    void EnterTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void EnterClippingGroup(GOClippingGroup* clippingGroup) override;
    // Containers were rolled at their entry; their leave changes nothing.
    void LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    void LeaveType3FontResource(GOType3FontResource* type3FontResource) override;
    void LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeavePage(GOPage* page) override;
    void LeaveDocument(GODocument* document) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeaveForm(GOForm* form) override;
    void LeaveContent(GOContent* content) override;
    void LeaveTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void LeaveClippingGroup(GOClippingGroup* clippingGroup) override;
    void VisitElement(GOElement* element) override;
    void VisitContentObject(GOContentObject* contentObject) override;
    void VisitClippingObject(GOClippingObject* clippingObject) override;
    void VisitMarkable(GOMarkable* markable) override;
    void VisitTextBase(GOTextBase* textBase) override;
    void VisitPathBase(GOPathBase* pathBase) override;

private:
    int32_t mStackDepth;
    int32_t mRollDistance;
};

// Registers the roll prototype (depth 2, distance 1: swaps the two top entries).
void CreateSelectOperatorRoll();
