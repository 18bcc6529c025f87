#pragma once

#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVInform.h"

// The class inventories derive from: each hook not overridden passes its object on to a more
// general hook. Where a default calls two hooks, the element or clip comes before its part. An
// inventory starts silent (severity 1, report mode 1, no sign-off); its settings raise the
// severity when it is to report.
class GOVDefaultInform : public GOVInform {
public:
    GOVDefaultInform();
    // Copies the strategy and the reporting settings.
    GOVDefaultInform(const GOVDefaultInform& other);
    ~GOVDefaultInform() override;

    GOProcessingStrategy& GetProcessingStrategy() override;

    void InformOCGroup(GOOCGroup* group) override;
    void InformAnnotation(GOAnnotation* annotation) override;
    void InformTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    void InformImageResource(GOImageResource* imageResource) override;
    void InformFormResource(GOFormResource* formResource) override;
    void InformXObjectResource(GOXObjectResource* xObjectResource) override;
    void InformShadingResource(GOShadingResource* shadingResource) override;
    void InformPropertiesResource(GOPropertiesResource* propertiesResource) override;
    void InformType3FontResource(GOType3FontResource* type3FontResource) override;
    void InformType1FontResource(GOType1FontResource* type1FontResource) override;
    void InformType0FontResource(GOType0FontResource* type0FontResource) override;
    void InformTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) override;
    void InformMMFontResource(GOMMFontResource* mmFontResource) override;
    void InformFontResource(GOFontResource* fontResource) override;
    void InformExtGStateResource(GOExtGStateResource* extGStateResource) override;
    void InformColorSpaceResource(GOColorSpaceResource* colorSpaceResource) override;
    void InformResource(GOResource* resource) override;
    void InformType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    void InformShading(GOShading* shading) override;
    void InformMarkable(GOMarkable* markable) override;
    void InformMark(GOMark* mark) override;
    void InformImageInterface(GOImageInterface* image) override;
    void InformInlinePS(GOInlinePS* inlinePs) override;
    void InformInlineImage(GOInlineImage* inlineImage) override;
    void InformImage(GOImage* image) override;
    void InformText(GOText* text) override;
    void InformSubPath(GOSubPath* subPath) override;
    void InformPSXObject(GOPSXObject* psXObject) override;
    void InformPath(GOPath* path) override;
    void InformPageContent(GOPageContent* pageContent) override;
    void InformPage(GOPage* page) override;
    void InformDocument(GODocument* document) override;
    void InformObject(GOObject* object) override;
    void InformFormContent(GOFormContent* formContent) override;
    void InformForm(GOForm* form) override;
    void InformXObject(GOXObject* xObject) override;
    void InformElement(GOElement* element) override;
    void InformTextBase(GOTextBase* textBase) override;
    void InformPathBase(GOPathBase* pathBase) override;
    void InformContentObject(GOContentObject* contentObject) override;
    void InformContent(GOContent* content) override;
    void InformClipText(GOClipText* clipText) override;
    void InformClipPath(GOClipPath* clipPath) override;
    void InformClippingObject(GOClippingObject* clippingObject) override;
    void EndOfTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    void InformSpareHook(GOObject* object) override;
    void EndOfType3FontResource(GOType3FontResource* type3FontResource) override;
    void EndOfType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    void EndOfPageContent(GOPageContent* pageContent) override;
    void EndOfPage(GOPage* page) override;
    void EndOfDocument(GODocument* document) override;
    void EndOfFormContent(GOFormContent* formContent) override;
    void EndOfForm(GOForm* form) override;
    void EndOfContent(GOContent* content) override;

protected:
    GOProcessingStrategyDefault& GetDefaultStrategy() { return mStrategy; }

private:
    GOProcessingStrategyDefault mStrategy;
};
