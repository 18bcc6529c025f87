#pragma once

#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>

class GOImageInterface;

// The base of every select action: each object the walk offers is put to the select hook of
// its kind, and the answer is pushed onto the object's selection stack, so that the actions
// after it work on the selected objects only. A container gets one entry for its entry and its
// leave together: the leave hook's answer is ORed into the entry answer, so a select that can
// only decide after seeing the children answers false on entry and the result on leave.
//
// Every object offered gets exactly one entry per select: a hook that throws leaves false
// behind before its exception travels on to the handler.
class GOVSelect : public GOVisitorBase {
public:
    // Wants every object kind.
    GOVSelect();
    // Copies the base and the strategy's kinds and options.
    GOVSelect(const GOVSelect& other);
    ~GOVSelect() override;

    int32_t GetKind() const override;
    int32_t OperandCount() const override;
    bool ModifiesDocument() const override;
    int32_t GetCategory() const override;
    GOProcessingStrategy& GetProcessingStrategy() override;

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
    // Through the page's own push, which keeps the page's further selection state in step.
    void VisitPage(GOPage* page) override;
    void VisitDocument(GODocument* document) override;
    void VisitObject(GOObject* object) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void EnterForm(GOForm* form) override;
    void VisitXObject(GOXObject* xObject) override;
    void EnterContent(GOContent* content) override;
    void VisitClipText(GOClipText* clipText) override;
    void VisitClipPath(GOClipPath* clipPath) override;
    // A clipping group is no object of its own to a select: its members are offered one by one.
    void EnterTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void EnterClippingGroup(GOClippingGroup* clippingGroup) override;
    void LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    void LeaveType3FontResource(GOType3FontResource* type3FontResource) override;
    void LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeavePage(GOPage* page) override;
    // Not combined with the entry answer: the document's entry stays as a second entry.
    void LeaveDocument(GODocument* document) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeaveForm(GOForm* form) override;
    void LeaveContent(GOContent* content) override;
    void LeaveTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void LeaveClippingGroup(GOClippingGroup* clippingGroup) override;

    void VisitElement(GOElement* element) override;
    void VisitContentObject(GOContentObject* contentObject) override;
    void VisitClippingObject(GOClippingObject* clippingObject) override;

    // The select hooks: true selects the object.
    virtual bool SelectUnknownObject(GOUnknownObject* unknownObject) = 0;
    virtual bool SelectOCGroup(GOOCGroup* group) = 0;
    virtual bool SelectAnnotation(GOAnnotation* annotation) = 0;
    virtual bool SelectTilingPatternContent(GOTilingPatternContent* tilingPatternContent) = 0;
    virtual bool SelectImageResource(GOImageResource* imageResource) = 0;
    virtual bool SelectFormResource(GOFormResource* formResource) = 0;
    virtual bool SelectXObjectResource(GOXObjectResource* xObjectResource) = 0;
    virtual bool SelectShadingResource(GOShadingResource* shadingResource) = 0;
    virtual bool SelectPropertiesResource(GOPropertiesResource* propertiesResource) = 0;
    virtual bool SelectType3FontResource(GOType3FontResource* type3FontResource) = 0;
    virtual bool SelectType1FontResource(GOType1FontResource* type1FontResource) = 0;
    virtual bool SelectType0FontResource(GOType0FontResource* type0FontResource) = 0;
    virtual bool SelectTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) = 0;
    virtual bool SelectMMFontResource(GOMMFontResource* mmFontResource) = 0;
    virtual bool SelectFontResource(GOFontResource* fontResource) = 0;
    virtual bool SelectExtGStateResource(GOExtGStateResource* extGStateResource) = 0;
    virtual bool SelectColorSpaceResource(GOColorSpaceResource* colorSpaceResource) = 0;
    virtual bool SelectResource(GOResource* resource) = 0;
    virtual bool SelectType3GlyphContent(GOType3GlyphContent* type3GlyphContent) = 0;
    virtual bool SelectShading(GOShading* shading) = 0;
    // The marked-content part of a content object.
    virtual bool SelectMarkable(GOMarkable* markable) = 0;
    virtual bool SelectMark(GOMark* mark) = 0;
    // The image part that placed images and inline images share.
    virtual bool SelectImageInterface(GOImageInterface* imageInterface) = 0;
    virtual bool SelectInlinePS(GOInlinePS* inlinePs) = 0;
    virtual bool SelectInlineImage(GOInlineImage* inlineImage) = 0;
    virtual bool SelectImage(GOImage* image) = 0;
    virtual bool SelectText(GOText* text) = 0;
    // The glyph-run part of a text or clip text.
    virtual bool SelectTextBase(GOTextBase* textBase) = 0;
    virtual bool SelectSubPath(GOSubPath* subPath) = 0;
    virtual bool SelectPSXObject(GOPSXObject* psXObject) = 0;
    virtual bool SelectPath(GOPath* path) = 0;
    // The geometry part of a path or clip path.
    virtual bool SelectPathBase(GOPathBase* pathBase) = 0;
    virtual bool SelectPageContent(GOPageContent* pageContent) = 0;
    virtual bool SelectPage(GOPage* page) = 0;
    virtual bool SelectDocument(GODocument* document) = 0;
    virtual bool SelectObject(GOObject* object) = 0;
    virtual bool SelectFormContent(GOFormContent* formContent) = 0;
    virtual bool SelectForm(GOForm* form) = 0;
    virtual bool SelectXObject(GOXObject* xObject) = 0;
    virtual bool SelectElement(GOElement* element) = 0;
    virtual bool SelectContentObject(GOContentObject* contentObject) = 0;
    virtual bool SelectContent(GOContent* content) = 0;
    virtual bool SelectClipText(GOClipText* clipText) = 0;
    virtual bool SelectClipPath(GOClipPath* clipPath) = 0;
    virtual bool SelectClippingObject(GOClippingObject* clippingObject) = 0;
    // The leave hooks: true selects the container whatever its entry answer was.
    virtual bool
    SelectOnLeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) = 0;
    // Kept for the slot order of derived selects; no operation calls it.
    virtual bool SelectOnLeaveReserved(GOObject* object) = 0;
    virtual bool SelectOnLeaveType3FontResource(GOType3FontResource* type3FontResource) = 0;
    virtual bool SelectOnLeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) = 0;
    virtual bool SelectOnLeavePageContent(GOPageContent* pageContent) = 0;
    virtual bool SelectOnLeavePage(GOPage* page) = 0;
    virtual bool SelectOnLeaveDocument(GODocument* document) = 0;
    virtual bool SelectOnLeaveObject(GOObject* object) = 0;
    virtual bool SelectOnLeaveFormContent(GOFormContent* formContent) = 0;
    virtual bool SelectOnLeaveForm(GOForm* form) = 0;
    virtual bool SelectOnLeaveContent(GOContent* content) = 0;
    // How many entries the action counts as taken off every selection stack before it pushes
    // its own one.
    virtual int32_t StackLevelChange() const;

private:
    GOProcessingStrategyDefault mStrategy;
};
