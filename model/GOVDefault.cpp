/*
 * Gives each visit a default that hands the object to the handler of a more general type, until an
 * empty body ends the chain. An override of a general handler therefore also receives the more
 * specific objects whose own handlers still forward to it. Enter methods climb into the Visit
 * chain, while Leave methods keep to a shorter chain of their own. An override that does not call
 * the default cuts the chain at that point for its objects.
 */
#include "model/GOVDefault.h"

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

void GOVDefault::VisitUnknownObject(GOUnknownObject* unknownObject) {
    VisitContentObject(unknownObject);
}

void GOVDefault::VisitMark(GOMark* mark) {
    VisitContentObject(mark);
}

void GOVDefault::VisitInlinePS(GOInlinePS* inlinePs) {
    VisitContentObject(inlinePs);
}

void GOVDefault::VisitSubPath(GOSubPath* subPath) {
    VisitContentObject(subPath);
}

// This group, like the annotations, pages and documents below, goes straight to VisitObject, so
// VisitMarkable is not called for it.
void GOVDefault::VisitOCGroup(GOOCGroup* group) {
    VisitObject(group);
}

void GOVDefault::VisitAnnotation(GOAnnotation* annotation) {
    VisitObject(annotation);
}

void GOVDefault::VisitPage(GOPage* page) {
    VisitObject(page);
}

void GOVDefault::VisitDocument(GODocument* document) {
    VisitObject(document);
}

// The four specific contents below pass through here, so one override sees each content as it is
// entered. What is reported is the content itself, not the objects in it.
void GOVDefault::EnterContent(GOContent* content) {
    VisitObject(content);
}

void GOVDefault::EnterTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    EnterContent(tilingPatternContent);
}

void GOVDefault::EnterType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    EnterContent(type3GlyphContent);
}

void GOVDefault::EnterPageContent(GOPageContent* pageContent) {
    EnterContent(pageContent);
}

void GOVDefault::EnterFormContent(GOFormContent* formContent) {
    EnterContent(formContent);
}

// Takes the painted element; the resource it paints with has its own chain through
// VisitShadingResource.
void GOVDefault::VisitShading(GOShading* shading) {
    VisitElement(shading);
}

void GOVDefault::VisitInlineImage(GOInlineImage* inlineImage) {
    VisitElement(inlineImage);
}

// Images, PSX objects and forms meet here. An inline image goes directly to VisitElement, so an
// override of this method does not see it.
void GOVDefault::VisitXObject(GOXObject* xObject) {
    VisitElement(xObject);
}

void GOVDefault::VisitImage(GOImage* image) {
    VisitXObject(static_cast<GOXObject*>(image));
}

// A text is reported under two views, first as a glyph run and then as an element. VisitTextBase
// also receives clip texts, so code meant for painted text alone belongs here or in VisitElement.
void GOVDefault::VisitText(GOText* text) {
    VisitTextBase(text);
    VisitElement(text);
}

void GOVDefault::VisitPSXObject(GOPSXObject* psXObject) {
    VisitXObject(psXObject);
}

void GOVDefault::EnterForm(GOForm* form) {
    VisitXObject(form);
}

// VisitPathBase receives painted paths and clip paths alike; VisitElement is reached from here but
// not from VisitClipPath.
void GOVDefault::VisitPath(GOPath* path) {
    VisitPathBase(path);
    VisitElement(path);
}

// The end of the object chain: a visit that nothing overrides has no effect.
void GOVDefault::VisitObject(GOObject*) {}

void GOVDefault::VisitClipText(GOClipText* clipText) {
    VisitTextBase(clipText);
    VisitClippingObject(clipText);
}

void GOVDefault::VisitClipPath(GOClipPath* clipPath) {
    VisitPathBase(clipPath);
    VisitClippingObject(clipPath);
}

// The whole path is EnterClippingGroup, VisitClippingObject, VisitContentObject, then VisitObject
// and VisitMarkable.
void GOVDefault::EnterTextClippingGroup(GOTextClippingGroup* textClippingGroup) {
    EnterClippingGroup(textClippingGroup);
}

