#pragma once

#include "model/GOVisitor.h"

class GOClippingObject;
class GOContentObject;
class GOElement;
class GOMarkable;
class GOPathBase;
class GOTextBase;

// The visitor with default forwarding: every per-kind operation passes its object on to a more
// general one, so that a visitor overrides only the level it cares about (all paths, all
// elements, all content objects, all resources, every object). Content objects end at
// VisitContentObject and VisitObject, resources at VisitResource and VisitObject, the entries of
// contents at EnterContent and VisitObject; the leave operations end at LeaveContent or do
// nothing. The strategy and handler getters stay for the concrete visitor.
class GOVDefault : public GOVisitor {
public:
    ~GOVDefault() override = default;

    void VisitUnknownObject(GOUnknownObject* unknownObject) override;
    void VisitOCGroup(GOOCGroup* group) override;
    void VisitAnnotation(GOAnnotation* annotation) override;
    void EnterTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    void VisitImageResource(GOImageResource* imageResource) override;
    void VisitFormResource(GOFormResource* formResource) override;
    void VisitXObjectResource(GOXObjectResource* xObjectResource) override;
    void VisitShadingResource(GOShadingResource* shadingResource) override;
    void VisitPropertiesResource(GOPropertiesResource* propertiesResource) override;
    void EnterType3FontResource(GOType3FontResource* type3FontResource) override;
    void VisitType1FontResource(GOType1FontResource* type1FontResource) override;
    void VisitType0FontResource(GOType0FontResource* type0FontResource) override;
    void VisitTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) override;
    void VisitMMFontResource(GOMMFontResource* mmFontResource) override;
    void VisitFontResource(GOFontResource* fontResource) override;
    void VisitExtGStateResource(GOExtGStateResource* extGStateResource) override;
    void VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) override;
    void VisitResource(GOResource* resource) override;
    void EnterType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    void VisitShading(GOShading* shading) override;
    void VisitMark(GOMark* mark) override;
    void VisitInlinePS(GOInlinePS* inlinePs) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    // Passes the image's XObject part on: images are seen by VisitXObject like every placed
    // XObject.
    void VisitImage(GOImage* image) override;
    // The glyph-run part first, then the text as an element.
    void VisitText(GOText* text) override;
    void VisitSubPath(GOSubPath* subPath) override;
    void VisitPSXObject(GOPSXObject* psXObject) override;
    // The geometry part first, then the path as an element.
    void VisitPath(GOPath* path) override;
    void EnterPageContent(GOPageContent* pageContent) override;
    void VisitPage(GOPage* page) override;
    void VisitDocument(GODocument* document) override;
    // The most general level: does nothing.
    void VisitObject(GOObject* object) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void EnterForm(GOForm* form) override;
    void VisitXObject(GOXObject* xObject) override;
    void EnterContent(GOContent* content) override;
    // A clip is never seen by VisitText or VisitPath, only through its parts and as a clip.
    void VisitClipText(GOClipText* clipText) override;
    void VisitClipPath(GOClipPath* clipPath) override;
    void EnterTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void EnterClippingGroup(GOClippingGroup* clippingGroup) override;
    void LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    // Not forwarded: a Type 3 font was reported once, at its entry.
    void LeaveType3FontResource(GOType3FontResource* type3FontResource) override;
    void LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeavePage(GOPage* page) override;
    void LeaveDocument(GODocument* document) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeaveForm(GOForm* form) override;
    void LeaveContent(GOContent* content) override;
    void LeaveTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void LeaveClippingGroup(GOClippingGroup* clippingGroup) override;

    // The marked-content part of a content object: does nothing.
    virtual void VisitMarkable(GOMarkable* markable);
    virtual void VisitElement(GOElement* element);
    // The glyph-run part of a text or clip text: does nothing.
    virtual void VisitTextBase(GOTextBase* textBase);
    // The geometry part of a path or clip path: does nothing.
    virtual void VisitPathBase(GOPathBase* pathBase);
    // The object at VisitObject, then its marked-content part at VisitMarkable.
    virtual void VisitContentObject(GOContentObject* contentObject);
    virtual void VisitClippingObject(GOClippingObject* clippingObject);
};
