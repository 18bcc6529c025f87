#include "visitors/framework/GOVDefaultRemoveBase.h"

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
#include "model/elements/GOTextClippingGroup.h"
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

GOVDefaultRemoveBase::GOVDefaultRemoveBase() {
    mStrategy.AddKinds(GOObjectKindSet(6));
    SetCustomObjectID(true);
}

GOVDefaultRemoveBase::GOVDefaultRemoveBase(const GOVDefaultRemoveBase& other)
    : GOVRemove(other), mStrategy(other.mStrategy) {}

GOVDefaultRemoveBase::~GOVDefaultRemoveBase() = default;

GOProcessingStrategy& GOVDefaultRemoveBase::GetProcessingStrategy() {
    return mStrategy;
}

int32_t GOVDefaultRemoveBase::RemoveOCGroup(GOOCGroup* group) {
    return RemoveObject(group);
}

int32_t GOVDefaultRemoveBase::RemoveAnnotation(GOAnnotation* annotation) {
    return RemoveObject(annotation);
}

int32_t
GOVDefaultRemoveBase::RemoveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    return RemoveContent(tilingPatternContent);
}

int32_t GOVDefaultRemoveBase::RemoveImageResource(GOImageResource* imageResource) {
    return RemoveXObjectResource(imageResource);
}

int32_t GOVDefaultRemoveBase::RemoveFormResource(GOFormResource* formResource) {
    return RemoveXObjectResource(formResource);
}

int32_t GOVDefaultRemoveBase::RemoveXObjectResource(GOXObjectResource* xObjectResource) {
    return RemoveResource(xObjectResource);
}

int32_t GOVDefaultRemoveBase::RemoveShadingResource(GOShadingResource* shadingResource) {
    return RemoveResource(shadingResource);
}

int32_t GOVDefaultRemoveBase::RemovePropertiesResource(GOPropertiesResource* propertiesResource) {
    return RemoveResource(propertiesResource);
}

int32_t GOVDefaultRemoveBase::RemoveType3FontResource(GOType3FontResource* type3FontResource) {
    return RemoveFontResource(type3FontResource);
}

int32_t GOVDefaultRemoveBase::RemoveType1FontResource(GOType1FontResource* type1FontResource) {
    return RemoveFontResource(type1FontResource);
}

int32_t GOVDefaultRemoveBase::RemoveType0FontResource(GOType0FontResource* type0FontResource) {
    return RemoveFontResource(type0FontResource);
}

int32_t
GOVDefaultRemoveBase::RemoveTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) {
    return RemoveFontResource(trueTypeFontResource);
}

int32_t GOVDefaultRemoveBase::RemoveMMFontResource(GOMMFontResource* mmFontResource) {
    return RemoveFontResource(mmFontResource);
}

int32_t GOVDefaultRemoveBase::RemoveFontResource(GOFontResource* fontResource) {
    return RemoveResource(fontResource);
}

int32_t GOVDefaultRemoveBase::RemoveExtGStateResource(GOExtGStateResource* extGStateResource) {
    return RemoveResource(extGStateResource);
}

int32_t GOVDefaultRemoveBase::RemoveColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    return RemoveResource(colorSpaceResource);
}

int32_t GOVDefaultRemoveBase::RemoveResource(GOResource* resource) {
    return RemoveObject(resource);
}

int32_t GOVDefaultRemoveBase::RemoveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    return RemoveContent(type3GlyphContent);
}

int32_t GOVDefaultRemoveBase::RemoveShading(GOShading* shading) {
    return RemoveElement(shading);
}

int32_t GOVDefaultRemoveBase::RemoveMark(GOMark* mark) {
    return RemoveContentObject(mark);
}

int32_t GOVDefaultRemoveBase::RemoveImageInterface(GOImageInterface*) {
    return 0;
}

int32_t GOVDefaultRemoveBase::RemoveInlinePS(GOInlinePS* inlinePs) {
    return RemoveContentObject(inlinePs);
}

int32_t GOVDefaultRemoveBase::RemoveInlineImage(GOInlineImage* inlineImage) {
    int32_t result = RemoveImageInterface(inlineImage);
    result |= RemoveElement(inlineImage);
    return result;
}

int32_t GOVDefaultRemoveBase::RemoveImage(GOImage* image) {
    int32_t result = RemoveXObject(image);
    result |= RemoveImageInterface(image);
    return result;
}

int32_t GOVDefaultRemoveBase::RemoveText(GOText* text) {
    return RemoveElement(text);
}

int32_t GOVDefaultRemoveBase::RemoveSubPath(GOSubPath*) {
    return 0;
}

int32_t GOVDefaultRemoveBase::RemovePSXObject(GOPSXObject* psXObject) {
    return RemoveXObject(psXObject);
}

int32_t GOVDefaultRemoveBase::RemovePath(GOPath* path) {
    return RemoveElement(path);
}

int32_t GOVDefaultRemoveBase::RemovePageContent(GOPageContent* pageContent) {
    return RemoveContent(pageContent);
}

int32_t GOVDefaultRemoveBase::RemovePage(GOPage* page) {
    return RemoveObject(page);
}

int32_t GOVDefaultRemoveBase::RemoveObject(GOObject*) {
    return 0;
}

int32_t GOVDefaultRemoveBase::RemoveFormContent(GOFormContent* formContent) {
    return RemoveContent(formContent);
}

int32_t GOVDefaultRemoveBase::RemoveForm(GOForm* form) {
    return RemoveContentObject(form);
}

int32_t GOVDefaultRemoveBase::RemoveXObject(GOXObject* xObject) {
    return RemoveElement(xObject);
}

int32_t GOVDefaultRemoveBase::RemoveElement(GOElement* element) {
    return RemoveContentObject(element);
}

int32_t GOVDefaultRemoveBase::RemoveContentObject(GOContentObject*) {
    return 0;
}

int32_t GOVDefaultRemoveBase::RemoveContent(GOContent* content) {
    return RemoveObject(content);
}

int32_t GOVDefaultRemoveBase::RemoveClipText(GOClipText* clipText) {
    return RemoveClippingObject(clipText);
}

int32_t GOVDefaultRemoveBase::RemoveClipPath(GOClipPath* clipPath) {
    return RemoveClippingObject(clipPath);
}

int32_t GOVDefaultRemoveBase::RemoveClippingObject(GOClippingObject*) {
    return 0;
}
