#include "visitors/framework/GOVDefaultSelect.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/content/GOUnknownObject.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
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

GOVDefaultSelect::GOVDefaultSelect() {
    SetSeverity(kDoNotLog);
    SetReportMode(kFailureNotLogged);
    SetAllowSignOff(false);
}

// The logging base's copy takes over severity, report mode and the sign-off flag, and the
// visitor base gives the copy a handler of its own.
GOVDefaultSelect::GOVDefaultSelect(const GOVDefaultSelect& other) : GOVSelect(other) {}

GOVDefaultSelect::~GOVDefaultSelect() = default;

bool GOVDefaultSelect::SelectUnknownObject(GOUnknownObject* unknownObject) {
    return SelectContentObject(unknownObject);
}

bool GOVDefaultSelect::SelectMark(GOMark* mark) {
    return SelectContentObject(mark);
}

bool GOVDefaultSelect::SelectInlinePS(GOInlinePS* inlinePs) {
    return SelectContentObject(inlinePs);
}

bool GOVDefaultSelect::SelectSubPath(GOSubPath* subPath) {
    return SelectContentObject(subPath);
}

bool GOVDefaultSelect::SelectElement(GOElement* element) {
    return SelectContentObject(element);
}

bool GOVDefaultSelect::SelectClippingObject(GOClippingObject* clippingObject) {
    return SelectContentObject(clippingObject);
}

bool GOVDefaultSelect::SelectOCGroup(GOOCGroup* group) {
    return SelectObject(group);
}

bool GOVDefaultSelect::SelectAnnotation(GOAnnotation* annotation) {
    return SelectObject(annotation);
}

bool GOVDefaultSelect::SelectResource(GOResource* resource) {
    return SelectObject(resource);
}

bool GOVDefaultSelect::SelectPage(GOPage* page) {
    return SelectObject(page);
}

bool GOVDefaultSelect::SelectDocument(GODocument* document) {
    return SelectObject(document);
}

bool GOVDefaultSelect::SelectContent(GOContent* content) {
    return SelectObject(content);
}

bool GOVDefaultSelect::SelectTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    return SelectContent(tilingPatternContent);
}

bool GOVDefaultSelect::SelectType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    return SelectContent(type3GlyphContent);
}

bool GOVDefaultSelect::SelectPageContent(GOPageContent* pageContent) {
    return SelectContent(pageContent);
}

bool GOVDefaultSelect::SelectFormContent(GOFormContent* formContent) {
    return SelectContent(formContent);
}

bool GOVDefaultSelect::SelectImageResource(GOImageResource* imageResource) {
    return SelectXObjectResource(imageResource);
}

bool GOVDefaultSelect::SelectFormResource(GOFormResource* formResource) {
    return SelectXObjectResource(formResource);
}

bool GOVDefaultSelect::SelectXObjectResource(GOXObjectResource* xObjectResource) {
    return SelectResource(xObjectResource);
}

bool GOVDefaultSelect::SelectShadingResource(GOShadingResource* shadingResource) {
    return SelectResource(shadingResource);
}

bool GOVDefaultSelect::SelectPropertiesResource(GOPropertiesResource* propertiesResource) {
    return SelectResource(propertiesResource);
}

bool GOVDefaultSelect::SelectFontResource(GOFontResource* fontResource) {
    return SelectResource(fontResource);
}

bool GOVDefaultSelect::SelectExtGStateResource(GOExtGStateResource* extGStateResource) {
    return SelectResource(extGStateResource);
}

bool GOVDefaultSelect::SelectColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    return SelectResource(colorSpaceResource);
}

bool GOVDefaultSelect::SelectType3FontResource(GOType3FontResource* type3FontResource) {
    return SelectFontResource(type3FontResource);
}

bool GOVDefaultSelect::SelectType1FontResource(GOType1FontResource* type1FontResource) {
    return SelectFontResource(type1FontResource);
}

