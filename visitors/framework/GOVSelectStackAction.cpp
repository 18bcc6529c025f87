/*
 * Funnels the visits of many object kinds into the one VisitObject that a derived action supplies,
 * so an action is written once and not per kind. The forwarding handlers rely on the implicit
 * conversion to GOObject, which needs the complete types and therefore the long list of includes.
 * Containers are forwarded on the way in and ignored on the way out, with the document as the
 * exception. The empty handlers at the end are deliberate overrides that keep inherited behaviour
 * from running.
 */
#include "visitors/framework/GOVSelectStackAction.h"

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

GOVSelectStackAction::GOVSelectStackAction() = default;

GOVSelectStackAction::~GOVSelectStackAction() = default;

// GOVSelectOperator overrides this handler for its NOT rule and calls VisitObject itself, so a
// change made here does not reach that operator.
void GOVSelectStackAction::VisitSubPath(GOSubPath* subPath) {
    VisitObject(subPath);
}

// The cast fixes the route by which the image becomes a GOObject: through GOXObject. The call goes
// straight to VisitObject, so an action that overrides VisitXObject does not thereby change what
// happens to images.
void GOVSelectStackAction::VisitImage(GOImage* image) {
    VisitObject(static_cast<GOXObject*>(image));
}

void GOVSelectStackAction::VisitUnknownObject(GOUnknownObject* unknownObject) {
    VisitObject(unknownObject);
}

void GOVSelectStackAction::VisitOCGroup(GOOCGroup* group) {
    VisitObject(group);
}

void GOVSelectStackAction::VisitAnnotation(GOAnnotation* annotation) {
    VisitObject(annotation);
}

// The operation belongs to the entry alone. Repeating it in LeaveTilingPatternContent would apply
// it twice to the same stack: a second NOT would cancel the first, and a second OR would use up
// one more entry.
void GOVSelectStackAction::EnterTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    VisitObject(tilingPatternContent);
}

// Like the other handlers here, this one does not call the GOVDefaultSelect version it overrides,
// so VisitObject alone decides what happens to the object.
void GOVSelectStackAction::VisitImageResource(GOImageResource* imageResource) {
    VisitObject(imageResource);
}

void GOVSelectStackAction::VisitFormResource(GOFormResource* formResource) {
    VisitObject(formResource);
}

void GOVSelectStackAction::VisitXObjectResource(GOXObjectResource* xObjectResource) {
    VisitObject(xObjectResource);
}

void GOVSelectStackAction::VisitShadingResource(GOShadingResource* shadingResource) {
    VisitObject(shadingResource);
}

void GOVSelectStackAction::VisitPropertiesResource(GOPropertiesResource* propertiesResource) {
    VisitObject(propertiesResource);
}

// Unlike the Type 1, Type 0, TrueType and MM handlers, this kind comes as a pair of enter and
// leave, and the operation sits in the enter half.
void GOVSelectStackAction::EnterType3FontResource(GOType3FontResource* type3FontResource) {
    VisitObject(type3FontResource);
}

void GOVSelectStackAction::VisitType1FontResource(GOType1FontResource* type1FontResource) {
    VisitObject(type1FontResource);
}

void GOVSelectStackAction::VisitType0FontResource(GOType0FontResource* type0FontResource) {
    VisitObject(type0FontResource);
}

void GOVSelectStackAction::VisitTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) {
    VisitObject(trueTypeFontResource);
}

void GOVSelectStackAction::VisitMMFontResource(GOMMFontResource* mmFontResource) {
    VisitObject(mmFontResource);
}

// The handlers for the particular font kinds do not pass through here. An action that wants to
// treat fonts differently has to override those handlers as well.
void GOVSelectStackAction::VisitFontResource(GOFontResource* fontResource) {
    VisitObject(fontResource);
}

void GOVSelectStackAction::VisitExtGStateResource(GOExtGStateResource* extGStateResource) {
    VisitObject(extGStateResource);
}

void GOVSelectStackAction::VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    VisitObject(colorSpaceResource);
}

// The same holds for resources in general: the handlers above call VisitObject directly, so
// overriding this one leaves them as they are.
void GOVSelectStackAction::VisitResource(GOResource* resource) {
    VisitObject(resource);
}

// A glyph's content is offered as an object of its own, apart from the font resource, and takes
// its own operation.
void GOVSelectStackAction::EnterType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    VisitObject(type3GlyphContent);
}