void GOVDefault::EnterClippingGroup(GOClippingGroup* clippingGroup) {
    VisitClippingObject(clippingGroup);
}

// Leaving stops at LeaveContent and calls no Visit method, so VisitObject runs once for a content,
// on entering, and not again here.
void GOVDefault::LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    LeaveContent(tilingPatternContent);
}

void GOVDefault::LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    LeaveContent(type3GlyphContent);
}

void GOVDefault::LeavePageContent(GOPageContent* pageContent) {
    LeaveContent(pageContent);
}

void GOVDefault::LeaveFormContent(GOFormContent* formContent) {
    LeaveContent(formContent);
}

void GOVDefault::LeaveType3FontResource(GOType3FontResource*) {}

void GOVDefault::LeavePage(GOPage*) {}

void GOVDefault::LeaveDocument(GODocument*) {}

// Entering a form climbs to VisitXObject, but leaving it goes no further than this, not even to
// LeaveContent; the form's content has its own LeaveFormContent.
void GOVDefault::LeaveForm(GOForm*) {}

void GOVDefault::LeaveContent(GOContent*) {}

void GOVDefault::LeaveClippingGroup(GOClippingGroup*) {}

void GOVDefault::LeaveTextClippingGroup(GOTextClippingGroup* textClippingGroup) {
    LeaveClippingGroup(textClippingGroup);
}

void GOVDefault::VisitMarkable(GOMarkable*) {}

void GOVDefault::VisitElement(GOElement* element) {
    VisitContentObject(element);
}

// Does not forward to VisitObject: the callers make a second call that gets there, and forwarding
// here would report the same text twice.
void GOVDefault::VisitTextBase(GOTextBase*) {}

void GOVDefault::VisitPathBase(GOPathBase*) {}

// VisitObject runs before VisitMarkable, both for the same object. An override that leaves out
// this default silences both for elements, clipping objects, marks and sub-paths.
void GOVDefault::VisitContentObject(GOContentObject* contentObject) {
    VisitObject(contentObject);
    VisitMarkable(contentObject);
}

void GOVDefault::VisitClippingObject(GOClippingObject* clippingObject) {
    VisitContentObject(clippingObject);
}

void GOVDefault::VisitImageResource(GOImageResource* imageResource) {
    VisitXObjectResource(imageResource);
}

void GOVDefault::VisitFormResource(GOFormResource* formResource) {
    VisitXObjectResource(formResource);
}

// Image and form resources meet here. Their placed counterparts go through VisitXObject, and the
// two chains join only at VisitObject.
void GOVDefault::VisitXObjectResource(GOXObjectResource* xObjectResource) {
    VisitResource(xObjectResource);
}

void GOVDefault::VisitShadingResource(GOShadingResource* shadingResource) {
    VisitResource(shadingResource);
}

void GOVDefault::VisitPropertiesResource(GOPropertiesResource* propertiesResource) {
    VisitResource(propertiesResource);
}

void GOVDefault::VisitFontResource(GOFontResource* fontResource) {
    VisitResource(fontResource);
}

void GOVDefault::VisitExtGStateResource(GOExtGStateResource* extGStateResource) {
    VisitResource(extGStateResource);
}

void GOVDefault::VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    VisitResource(colorSpaceResource);
}

// A Type 3 font is entered and later left, unlike the font resources below, but it joins them at
// VisitFontResource.
void GOVDefault::EnterType3FontResource(GOType3FontResource* type3FontResource) {
    VisitFontResource(type3FontResource);
}

void GOVDefault::VisitType1FontResource(GOType1FontResource* type1FontResource) {
    VisitFontResource(type1FontResource);
}

void GOVDefault::VisitType0FontResource(GOType0FontResource* type0FontResource) {
    VisitFontResource(type0FontResource);
}

void GOVDefault::VisitTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) {
    VisitFontResource(trueTypeFontResource);
}

void GOVDefault::VisitMMFontResource(GOMMFontResource* mmFontResource) {
    VisitFontResource(mmFontResource);
}

// Resources bypass VisitContentObject, so VisitMarkable is not called for them.
void GOVDefault::VisitResource(GOResource* resource) {
    VisitObject(resource);
}
