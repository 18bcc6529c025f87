/*
 * Filters a walk over a document down to its selected objects and passes each to one hook, chosen
 * by the operation the walk called. Objects with contents have a second hook for the way out, so a
 * derived class can tell what lies inside them. The operations keep no state between calls: each
 * reads the selection from the object at the moment it runs, so the selecting has to be done
 * before the walk reaches the object. Clipping groups and the shared parts of text, paths and
 * marked content end here without a hook.
 */
#include "visitors/framework/GOVInform.h"

#include "model/GODocument.h"
#include "model/GOObject.h"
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

GOVInform::GOVInform() = default;

// The class adds no data members, so a copy takes over only what the base class copies.
GOVInform::GOVInform(const GOVInform& other) = default;

GOVInform::~GOVInform() = default;

// The same answer for each derived class that does not override it, whatever that class gathers.
int32_t GOVInform::GetKind() const {
    return kInform;
}

int32_t GOVInform::GetCategory() const {
    return 0;
}

// Matches the code below, which only reads the selection flag; a derived class whose hooks change
// the document would have to answer otherwise.
bool GOVInform::ModifiesDocument() const {
    return false;
}

// The pattern of the operations below: the object must not be null, as its flag is read without a
// test, and an unselected object is dropped without a trace.
void GOVInform::VisitOCGroup(GOOCGroup* group) {
    if (group->IsSelected())
        InformOCGroup(group);
}

void GOVInform::VisitAnnotation(GOAnnotation* annotation) {
    if (annotation->IsSelected())
        InformAnnotation(annotation);
}

// Called before the pattern's contents are walked, so the hook can note that what follows belongs
// to the pattern, until LeaveTilingPatternContent.
void GOVInform::EnterTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    if (tilingPatternContent->IsSelected())
        InformTilingPatternContent(tilingPatternContent);
}

void GOVInform::VisitImageResource(GOImageResource* imageResource) {
    if (imageResource->IsSelected())
        InformImageResource(imageResource);
}

void GOVInform::VisitFormResource(GOFormResource* formResource) {
    if (formResource->IsSelected())
        InformFormResource(formResource);
}

void GOVInform::VisitXObjectResource(GOXObjectResource* xObjectResource) {
    if (xObjectResource->IsSelected())
        InformXObjectResource(xObjectResource);
}

void GOVInform::VisitShadingResource(GOShadingResource* shadingResource) {
    if (shadingResource->IsSelected())
        InformShadingResource(shadingResource);
}

void GOVInform::VisitPropertiesResource(GOPropertiesResource* propertiesResource) {
    if (propertiesResource->IsSelected())
        InformPropertiesResource(propertiesResource);
}

// A Type 3 font draws its glyphs with contents of their own, so it is entered and left, where the
// other fonts have a single visit.
void GOVInform::EnterType3FontResource(GOType3FontResource* type3FontResource) {
    if (type3FontResource->IsSelected())
        InformType3FontResource(type3FontResource);
}

void GOVInform::VisitType1FontResource(GOType1FontResource* type1FontResource) {
    if (type1FontResource->IsSelected())
        InformType1FontResource(type1FontResource);
}

void GOVInform::VisitType0FontResource(GOType0FontResource* type0FontResource) {
    if (type0FontResource->IsSelected())
        InformType0FontResource(type0FontResource);
}

void GOVInform::VisitTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) {
    if (trueTypeFontResource->IsSelected())
        InformTrueTypeFontResource(trueTypeFontResource);
}

void GOVInform::VisitMMFontResource(GOMMFontResource* mmFontResource) {
    if (mmFontResource->IsSelected())
        InformMMFontResource(mmFontResource);
}

// No visit falls back to a more general one. A selected Type 1 font that comes through
// VisitType1FontResource reaches InformType1FontResource alone; this class does not call
// InformFontResource or InformResource for it as well.
void GOVInform::VisitFontResource(GOFontResource* fontResource) {
    if (fontResource->IsSelected())
        InformFontResource(fontResource);
}

void GOVInform::VisitExtGStateResource(GOExtGStateResource* extGStateResource) {
    if (extGStateResource->IsSelected())
        InformExtGStateResource(extGStateResource);
}

void GOVInform::VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    if (colorSpaceResource->IsSelected())
        InformColorSpaceResource(colorSpaceResource);
}

void GOVInform::VisitResource(GOResource* resource) {
    if (resource->IsSelected())
        InformResource(resource);
}

// Comes once for each glyph content entered, so state kept for a glyph has to be started anew here
// or cleared in EndOfType3GlyphContent.
void GOVInform::EnterType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    if (type3GlyphContent->IsSelected())
        InformType3GlyphContent(type3GlyphContent);
}

void GOVInform::VisitShading(GOShading* shading) {
    if (shading->IsSelected())
        InformShading(shading);
}

void GOVInform::VisitMark(GOMark* mark) {
    if (mark->IsSelected())
        InformMark(mark);
}

void GOVInform::VisitInlinePS(GOInlinePS* inlinePs) {
    if (inlinePs->IsSelected())
        InformInlinePS(inlinePs);
}

// Inline images and image objects keep separate hooks. Neither visit calls InformImageInterface,
// so handling both alike is up to the derived class.
void GOVInform::VisitInlineImage(GOInlineImage* inlineImage) {
    if (inlineImage->IsSelected())
        InformInlineImage(inlineImage);
}

void GOVInform::VisitImage(GOImage* image) {
    if (image->IsSelected())
        InformImage(image);
}

