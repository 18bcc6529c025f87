#pragma once

#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVCheck.h"

class GOVSelect;

// The class concrete checks derive from: each hook the check does not override passes its
// object on to a more general hook, the way the visitor's own defaults do, so that a check
// overrides only the kinds it checks. Owns the strategy that picks the kinds a walk hands it.
class GOVDefaultCheck : public GOVCheck {
public:
    // Severity 1 and report mode 2 as every new visitor; no select visitor; the strategy wants
    // the kinds of set 6.
    GOVDefaultCheck();
    // Copies the strategy.
    GOVDefaultCheck(const GOVDefaultCheck& other);
    ~GOVDefaultCheck() override;

    GOProcessingStrategy& GetProcessingStrategy() override;

    // Takes ownership and deletes the select visitor attached before (unless it is the one
    // given); null leaves the check without one. Failures raised while the select visitor runs
    // are reported as this check's.
    void SetSelectVisitor(GOVSelect* selectVisitor);

    void CheckUnknownObject(GOUnknownObject* unknownObject) override;
    void CheckOCGroup(GOOCGroup* group) override;
    void CheckAnnotation(GOAnnotation* annotation) override;
    void CheckTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    void CheckImageResource(GOImageResource* imageResource) override;
    void CheckFormResource(GOFormResource* formResource) override;
    void CheckXObjectResource(GOXObjectResource* xObjectResource) override;
    void CheckShadingResource(GOShadingResource* shadingResource) override;
    void CheckPropertiesResource(GOPropertiesResource* propertiesResource) override;
    void CheckType3FontResource(GOType3FontResource* type3FontResource) override;
    void CheckType1FontResource(GOType1FontResource* type1FontResource) override;
    void CheckType0FontResource(GOType0FontResource* type0FontResource) override;
    void CheckTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) override;
    void CheckMMFontResource(GOMMFontResource* mmFontResource) override;
    void CheckFontResource(GOFontResource* fontResource) override;
    void CheckExtGStateResource(GOExtGStateResource* extGStateResource) override;
    void CheckColorSpaceResource(GOColorSpaceResource* colorSpaceResource) override;
    void CheckResource(GOResource* resource) override;
    void CheckType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    void CheckShading(GOShading* shading) override;
    void CheckMarkable(GOMarkable* markable) override;
    void CheckMark(GOMark* mark) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckInlinePS(GOInlinePS* inlinePs) override;
    void CheckInlineImage(GOInlineImage* inlineImage) override;
    void CheckImage(GOImage* image) override;
    void CheckText(GOText* text) override;
    void CheckSubPath(GOSubPath* subPath) override;
    void CheckPSXObject(GOPSXObject* psXObject) override;
    void CheckPath(GOPath* path) override;
    void CheckPageContent(GOPageContent* pageContent) override;
    void CheckPage(GOPage* page) override;
    void CheckDocument(GODocument* document) override;
    void CheckObject(GOObject* object) override;
    void CheckFormContent(GOFormContent* formContent) override;
    void CheckForm(GOForm* form) override;
    void CheckXObject(GOXObject* xObject) override;
    void CheckElement(GOElement* element) override;
    void CheckTextBase(GOTextBase* textBase) override;
    void CheckPathBase(GOPathBase* pathBase) override;
    void CheckContentObject(GOContentObject* contentObject) override;
    void CheckContent(GOContent* content) override;
    void CheckClipText(GOClipText* clipText) override;
    void CheckClipPath(GOClipPath* clipPath) override;
    void CheckClippingObject(GOClippingObject* clippingObject) override;
    void EndOfDocument(GODocument* document) override;

protected:
    GOProcessingStrategyDefault& GetDefaultStrategy() { return mStrategy; }

private:
    GOProcessingStrategyDefault mStrategy;
};
