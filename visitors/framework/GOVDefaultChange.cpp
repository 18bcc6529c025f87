#include "visitors/framework/GOVDefaultChange.h"

#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOInlinePS.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOOCGroup.h"
#include "model/elements/GOPSXObject.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOType0FontResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOExtGStateResource.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOMMFontResource.h"
#include "model/resources/GOPropertiesResource.h"
#include "model/resources/GOTrueTypeFontResource.h"
#include "model/resources/GOType1FontResource.h"
#include "model/resources/GOType3FontResource.h"

GOVDefaultChange::GOVDefaultChange() {
    mStrategy.AddKinds(GOObjectKindSet(6) | GOObjectKindSet(10));
}

GOVDefaultChange::GOVDefaultChange(const GOVDefaultChange& other)
    : GOVChange(other), mStrategy(other.mStrategy) {}

GOVDefaultChange::~GOVDefaultChange() = default;

GOProcessingStrategy& GOVDefaultChange::GetProcessingStrategy() {
    return mStrategy;
}

int32_t GOVDefaultChange::ChangeOCGroup(GOOCGroup* group) {
    return ChangeObject(group);
}

int32_t GOVDefaultChange::ChangeAnnotation(GOAnnotation* annotation) {
    return ChangeObject(annotation);
}

int32_t GOVDefaultChange::ChangeTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    return ChangeContent(tilingPatternContent);
}

int32_t GOVDefaultChange::ChangeImageResource(GOImageResource* imageResource) {
    return ChangeXObjectResource(imageResource);
}

int32_t GOVDefaultChange::ChangeFormResource(GOFormResource* formResource) {
    return ChangeXObjectResource(formResource);
}

int32_t GOVDefaultChange::ChangeXObjectResource(GOXObjectResource* xObjectResource) {
    return ChangeResource(xObjectResource);
}

int32_t GOVDefaultChange::ChangeShadingResource(GOShadingResource* shadingResource) {
    return ChangeResource(shadingResource);
}

int32_t GOVDefaultChange::ChangePropertiesResource(GOPropertiesResource* propertiesResource) {
    return ChangeResource(propertiesResource);
}

int32_t GOVDefaultChange::ChangeType3FontResource(GOType3FontResource* type3FontResource) {
    return ChangeFontResource(type3FontResource);
}

int32_t GOVDefaultChange::ChangeType1FontResource(GOType1FontResource* type1FontResource) {
    return ChangeFontResource(type1FontResource);
}

int32_t GOVDefaultChange::ChangeType0FontResource(GOType0FontResource* type0FontResource) {
    return ChangeFontResource(type0FontResource);
}

int32_t GOVDefaultChange::ChangeTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) {
    return ChangeFontResource(trueTypeFontResource);
}

int32_t GOVDefaultChange::ChangeMMFontResource(GOMMFontResource* mmFontResource) {
    return ChangeFontResource(mmFontResource);
}

int32_t GOVDefaultChange::ChangeFontResource(GOFontResource* fontResource) {
    return ChangeResource(fontResource);
}

int32_t GOVDefaultChange::ChangeExtGStateResource(GOExtGStateResource* extGStateResource) {
    return ChangeResource(extGStateResource);
}

int32_t GOVDefaultChange::ChangeColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    return ChangeResource(colorSpaceResource);
}

int32_t GOVDefaultChange::ChangeResource(GOResource* resource) {
    return ChangeObject(resource);
}

int32_t GOVDefaultChange::ChangeType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    return ChangeContent(type3GlyphContent);
}

int32_t GOVDefaultChange::ChangeShading(GOShading* shading) {
    return ChangeElement(shading);
}

int32_t GOVDefaultChange::ChangeMarkable(GOMarkable*) {
    return 0;
}

int32_t GOVDefaultChange::ChangeMark(GOMark* mark) {
    return ChangeContentObject(mark);
}

int32_t GOVDefaultChange::ChangeImageInterface(GOImageInterface*) {
    return 0;
}

int32_t GOVDefaultChange::ChangeInlinePS(GOInlinePS* inlinePs) {
    return ChangeContentObject(inlinePs);
}

