#include "visitors/framework/GOVDefaultInform.h"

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

namespace {

// The kinds every inventory is handed unless it asks for others.
constexpr int32_t kInformedKinds = 6;

} // namespace

GOVDefaultInform::GOVDefaultInform() {
    mStrategy.AddKinds(GOObjectKindSet(kInformedKinds));
    SetSeverity(kDoNotLog);
    SetReportMode(kFailureNotLogged);
    SetAllowSignOff(false);
}

GOVDefaultInform::GOVDefaultInform(const GOVDefaultInform& other)
    : GOVInform(other), mStrategy(other.mStrategy) {
    SetSeverity(other.GetSeverity());
    SetReportMode(other.GetReportMode());
    SetAllowSignOff(other.IsSignOffAllowed());
}

GOVDefaultInform::~GOVDefaultInform() = default;

GOProcessingStrategy& GOVDefaultInform::GetProcessingStrategy() {
    return mStrategy;
}

void GOVDefaultInform::InformOCGroup(GOOCGroup* group) {
    InformObject(group);
}

void GOVDefaultInform::InformAnnotation(GOAnnotation* annotation) {
    InformObject(annotation);
}

void GOVDefaultInform::InformTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    InformContent(tilingPatternContent);
}

void GOVDefaultInform::InformImageResource(GOImageResource* imageResource) {
    InformXObjectResource(imageResource);
}

void GOVDefaultInform::InformFormResource(GOFormResource* formResource) {
    InformXObjectResource(formResource);
}

void GOVDefaultInform::InformXObjectResource(GOXObjectResource* xObjectResource) {
    InformResource(xObjectResource);
}

void GOVDefaultInform::InformShadingResource(GOShadingResource* shadingResource) {
    InformResource(shadingResource);
}

void GOVDefaultInform::InformPropertiesResource(GOPropertiesResource* propertiesResource) {
    InformResource(propertiesResource);
}

void GOVDefaultInform::InformType3FontResource(GOType3FontResource* type3FontResource) {
    InformFontResource(type3FontResource);
}

void GOVDefaultInform::InformType1FontResource(GOType1FontResource* type1FontResource) {
    InformFontResource(type1FontResource);
}

void GOVDefaultInform::InformType0FontResource(GOType0FontResource* type0FontResource) {
    InformFontResource(type0FontResource);
}

void GOVDefaultInform::InformTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) {
    InformFontResource(trueTypeFontResource);
}

void GOVDefaultInform::InformMMFontResource(GOMMFontResource* mmFontResource) {
    InformFontResource(mmFontResource);
}

void GOVDefaultInform::InformFontResource(GOFontResource* fontResource) {
    InformResource(fontResource);
}

void GOVDefaultInform::InformExtGStateResource(GOExtGStateResource* extGStateResource) {
    InformResource(extGStateResource);
}

void GOVDefaultInform::InformColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    InformResource(colorSpaceResource);
}

void GOVDefaultInform::InformResource(GOResource* resource) {
    InformObject(resource);
}

void GOVDefaultInform::InformType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    InformContent(type3GlyphContent);
}

void GOVDefaultInform::InformShading(GOShading* shading) {
    InformElement(shading);
}

void GOVDefaultInform::InformMarkable(GOMarkable* /*markable*/) {}

void GOVDefaultInform::InformMark(GOMark* mark) {
    InformContentObject(mark);
}

void GOVDefaultInform::InformImageInterface(GOImageInterface* /*image*/) {}

void GOVDefaultInform::InformInlinePS(GOInlinePS* inlinePs) {
    InformContentObject(inlinePs);
}

void GOVDefaultInform::InformInlineImage(GOInlineImage* inlineImage) {
    InformElement(inlineImage);
    InformImageInterface(inlineImage);
}

void GOVDefaultInform::InformImage(GOImage* image) {
    InformXObject(image);
    InformImageInterface(image);
}

void GOVDefaultInform::InformText(GOText* text) {
    InformElement(text);
    InformTextBase(text);
}

void GOVDefaultInform::InformSubPath(GOSubPath* subPath) {
    InformContentObject(subPath);
}

void GOVDefaultInform::InformPSXObject(GOPSXObject* psXObject) {
    InformXObject(psXObject);
}

void GOVDefaultInform::InformPath(GOPath* path) {
    InformElement(path);
    InformPathBase(path);
}

void GOVDefaultInform::InformPageContent(GOPageContent* pageContent) {
    InformContent(pageContent);
}

void GOVDefaultInform::InformPage(GOPage* page) {
    InformObject(page);
}

void GOVDefaultInform::InformDocument(GODocument* document) {
    InformObject(document);
}

void GOVDefaultInform::InformObject(GOObject* /*object*/) {}

void GOVDefaultInform::InformFormContent(GOFormContent* formContent) {
    InformContent(formContent);
}

void GOVDefaultInform::InformForm(GOForm* form) {
    InformXObject(form);
}

void GOVDefaultInform::InformXObject(GOXObject* xObject) {
    InformElement(xObject);
}

void GOVDefaultInform::InformElement(GOElement* element) {
    InformContentObject(element);
}

void GOVDefaultInform::InformTextBase(GOTextBase* /*textBase*/) {}

void GOVDefaultInform::InformPathBase(GOPathBase* /*pathBase*/) {}

void GOVDefaultInform::InformContentObject(GOContentObject* contentObject) {
    InformObject(contentObject);
    InformMarkable(contentObject);
}

void GOVDefaultInform::InformContent(GOContent* content) {
    InformObject(content);
}

void GOVDefaultInform::InformClipText(GOClipText* clipText) {
    InformClippingObject(clipText);
    InformTextBase(clipText);
}

void GOVDefaultInform::InformClipPath(GOClipPath* clipPath) {
    InformClippingObject(clipPath);
    InformPathBase(clipPath);
}

void GOVDefaultInform::InformClippingObject(GOClippingObject* clippingObject) {
    InformContentObject(clippingObject);
}

void GOVDefaultInform::EndOfTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    EndOfContent(tilingPatternContent);
}

void GOVDefaultInform::InformSpareHook(GOObject* /*object*/) {}

void GOVDefaultInform::EndOfType3FontResource(GOType3FontResource* /*type3FontResource*/) {}

void GOVDefaultInform::EndOfType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    EndOfContent(type3GlyphContent);
}

void GOVDefaultInform::EndOfPageContent(GOPageContent* pageContent) {
    EndOfContent(pageContent);
}

void GOVDefaultInform::EndOfPage(GOPage* /*page*/) {}

void GOVDefaultInform::EndOfDocument(GODocument* /*document*/) {}

void GOVDefaultInform::EndOfFormContent(GOFormContent* formContent) {
    EndOfContent(formContent);
}

void GOVDefaultInform::EndOfForm(GOForm* /*form*/) {}

void GOVDefaultInform::EndOfContent(GOContent* /*content*/) {}
