#include "visitors/framework/GOVDefaultCheck.h"

#include "model/GODocument.h"
#include "model/GOObject.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOMarkable.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/content/GOUnknownObject.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOImageInterface.h"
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
#include "model/elements/GOTextBase.h"
#include "model/elements/GOType0FontResource.h"
#include "model/elements/GOXObject.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOExtGStateResource.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOMMFontResource.h"
#include "model/resources/GOPathBase.h"
#include "model/resources/GOPropertiesResource.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOTrueTypeFontResource.h"
#include "model/resources/GOType1FontResource.h"
#include "model/resources/GOType3FontResource.h"
#include "model/resources/GOXObjectResource.h"
#include "visitors/framework/GOVSelect.h"
#include "visitors/framework/GOVisitorExHandler.h"

#include <memory>

namespace {

// The kinds every check is handed unless it asks for others.
constexpr int32_t kCheckedKinds = 6;

} // namespace

GOVDefaultCheck::GOVDefaultCheck() {
    mStrategy.AddKinds(GOObjectKindSet(kCheckedKinds));
}

GOVDefaultCheck::GOVDefaultCheck(const GOVDefaultCheck& other)
    : GOVCheck(other), mStrategy(other.mStrategy) {}

GOVDefaultCheck::~GOVDefaultCheck() = default;

GOProcessingStrategy& GOVDefaultCheck::GetProcessingStrategy() {
    return mStrategy;
}

void GOVDefaultCheck::SetSelectVisitor(GOVSelect* selectVisitor) {
    // Attaching the select visitor the check already owns must not delete it.
    if (selectVisitor != GetSelectVisitor())
        ReplaceSelectVisitor(std::unique_ptr<GOVSelect>(selectVisitor));
    if (!selectVisitor)
        return;
    selectVisitor->GetVisitorExHandler().SetVisitor(this);
}

void GOVDefaultCheck::CheckUnknownObject(GOUnknownObject* unknownObject) {
    CheckContentObject(unknownObject);
}

void GOVDefaultCheck::CheckOCGroup(GOOCGroup* group) {
    CheckObject(group);
}

void GOVDefaultCheck::CheckAnnotation(GOAnnotation* annotation) {
    CheckObject(annotation);
}

void GOVDefaultCheck::CheckTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    CheckContent(tilingPatternContent);
}

void GOVDefaultCheck::CheckImageResource(GOImageResource* imageResource) {
    CheckXObjectResource(imageResource);
}

void GOVDefaultCheck::CheckFormResource(GOFormResource* formResource) {
    CheckXObjectResource(formResource);
}

void GOVDefaultCheck::CheckXObjectResource(GOXObjectResource* xObjectResource) {
    CheckResource(xObjectResource);
}

void GOVDefaultCheck::CheckShadingResource(GOShadingResource* shadingResource) {
    CheckResource(shadingResource);
}

void GOVDefaultCheck::CheckPropertiesResource(GOPropertiesResource* propertiesResource) {
    CheckResource(propertiesResource);
}

void GOVDefaultCheck::CheckType3FontResource(GOType3FontResource* type3FontResource) {
    CheckFontResource(type3FontResource);
}

void GOVDefaultCheck::CheckType1FontResource(GOType1FontResource* type1FontResource) {
    CheckFontResource(type1FontResource);
}

void GOVDefaultCheck::CheckType0FontResource(GOType0FontResource* type0FontResource) {
    CheckFontResource(type0FontResource);
}

void GOVDefaultCheck::CheckTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) {
    CheckFontResource(trueTypeFontResource);
}

void GOVDefaultCheck::CheckMMFontResource(GOMMFontResource* mmFontResource) {
    CheckFontResource(mmFontResource);
}

void GOVDefaultCheck::CheckFontResource(GOFontResource* fontResource) {
    CheckResource(fontResource);
}

void GOVDefaultCheck::CheckExtGStateResource(GOExtGStateResource* extGStateResource) {
    CheckResource(extGStateResource);
}

void GOVDefaultCheck::CheckColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    CheckResource(colorSpaceResource);
}

void GOVDefaultCheck::CheckResource(GOResource* resource) {
    CheckObject(resource);
}

void GOVDefaultCheck::CheckType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    CheckContent(type3GlyphContent);
}

void GOVDefaultCheck::CheckShading(GOShading* shading) {
    CheckElement(shading);
}

void GOVDefaultCheck::CheckMarkable(GOMarkable* /*markable*/) {}

void GOVDefaultCheck::CheckMark(GOMark* mark) {
    CheckContentObject(mark);
}

void GOVDefaultCheck::CheckImageInterface(GOImageInterface* /*image*/) {}

void GOVDefaultCheck::CheckInlinePS(GOInlinePS* inlinePs) {
    CheckContentObject(inlinePs);
}

void GOVDefaultCheck::CheckInlineImage(GOInlineImage* inlineImage) {
    CheckElement(inlineImage);
    CheckImageInterface(inlineImage);
}

void GOVDefaultCheck::CheckImage(GOImage* image) {
    CheckXObject(image);
    CheckImageInterface(image);
}

void GOVDefaultCheck::CheckText(GOText* text) {
    CheckTextBase(text);
    CheckElement(text);
}

void GOVDefaultCheck::CheckSubPath(GOSubPath* subPath) {
    CheckContentObject(subPath);
}

void GOVDefaultCheck::CheckPSXObject(GOPSXObject* psXObject) {
    CheckXObject(psXObject);
}

void GOVDefaultCheck::CheckPath(GOPath* path) {
    CheckPathBase(path);
    CheckElement(path);
}

void GOVDefaultCheck::CheckPageContent(GOPageContent* pageContent) {
    CheckContent(pageContent);
}

void GOVDefaultCheck::CheckPage(GOPage* page) {
    CheckObject(page);
}

void GOVDefaultCheck::CheckDocument(GODocument* document) {
    CheckObject(document);
}

void GOVDefaultCheck::CheckObject(GOObject* /*object*/) {}

void GOVDefaultCheck::CheckFormContent(GOFormContent* formContent) {
    CheckContent(formContent);
}

void GOVDefaultCheck::CheckForm(GOForm* form) {
    CheckXObject(form);
}

void GOVDefaultCheck::CheckXObject(GOXObject* xObject) {
    CheckElement(xObject);
}

void GOVDefaultCheck::CheckElement(GOElement* element) {
    CheckContentObject(element);
}

void GOVDefaultCheck::CheckTextBase(GOTextBase* /*textBase*/) {}

void GOVDefaultCheck::CheckPathBase(GOPathBase* /*pathBase*/) {}

void GOVDefaultCheck::CheckContentObject(GOContentObject* contentObject) {
    CheckObject(contentObject);
    CheckMarkable(contentObject);
}

void GOVDefaultCheck::CheckContent(GOContent* content) {
    CheckObject(content);
}

void GOVDefaultCheck::CheckClipText(GOClipText* clipText) {
    CheckTextBase(clipText);
    CheckClippingObject(clipText);
}

void GOVDefaultCheck::CheckClipPath(GOClipPath* clipPath) {
    CheckPathBase(clipPath);
    CheckClippingObject(clipPath);
}

void GOVDefaultCheck::CheckClippingObject(GOClippingObject* /*clippingObject*/) {}

void GOVDefaultCheck::EndOfDocument(GODocument* /*document*/) {}