// The one report of a text made here: VisitTextBase is empty, so a walk that offers the text as
// its base part too does not report it twice.
void GOVInform::VisitText(GOText* text) {
    if (text->IsSelected())
        InformText(text);
}

void GOVInform::VisitSubPath(GOSubPath* subPath) {
    if (subPath->IsSelected())
        InformSubPath(subPath);
}

void GOVInform::VisitPSXObject(GOPSXObject* psXObject) {
    if (psXObject->IsSelected())
        InformPSXObject(psXObject);
}

// As with texts, the path is reported here and not in VisitPathBase. Its subpaths have a visit and
// a selection flag of their own.
void GOVInform::VisitPath(GOPath* path) {
    if (path->IsSelected())
        InformPath(path);
}

void GOVInform::EnterPageContent(GOPageContent* pageContent) {
    if (pageContent->IsSelected())
        InformPageContent(pageContent);
}

// The page has a Visit for its beginning and LeavePage for its end; its content is reported apart
// from it through the page content hooks.
void GOVInform::VisitPage(GOPage* page) {
    if (page->IsSelected())
        InformPage(page);
}

// Runs only if the document itself is selected. A derived class that sets up its state in
// InformDocument gets no call for a document in which, say, only images are selected.
void GOVInform::VisitDocument(GODocument* document) {
    if (document->IsSelected())
        InformDocument(document);
}

// Reached only when the walk offers something as a plain object; the visits of the special kinds
// do not pass through here.
void GOVInform::VisitObject(GOObject* object) {
    if (object->IsSelected())
        InformObject(object);
}

void GOVInform::EnterFormContent(GOFormContent* formContent) {
    if (formContent->IsSelected())
        InformFormContent(formContent);
}

// The form and its form content are two objects with two flags: either can be reported without the
// other.
void GOVInform::EnterForm(GOForm* form) {
    if (form->IsSelected())
        InformForm(form);
}

void GOVInform::VisitXObject(GOXObject* xObject) {
    if (xObject->IsSelected())
        InformXObject(xObject);
}

void GOVInform::VisitElement(GOElement* element) {
    if (element->IsSelected())
        InformElement(element);
}

void GOVInform::VisitContentObject(GOContentObject* contentObject) {
    if (contentObject->IsSelected())
        InformContentObject(contentObject);
}

void GOVInform::EnterContent(GOContent* content) {
    if (content->IsSelected())
        InformContent(content);
}

void GOVInform::VisitClipText(GOClipText* clipText) {
    if (clipText->IsSelected())
        InformClipText(clipText);
}

void GOVInform::VisitClipPath(GOClipPath* clipPath) {
    if (clipPath->IsSelected())
        InformClipPath(clipPath);
}

void GOVInform::VisitClippingObject(GOClippingObject* clippingObject) {
    if (clippingObject->IsSelected())
        InformClippingObject(clippingObject);
}

// The flag is read anew on leaving. If the object was deselected since it was entered, its Inform
// hook has run but its EndOf hook does not; if it was selected meanwhile, the EndOf hook runs
// alone.
void GOVInform::LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    if (tilingPatternContent->IsSelected())
        EndOfTilingPatternContent(tilingPatternContent);
}

void GOVInform::LeaveType3FontResource(GOType3FontResource* type3FontResource) {
    if (type3FontResource->IsSelected())
        EndOfType3FontResource(type3FontResource);
}

void GOVInform::LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    if (type3GlyphContent->IsSelected())
        EndOfType3GlyphContent(type3GlyphContent);
}

void GOVInform::LeavePageContent(GOPageContent* pageContent) {
    if (pageContent->IsSelected())
        EndOfPageContent(pageContent);
}

void GOVInform::LeavePage(GOPage* page) {
    if (page->IsSelected())
        EndOfPage(page);
}

// The document must still be selected at this point for EndOfDocument to run. GOVDocumentSelect
// repeats its answer on leaving, which keeps the two document hooks paired.
void GOVInform::LeaveDocument(GODocument* document) {
    if (document->IsSelected())
        EndOfDocument(document);
}

void GOVInform::LeaveFormContent(GOFormContent* formContent) {
    if (formContent->IsSelected())
        EndOfFormContent(formContent);
}

void GOVInform::LeaveForm(GOForm* form) {
    if (form->IsSelected())
        EndOfForm(form);
}

void GOVInform::LeaveContent(GOContent* content) {
    if (content->IsSelected())
        EndOfContent(content);
}

// The selection is not even looked at: a selected group causes no hook call on entering or
// leaving, and there is no Inform hook for one.
void GOVInform::EnterTextClippingGroup(GOTextClippingGroup* /*textClippingGroup*/) {}

void GOVInform::EnterClippingGroup(GOClippingGroup* /*clippingGroup*/) {}

void GOVInform::LeaveTextClippingGroup(GOTextClippingGroup* /*textClippingGroup*/) {}

void GOVInform::LeaveClippingGroup(GOClippingGroup* /*clippingGroup*/) {}

// Does nothing even for a selected object, so InformMarkable is not reached from a visit.
void GOVInform::VisitMarkable(GOMarkable* /*markable*/) {}

void GOVInform::VisitTextBase(GOTextBase* /*textBase*/) {}

// Empty like the two above: InformPathBase and InformTextBase run only when other code calls them,
// such as a derived class from its path or text hook.
void GOVInform::VisitPathBase(GOPathBase* /*pathBase*/) {}
