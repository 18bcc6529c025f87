/*
 * Fixes the contract between the model's walk and the code that consumes it. An object's Process
 * calls the operation for its kind on the visitor; a holder such as GOClippingGroup calls its
 * Enter, hands each member to the strategy with the visitor, then calls its Leave.
 * GOAnnotationAppearance asks the strategy before it even reads its content, so a visitor steers
 * the walk through the strategy as well as through its overrides. GOVDefault overrides everything
 * here but the two getters, so a visitor built on it has to supply at least those.
 */
#pragma once

// Forward declarations are enough because objects travel as pointers and references only. A
// visitor that calls into an object, or converts it to a base type, has to include that object's
// own header.
class GExceptionHandler;
class GOAnnotation;
class GOClipPath;
class GOClipText;
class GOClippingGroup;
class GOColorSpaceResource;
class GOContent;
class GODocument;
class GOExtGStateResource;
class GOFontResource;
class GOForm;
class GOFormContent;
class GOFormResource;
class GOImage;
class GOImageResource;
class GOInlineImage;
class GOInlinePS;
class GOMMFontResource;
class GOMark;
class GOOCGroup;
class GOObject;
class GOPSXObject;
class GOPage;
class GOPageContent;
class GOPath;
class GOProcessingStrategy;
class GOPropertiesResource;
class GOResource;
class GOShading;
class GOShadingResource;
class GOSubPath;
class GOText;
class GOTextClippingGroup;
class GOTilingPatternContent;
class GOTrueTypeFontResource;
class GOType0FontResource;
class GOType1FontResource;
class GOType3FontResource;
class GOType3GlyphContent;
class GOUnknownObject;
class GOXObject;
class GOXObjectResource;

// What the document model hands its objects to while it walks a document: one operation per
// object kind, an Enter and a Leave around every object that holds others, and the strategy and
// handler the model consults on every step. Objects are lent for the call; the document keeps
// them.
class GOVisitor {
public:
    virtual ~GOVisitor() = default;

    // Every operation is pure, so a new one added here leaves visitors abstract until GOVDefault
    // or the visitor itself overrides it.
    virtual void VisitUnknownObject(GOUnknownObject* unknownObject) = 0;
    virtual void VisitOCGroup(GOOCGroup* group) = 0;
    virtual void VisitAnnotation(GOAnnotation* annotation) = 0;
    virtual void EnterTilingPatternContent(GOTilingPatternContent* tilingPatternContent) = 0;
    virtual void VisitImageResource(GOImageResource* imageResource) = 0;
    virtual void VisitFormResource(GOFormResource* formResource) = 0;
    virtual void VisitXObjectResource(GOXObjectResource* xObjectResource) = 0;
    virtual void VisitShadingResource(GOShadingResource* shadingResource) = 0;
    virtual void VisitPropertiesResource(GOPropertiesResource* propertiesResource) = 0;
    // Type 3 fonts are entered and left, with LeaveType3FontResource as the counterpart, while the
    // other font kinds get a single Visit call.
    virtual void EnterType3FontResource(GOType3FontResource* type3FontResource) = 0;
    virtual void VisitType1FontResource(GOType1FontResource* type1FontResource) = 0;
    virtual void VisitType0FontResource(GOType0FontResource* type0FontResource) = 0;
    virtual void VisitTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) = 0;
    virtual void VisitMMFontResource(GOMMFontResource* mmFontResource) = 0;
    virtual void VisitFontResource(GOFontResource* fontResource) = 0;
    virtual void VisitExtGStateResource(GOExtGStateResource* extGStateResource) = 0;
    virtual void VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) = 0;
    virtual void VisitResource(GOResource* resource) = 0;
    virtual void EnterType3GlyphContent(GOType3GlyphContent* type3GlyphContent) = 0;
    virtual void VisitShading(GOShading* shading) = 0;
    virtual void VisitMark(GOMark* mark) = 0;
    virtual void VisitInlinePS(GOInlinePS* inlinePs) = 0;
    virtual void VisitInlineImage(GOInlineImage* inlineImage) = 0;
    virtual void VisitImage(GOImage* image) = 0;
    virtual void VisitText(GOText* text) = 0;
    virtual void VisitSubPath(GOSubPath* subPath) = 0;
    virtual void VisitPSXObject(GOPSXObject* psXObject) = 0;
    virtual void VisitPath(GOPath* path) = 0;
    virtual void EnterPageContent(GOPageContent* pageContent) = 0;
    // There is no EnterPage or EnterDocument: for these two holders the Visit call has LeavePage
    // or LeaveDocument as its counterpart.
    virtual void VisitPage(GOPage* page) = 0;
    virtual void VisitDocument(GODocument* document) = 0;
    virtual void VisitObject(GOObject* object) = 0;
    virtual void EnterFormContent(GOFormContent* formContent) = 0;
    virtual void EnterForm(GOForm* form) = 0;
    virtual void VisitXObject(GOXObject* xObject) = 0;
    virtual void EnterContent(GOContent* content) = 0;
    virtual void VisitClipText(GOClipText* clipText) = 0;
    virtual void VisitClipPath(GOClipPath* clipPath) = 0;
    virtual void EnterTextClippingGroup(GOTextClippingGroup* textClippingGroup) = 0;
    // A GException thrown here goes to the handler, and GOClippingGroup::Process still walks the
    // members and calls LeaveClippingGroup. A group with no members gets both calls too.
    virtual void EnterClippingGroup(GOClippingGroup* clippingGroup) = 0;
    virtual void LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) = 0;
    virtual void LeaveType3FontResource(GOType3FontResource* type3FontResource) = 0;
    virtual void LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) = 0;
    virtual void LeavePageContent(GOPageContent* pageContent) = 0;
    virtual void LeavePage(GOPage* page) = 0;
    virtual void LeaveDocument(GODocument* document) = 0;
    virtual void LeaveFormContent(GOFormContent* formContent) = 0;
    virtual void LeaveForm(GOForm* form) = 0;
    virtual void LeaveContent(GOContent* content) = 0;
    virtual void LeaveTextClippingGroup(GOTextClippingGroup* textClippingGroup) = 0;
    // Being called does not prove that EnterClippingGroup finished, so state pushed there must be
    // checked before it is popped here. An exception that escapes the walk over the members skips
    // this call.
    virtual void LeaveClippingGroup(GOClippingGroup* clippingGroup) = 0;

    // Never null: every visitor owns a strategy and a handler for the whole walk.
    virtual GOProcessingStrategy& GetProcessingStrategy() = 0;
    // Clipping groups call HandleException on it from inside a catch block and without an
    // argument, so the failure is reachable there only as the exception currently being handled.
    virtual GExceptionHandler& GetExceptionHandler() = 0;
};
