#pragma once

#include "visitors/framework/GOVSelect.h"

// A select with a default for every hook: each hook asks a more general one, so that a select
// overrides only the level it decides on. One that overrides only SelectObject selects
// everything it is offered; one that overrides only SelectPath selects paths and nothing else
// (clip paths go through SelectClipPath). The general hooks answer false, so a select that
// overrides nothing deselects everything. Where an object has a part of its own (glyph run,
// geometry, image, marked content), the object's hook also asks the part's hook when the
// general one answers false.
class GOVDefaultSelect : public GOVSelect {
public:
    // Does not log: severity 1, report mode 1, sign-off not allowed.
    GOVDefaultSelect();
    GOVDefaultSelect(const GOVDefaultSelect& other);
    ~GOVDefaultSelect() override;

    bool SelectUnknownObject(GOUnknownObject* unknownObject) override;
    bool SelectOCGroup(GOOCGroup* group) override;
    bool SelectAnnotation(GOAnnotation* annotation) override;
    bool SelectTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    bool SelectImageResource(GOImageResource* imageResource) override;
    bool SelectFormResource(GOFormResource* formResource) override;
    bool SelectXObjectResource(GOXObjectResource* xObjectResource) override;
    bool SelectShadingResource(GOShadingResource* shadingResource) override;
    bool SelectPropertiesResource(GOPropertiesResource* propertiesResource) override;
    bool SelectType3FontResource(GOType3FontResource* type3FontResource) override;
    bool SelectType1FontResource(GOType1FontResource* type1FontResource) override;
    bool SelectType0FontResource(GOType0FontResource* type0FontResource) override;
    bool SelectTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) override;
    bool SelectMMFontResource(GOMMFontResource* mmFontResource) override;
    bool SelectFontResource(GOFontResource* fontResource) override;
    bool SelectExtGStateResource(GOExtGStateResource* extGStateResource) override;
    bool SelectColorSpaceResource(GOColorSpaceResource* colorSpaceResource) override;
    bool SelectResource(GOResource* resource) override;
    bool SelectType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    bool SelectShading(GOShading* shading) override;
    bool SelectMarkable(GOMarkable* markable) override;
    bool SelectMark(GOMark* mark) override;
    bool SelectImageInterface(GOImageInterface* imageInterface) override;
    bool SelectInlinePS(GOInlinePS* inlinePs) override;
    bool SelectInlineImage(GOInlineImage* inlineImage) override;
    bool SelectImage(GOImage* image) override;
    bool SelectText(GOText* text) override;
    bool SelectTextBase(GOTextBase* textBase) override;
    bool SelectSubPath(GOSubPath* subPath) override;
    bool SelectPSXObject(GOPSXObject* psXObject) override;
    bool SelectPath(GOPath* path) override;
    bool SelectPathBase(GOPathBase* pathBase) override;
    bool SelectPageContent(GOPageContent* pageContent) override;
    bool SelectPage(GOPage* page) override;
    bool SelectDocument(GODocument* document) override;
    bool SelectObject(GOObject* object) override;
    bool SelectFormContent(GOFormContent* formContent) override;
    bool SelectForm(GOForm* form) override;
    bool SelectXObject(GOXObject* xObject) override;
    bool SelectElement(GOElement* element) override;
    bool SelectContentObject(GOContentObject* contentObject) override;
    bool SelectContent(GOContent* content) override;
    bool SelectClipText(GOClipText* clipText) override;
    bool SelectClipPath(GOClipPath* clipPath) override;
    bool SelectClippingObject(GOClippingObject* clippingObject) override;
    bool SelectOnLeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    bool SelectOnLeaveReserved(GOObject* object) override;
    bool SelectOnLeaveType3FontResource(GOType3FontResource* type3FontResource) override;
    bool SelectOnLeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    bool SelectOnLeavePageContent(GOPageContent* pageContent) override;
    bool SelectOnLeavePage(GOPage* page) override;
    bool SelectOnLeaveDocument(GODocument* document) override;
    bool SelectOnLeaveObject(GOObject* object) override;
    bool SelectOnLeaveFormContent(GOFormContent* formContent) override;
    bool SelectOnLeaveForm(GOForm* form) override;
    bool SelectOnLeaveContent(GOContent* content) override;
};
