#pragma once

#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVChange.h"

// The default fix: every hook forwards from the specific kind to the general one, so that a fix
// overrides only the kinds it changes. Texts, paths, images and content objects ask both their
// parts and combine the masks. The walk hands it page and soft-mask contents unless the fix
// asks for more.
class GOVDefaultChange : public GOVChange {
public:
    GOVDefaultChange();
    // Copies the strategy with its kinds and options.
    GOVDefaultChange(const GOVDefaultChange& other);
    ~GOVDefaultChange() override;

    GOProcessingStrategy& GetProcessingStrategy() override;

    int32_t ChangeOCGroup(GOOCGroup* group) override;
    int32_t ChangeAnnotation(GOAnnotation* annotation) override;
    int32_t ChangeTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    int32_t ChangeImageResource(GOImageResource* imageResource) override;
    int32_t ChangeFormResource(GOFormResource* formResource) override;
    int32_t ChangeXObjectResource(GOXObjectResource* xObjectResource) override;
    int32_t ChangeShadingResource(GOShadingResource* shadingResource) override;
    int32_t ChangePropertiesResource(GOPropertiesResource* propertiesResource) override;
    int32_t ChangeType3FontResource(GOType3FontResource* type3FontResource) override;
    int32_t ChangeType1FontResource(GOType1FontResource* type1FontResource) override;
    int32_t ChangeType0FontResource(GOType0FontResource* type0FontResource) override;
    int32_t ChangeTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) override;
    int32_t ChangeMMFontResource(GOMMFontResource* mmFontResource) override;
    int32_t ChangeFontResource(GOFontResource* fontResource) override;
    int32_t ChangeExtGStateResource(GOExtGStateResource* extGStateResource) override;
    int32_t ChangeColorSpaceResource(GOColorSpaceResource* colorSpaceResource) override;
    int32_t ChangeResource(GOResource* resource) override;
    int32_t ChangeType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeMarkable(GOMarkable* markable) override;
    int32_t ChangeMark(GOMark* mark) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeInlinePS(GOInlinePS* inlinePs) override;
    int32_t ChangeInlineImage(GOInlineImage* inlineImage) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangeSubPath(GOSubPath* subPath) override;
    int32_t ChangePSXObject(GOPSXObject* psXObject) override;
    int32_t ChangePath(GOPath* path) override;
    int32_t ChangePageContent(GOPageContent* pageContent) override;
    int32_t ChangePage(GOPage* page) override;
    int32_t ChangeDocument(GODocument* document) override;
    int32_t ChangeObject(GOObject* object) override;
    int32_t ChangeFormContent(GOFormContent* formContent) override;
    int32_t ChangeForm(GOForm* form) override;
    int32_t ChangeXObject(GOXObject* xObject) override;
    int32_t ChangeElement(GOElement* element) override;
    int32_t ChangeTextBase(GOTextBase* textBase) override;
    int32_t ChangePathBase(GOPathBase* pathBase) override;
    int32_t ChangeContentObject(GOContentObject* contentObject) override;
    int32_t ChangeContent(GOContent* content) override;
    int32_t ChangeClipText(GOClipText* clipText) override;
    int32_t ChangeClipPath(GOClipPath* clipPath) override;
    int32_t ChangeClippingObject(GOClippingObject* clippingObject) override;
    int32_t EndOfTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    int32_t ChangeSpareHook(GOObject* object) override;
    int32_t EndOfType3FontResource(GOType3FontResource* type3FontResource) override;
    int32_t EndOfType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    int32_t EndOfPageContent(GOPageContent* pageContent) override;
    int32_t EndOfPage(GOPage* page) override;
    int32_t EndOfDocument(GODocument* document) override;
    int32_t EndOfFormContent(GOFormContent* formContent) override;
    int32_t EndOfForm(GOForm* form) override;
    int32_t EndOfContent(GOContent* content) override;
    int32_t ChangeLastHook(GOObject* object) override;

protected:
    GOProcessingStrategyDefault mStrategy;
};