void GOVSelectStackAction::VisitShading(GOShading* shading) {
    VisitObject(shading);
}

void GOVSelectStackAction::VisitMark(GOMark* mark) {
    VisitObject(mark);
}

void GOVSelectStackAction::VisitInlinePS(GOInlinePS* inlinePs) {
    VisitObject(inlinePs);
}

void GOVSelectStackAction::VisitInlineImage(GOInlineImage* inlineImage) {
    VisitObject(inlineImage);
}

void GOVSelectStackAction::VisitText(GOText* text) {
    VisitObject(text);
}

void GOVSelectStackAction::VisitPSXObject(GOPSXObject* psXObject) {
    VisitObject(psXObject);
}

void GOVSelectStackAction::VisitPath(GOPath* path) {
    VisitObject(path);
}

// Page content and page arrive through separate handlers, and each is forwarded once;
// LeavePageContent and LeavePage then add nothing.
void GOVSelectStackAction::EnterPageContent(GOPageContent* pageContent) {
    VisitObject(pageContent);
}

void GOVSelectStackAction::VisitPage(GOPage* page) {
    VisitObject(page);
}

void GOVSelectStackAction::VisitDocument(GODocument* document) {
    VisitObject(document);
}

void GOVSelectStackAction::EnterFormContent(GOFormContent* formContent) {
    VisitObject(formContent);
}

void GOVSelectStackAction::EnterForm(GOForm* form) {
    VisitObject(form);
}

void GOVSelectStackAction::VisitXObject(GOXObject* xObject) {
    VisitObject(xObject);
}

// Handles content offered under its general type; the page, form, pattern and glyph contents have
// enter handlers of their own that do not call this one.
void GOVSelectStackAction::EnterContent(GOContent* content) {
    VisitObject(content);
}

void GOVSelectStackAction::VisitClipText(GOClipText* clipText) {
    VisitObject(clipText);
}

void GOVSelectStackAction::VisitClipPath(GOClipPath* clipPath) {
    VisitObject(clipPath);
}

// Together with VisitDocument this makes two operations on one stack: SELECT ALL pushes two
// entries for the document, and the second NOT undoes the first.
void GOVSelectStackAction::LeaveDocument(GODocument* document) {
    VisitObject(document);
}

void GOVSelectStackAction::VisitElement(GOElement* element) {
    VisitObject(element);
}

void GOVSelectStackAction::VisitContentObject(GOContentObject* contentObject) {
    VisitObject(contentObject);
}

// A clipping object offered under this type is operated on, whereas the clipping groups below are
// not.
void GOVSelectStackAction::VisitClippingObject(GOClippingObject* clippingObject) {
    VisitObject(clippingObject);
}

// The empty body is needed: without this override the inherited handler would run for the group.
void GOVSelectStackAction::EnterTextClippingGroup(GOTextClippingGroup*) {}

void GOVSelectStackAction::EnterClippingGroup(GOClippingGroup*) {}

void GOVSelectStackAction::LeaveTilingPatternContent(GOTilingPatternContent*) {}

void GOVSelectStackAction::LeaveType3FontResource(GOType3FontResource*) {}

void GOVSelectStackAction::LeaveType3GlyphContent(GOType3GlyphContent*) {}

void GOVSelectStackAction::LeavePageContent(GOPageContent*) {}

void GOVSelectStackAction::LeavePage(GOPage*) {}

void GOVSelectStackAction::LeaveFormContent(GOFormContent*) {}

void GOVSelectStackAction::LeaveForm(GOForm*) {}

void GOVSelectStackAction::LeaveContent(GOContent*) {}

// Matches the empty enter handler, so a clipping group's stack is left untouched at both ends.
void GOVSelectStackAction::LeaveTextClippingGroup(GOTextClippingGroup*) {}

void GOVSelectStackAction::LeaveClippingGroup(GOClippingGroup*) {}

// This and the next two handlers stay empty while VisitText, VisitPath, VisitClipText and
// VisitClipPath forward. An action that wants to work on objects offered under these bases must
// override the handlers itself.
void GOVSelectStackAction::VisitMarkable(GOMarkable*) {}

void GOVSelectStackAction::VisitTextBase(GOTextBase*) {}

void GOVSelectStackAction::VisitPathBase(GOPathBase*) {}
