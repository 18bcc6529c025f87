#pragma once

#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVRemove.h"

// The default remover: every hook forwards from the specific kind to the general one and ends
// in 0, so that a remover overrides only the kinds it removes. What a remover reports is filed
// under the id of the object being removed. The walk hands it page contents unless the remover
// asks for more.
class GOVDefaultRemoveBase : public GOVRemove {
public:
    GOVDefaultRemoveBase();
    // Copies the strategy with its kinds and options.
    GOVDefaultRemoveBase(const GOVDefaultRemoveBase& other);
    ~GOVDefaultRemoveBase() override;

    GOProcessingStrategy& GetProcessingStrategy() override;

    int32_t RemoveOCGroup(GOOCGroup* group) override;
    int32_t RemoveAnnotation(GOAnnotation* annotation) override;
    int32_t RemoveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    int32_t RemoveImageResource(GOImageResource* imageResource) override;
    int32_t RemoveFormResource(GOFormResource* formResource) override;
    int32_t RemoveXObjectResource(GOXObjectResource* xObjectResource) override;
    int32_t RemoveShadingResource(GOShadingResource* shadingResource) override;
    int32_t RemovePropertiesResource(GOPropertiesResource* propertiesResource) override;
    int32_t RemoveType3FontResource(GOType3FontResource* type3FontResource) override;
    int32_t RemoveType1FontResource(GOType1FontResource* type1FontResource) override;
    int32_t RemoveType0FontResource(GOType0FontResource* type0FontResource) override;
    int32_t RemoveTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) override;
    int32_t RemoveMMFontResource(GOMMFontResource* mmFontResource) override;
    int32_t RemoveFontResource(GOFontResource* fontResource) override;
    int32_t RemoveExtGStateResource(GOExtGStateResource* extGStateResource) override;
    int32_t RemoveColorSpaceResource(GOColorSpaceResource* colorSpaceResource) override;
    int32_t RemoveResource(GOResource* resource) override;
    int32_t RemoveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    int32_t RemoveShading(GOShading* shading) override;
    int32_t RemoveMark(GOMark* mark) override;
    int32_t RemoveImageInterface(GOImageInterface* image) override;
    int32_t RemoveInlinePS(GOInlinePS* inlinePs) override;
    int32_t RemoveInlineImage(GOInlineImage* inlineImage) override;
    int32_t RemoveImage(GOImage* image) override;
    int32_t RemoveText(GOText* text) override;
    int32_t RemoveSubPath(GOSubPath* subPath) override;
    int32_t RemovePSXObject(GOPSXObject* psXObject) override;
    int32_t RemovePath(GOPath* path) override;
    int32_t RemovePageContent(GOPageContent* pageContent) override;
    int32_t RemovePage(GOPage* page) override;
    int32_t RemoveObject(GOObject* object) override;
    int32_t RemoveFormContent(GOFormContent* formContent) override;
    int32_t RemoveForm(GOForm* form) override;
    int32_t RemoveXObject(GOXObject* xObject) override;
    int32_t RemoveElement(GOElement* element) override;
    int32_t RemoveContentObject(GOContentObject* contentObject) override;
    int32_t RemoveContent(GOContent* content) override;
    int32_t RemoveClipText(GOClipText* clipText) override;
    int32_t RemoveClipPath(GOClipPath* clipPath) override;
    int32_t RemoveClippingObject(GOClippingObject* clippingObject) override;

protected:
    GOProcessingStrategyDefault mStrategy;
};