bool GOVDefaultSelect::SelectType0FontResource(GOType0FontResource* type0FontResource) {
    return SelectFontResource(type0FontResource);
}

bool GOVDefaultSelect::SelectTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) {
    return SelectFontResource(trueTypeFontResource);
}

bool GOVDefaultSelect::SelectMMFontResource(GOMMFontResource* mmFontResource) {
    return SelectFontResource(mmFontResource);
}

bool GOVDefaultSelect::SelectShading(GOShading* shading) {
    return SelectElement(shading);
}

bool GOVDefaultSelect::SelectXObject(GOXObject* xObject) {
    return SelectElement(xObject);
}

bool GOVDefaultSelect::SelectPSXObject(GOPSXObject* psXObject) {
    return SelectXObject(psXObject);
}

bool GOVDefaultSelect::SelectForm(GOForm* form) {
    return SelectXObject(form);
}

bool GOVDefaultSelect::SelectInlineImage(GOInlineImage* inlineImage) {
    return SelectElement(inlineImage) || SelectImageInterface(inlineImage);
}

bool GOVDefaultSelect::SelectImage(GOImage* image) {
    return SelectXObject(image) || SelectImageInterface(image);
}

bool GOVDefaultSelect::SelectText(GOText* text) {
    return SelectElement(text) || SelectTextBase(text);
}

bool GOVDefaultSelect::SelectPath(GOPath* path) {
    return SelectElement(path) || SelectPathBase(path);
}

bool GOVDefaultSelect::SelectClipText(GOClipText* clipText) {
    return SelectClippingObject(clipText) || SelectTextBase(clipText);
}

bool GOVDefaultSelect::SelectClipPath(GOClipPath* clipPath) {
    return SelectClippingObject(clipPath) || SelectPathBase(clipPath);
}

bool GOVDefaultSelect::SelectContentObject(GOContentObject* contentObject) {
    return SelectObject(contentObject) || SelectMarkable(contentObject);
}

bool GOVDefaultSelect::SelectMarkable(GOMarkable*) {
    return false;
}

bool GOVDefaultSelect::SelectImageInterface(GOImageInterface*) {
    return false;
}

bool GOVDefaultSelect::SelectTextBase(GOTextBase*) {
    return false;
}

bool GOVDefaultSelect::SelectPathBase(GOPathBase*) {
    return false;
}

bool GOVDefaultSelect::SelectObject(GOObject*) {
    return false;
}

bool GOVDefaultSelect::SelectOnLeaveTilingPatternContent(
    GOTilingPatternContent* tilingPatternContent) {
    return SelectOnLeaveContent(tilingPatternContent);
}

bool GOVDefaultSelect::SelectOnLeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    return SelectOnLeaveContent(type3GlyphContent);
}

bool GOVDefaultSelect::SelectOnLeavePageContent(GOPageContent* pageContent) {
    return SelectOnLeaveContent(pageContent);
}

bool GOVDefaultSelect::SelectOnLeaveFormContent(GOFormContent* formContent) {
    return SelectOnLeaveContent(formContent);
}

bool GOVDefaultSelect::SelectOnLeaveReserved(GOObject* object) {
    return SelectOnLeaveObject(object);
}

bool GOVDefaultSelect::SelectOnLeaveType3FontResource(GOType3FontResource* type3FontResource) {
    return SelectOnLeaveObject(type3FontResource);
}

bool GOVDefaultSelect::SelectOnLeavePage(GOPage* page) {
    return SelectOnLeaveObject(page);
}

bool GOVDefaultSelect::SelectOnLeaveDocument(GODocument* document) {
    return SelectOnLeaveObject(document);
}

bool GOVDefaultSelect::SelectOnLeaveForm(GOForm* form) {
    return SelectOnLeaveObject(form);
}

bool GOVDefaultSelect::SelectOnLeaveContent(GOContent* content) {
    return SelectOnLeaveObject(content);
}

bool GOVDefaultSelect::SelectOnLeaveObject(GOObject*) {
    return false;
}