int32_t GOVDefaultChange::ChangeInlineImage(GOInlineImage* inlineImage) {
    int32_t mask = ChangeImageInterface(inlineImage);
    mask |= ChangeElement(inlineImage);
    return mask;
}

int32_t GOVDefaultChange::ChangeImage(GOImage* image) {
    int32_t mask = ChangeXObject(image);
    mask |= ChangeImageInterface(image);
    return mask;
}

int32_t GOVDefaultChange::ChangeText(GOText* text) {
    int32_t mask = ChangeTextBase(text);
    mask |= ChangeElement(text);
    return mask;
}

int32_t GOVDefaultChange::ChangeSubPath(GOSubPath* subPath) {
    return ChangeContentObject(subPath);
}

int32_t GOVDefaultChange::ChangePSXObject(GOPSXObject* psXObject) {
    return ChangeXObject(psXObject);
}

int32_t GOVDefaultChange::ChangePath(GOPath* path) {
    int32_t mask = ChangePathBase(path);
    mask |= ChangeElement(path);
    return mask;
}

int32_t GOVDefaultChange::ChangePageContent(GOPageContent* pageContent) {
    return ChangeContent(pageContent);
}

int32_t GOVDefaultChange::ChangePage(GOPage* page) {
    return ChangeObject(page);
}

int32_t GOVDefaultChange::ChangeDocument(GODocument* document) {
    return ChangeObject(document);
}

int32_t GOVDefaultChange::ChangeObject(GOObject*) {
    return 0;
}

int32_t GOVDefaultChange::ChangeFormContent(GOFormContent* formContent) {
    return ChangeContent(formContent);
}

int32_t GOVDefaultChange::ChangeForm(GOForm* form) {
    return ChangeXObject(form);
}

int32_t GOVDefaultChange::ChangeXObject(GOXObject* xObject) {
    return ChangeElement(xObject);
}

int32_t GOVDefaultChange::ChangeElement(GOElement* element) {
    return ChangeContentObject(element);
}

int32_t GOVDefaultChange::ChangeTextBase(GOTextBase*) {
    return 0;
}

int32_t GOVDefaultChange::ChangePathBase(GOPathBase*) {
    return 0;
}

int32_t GOVDefaultChange::ChangeContentObject(GOContentObject* contentObject) {
    int32_t mask = ChangeMarkable(contentObject);
    mask |= ChangeObject(contentObject);
    return mask;
}

int32_t GOVDefaultChange::ChangeContent(GOContent* content) {
    return ChangeObject(content);
}

int32_t GOVDefaultChange::ChangeClipText(GOClipText* clipText) {
    int32_t mask = ChangeTextBase(clipText);
    mask |= ChangeClippingObject(clipText);
    return mask;
}

int32_t GOVDefaultChange::ChangeClipPath(GOClipPath* clipPath) {
    int32_t mask = ChangePathBase(clipPath);
    mask |= ChangeClippingObject(clipPath);
    return mask;
}

int32_t GOVDefaultChange::ChangeClippingObject(GOClippingObject* clippingObject) {
    return ChangeContentObject(clippingObject);
}

int32_t GOVDefaultChange::EndOfTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    return EndOfContent(tilingPatternContent);
}

int32_t GOVDefaultChange::ChangeSpareHook(GOObject*) {
    return 0;
}

int32_t GOVDefaultChange::EndOfType3FontResource(GOType3FontResource*) {
    return 0;
}

int32_t GOVDefaultChange::EndOfType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    return EndOfContent(type3GlyphContent);
}

int32_t GOVDefaultChange::EndOfPageContent(GOPageContent* pageContent) {
    return EndOfContent(pageContent);
}

int32_t GOVDefaultChange::EndOfPage(GOPage*) {
    return 0;
}

int32_t GOVDefaultChange::EndOfDocument(GODocument*) {
    return 0;
}

int32_t GOVDefaultChange::EndOfFormContent(GOFormContent* formContent) {
    return EndOfContent(formContent);
}

int32_t GOVDefaultChange::EndOfForm(GOForm*) {
    return 0;
}

int32_t GOVDefaultChange::EndOfContent(GOContent*) {
    return 0;
}

int32_t GOVDefaultChange::ChangeLastHook(GOObject*) {
    return 0;
}
