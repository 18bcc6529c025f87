/*
 * Declares an abstract visitor that turns a walk over a document into calls on pure virtual hooks.
 * Objects with contents get two calls, an Inform hook on the way in and an EndOf hook on the way
 * out, and what is reported in between was met inside them. A class that is to be instantiated
 * needs a body for each hook, its own or an inherited one, and an empty body is enough for a kind
 * it has no interest in. This class holds no data, so whatever is gathered has to be kept by the
 * derived class.
 */
#pragma once

#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>

// Only pointers to it appear here, so the name is enough; code that uses the object needs its
// header.
class GOImageInterface;

// The base of inventories and of the gathering visitors other actions use internally. Each
// Visit operation hands a selected object to the inform hook of its kind; the base neither
// logs nor asks whether logging is on: an inform visitor decides itself what it reports.
class GOVInform : public GOVisitorBase {
public:
    GOVInform();
    // Lets a derived class be copied through its own copy constructor; what that class has
    // gathered is for it to copy or to reset.
    GOVInform(const GOVInform& other);
    ~GOVInform() override;

    // A derived class that overrides a visit instead of its hook takes over the selection test as
    // well, since the test is made in the visit.
    void VisitOCGroup(GOOCGroup* group) override;
    void VisitAnnotation(GOAnnotation* annotation) override;
    // Enter operations have a matching Leave further down, and the contents are walked between the
    // two.
    void EnterTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    void VisitImageResource(GOImageResource* imageResource) override;
    void VisitFormResource(GOFormResource* formResource) override;
    void VisitXObjectResource(GOXObjectResource* xObjectResource) override;
    void VisitShadingResource(GOShadingResource* shadingResource) override;
    void VisitPropertiesResource(GOPropertiesResource* propertiesResource) override;
    // The only font kind here with an Enter and a Leave, because its glyphs have contents that are
    // walked.
    void EnterType3FontResource(GOType3FontResource* type3FontResource) override;
    void VisitType1FontResource(GOType1FontResource* type1FontResource) override;
    void VisitType0FontResource(GOType0FontResource* type0FontResource) override;
    void VisitTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) override;
    void VisitMMFontResource(GOMMFontResource* mmFontResource) override;
    // For fonts offered without a more special kind; the visits of the special kinds do not call
    // this one.
    void VisitFontResource(GOFontResource* fontResource) override;
    void VisitExtGStateResource(GOExtGStateResource* extGStateResource) override;
    void VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) override;
    void VisitResource(GOResource* resource) override;
    void EnterType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    void VisitShading(GOShading* shading) override;
    void VisitMark(GOMark* mark) override;
    void VisitInlinePS(GOInlinePS* inlinePs) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitImage(GOImage* image) override;
    void VisitText(GOText* text) override;
    void VisitSubPath(GOSubPath* subPath) override;
    void VisitPSXObject(GOPSXObject* psXObject) override;
    void VisitPath(GOPath* path) override;
    void EnterPageContent(GOPageContent* pageContent) override;
    // Paired with LeavePage although it is named Visit; VisitDocument and LeaveDocument go
    // together in the same way.
    void VisitPage(GOPage* page) override;
    void VisitDocument(GODocument* document) override;
    void VisitObject(GOObject* object) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void EnterForm(GOForm* form) override;
    void VisitXObject(GOXObject* xObject) override;
    // For contents offered without a more special kind. Page, form, glyph and pattern contents
    // have their own pairs.
    void EnterContent(GOContent* content) override;
    void VisitClipText(GOClipText* clipText) override;
    void VisitClipPath(GOClipPath* clipPath) override;
    // Clipping groups are not objects an inventory lists: their members are.
    void EnterTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void EnterClippingGroup(GOClippingGroup* clippingGroup) override;
    // Leave operations test the selection again, so a change of the flag during the walk through
    // the contents decides whether the EndOf hook runs.
    void LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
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
    // The parts are informed only through the hooks' defaults, with the object they belong to.
    void VisitMarkable(GOMarkable* markable) override;
    void VisitTextBase(GOTextBase* textBase) override;
    void VisitPathBase(GOPathBase* pathBase) override;
    // Unlike the three parts above, an element, and likewise a content object or a clipping
    // object, is handed to its hook here when it is selected.
    void VisitElement(GOElement* element) override;
    void VisitContentObject(GOContentObject* contentObject) override;
    void VisitClippingObject(GOClippingObject* clippingObject) override;

    // These three answers are fixed for inform visitors: the kind kInform, category 0 and no
    // change to the document.
    int32_t GetKind() const override;
    int32_t GetCategory() const override;
    bool ModifiesDocument() const override;

    // The hooks are called with a selected object that is not null. They return nothing, so a hook
    // cannot stop the walk through its result.
    virtual void InformOCGroup(GOOCGroup* group) = 0;
    virtual void InformAnnotation(GOAnnotation* annotation) = 0;
    // Starts the stretch that EndOfTilingPatternContent closes; objects reported in between come
    // from the pattern's contents.
    virtual void InformTilingPatternContent(GOTilingPatternContent* tilingPatternContent) = 0;
    virtual void InformImageResource(GOImageResource* imageResource) = 0;
    virtual void InformFormResource(GOFormResource* formResource) = 0;
    virtual void InformXObjectResource(GOXObjectResource* xObjectResource) = 0;
    virtual void InformShadingResource(GOShadingResource* shadingResource) = 0;
    virtual void InformPropertiesResource(GOPropertiesResource* propertiesResource) = 0;
    // Comes before the glyph contents of the font, which arrive through InformType3GlyphContent if
    // they are selected.
    virtual void InformType3FontResource(GOType3FontResource* type3FontResource) = 0;
    virtual void InformType1FontResource(GOType1FontResource* type1FontResource) = 0;
    virtual void InformType0FontResource(GOType0FontResource* type0FontResource) = 0;
    virtual void InformTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) = 0;
    virtual void InformMMFontResource(GOMMFontResource* mmFontResource) = 0;
    // Not called in addition to the hooks of the special font kinds; a derived class that treats
    // fonts alike has to forward from those hooks.
    virtual void InformFontResource(GOFontResource* fontResource) = 0;
    virtual void InformExtGStateResource(GOExtGStateResource* extGStateResource) = 0;
    virtual void InformColorSpaceResource(GOColorSpaceResource* colorSpaceResource) = 0;
    virtual void InformResource(GOResource* resource) = 0;
    virtual void InformType3GlyphContent(GOType3GlyphContent* type3GlyphContent) = 0;
    virtual void InformShading(GOShading* shading) = 0;
    // No visit of this class calls it, as VisitMarkable is empty; it is there for other hooks to
    // forward to.
    virtual void InformMarkable(GOMarkable* markable) = 0;
    virtual void InformMark(GOMark* mark) = 0;
    // Has no visit of its own here. A derived class can forward to it from InformImage and
    // InformInlineImage to treat both kinds in one place.
    virtual void InformImageInterface(GOImageInterface* image) = 0;
    virtual void InformInlinePS(GOInlinePS* inlinePs) = 0;
    virtual void InformInlineImage(GOInlineImage* inlineImage) = 0;
    virtual void InformImage(GOImage* image) = 0;
    virtual void InformText(GOText* text) = 0;
    virtual void InformSubPath(GOSubPath* subPath) = 0;
    virtual void InformPSXObject(GOPSXObject* psXObject) = 0;
    virtual void InformPath(GOPath* path) = 0;
    virtual void InformPageContent(GOPageContent* pageContent) = 0;
    // Called before the page's contents are walked, which makes it the place to reset what is
    // counted for each page.
    virtual void InformPage(GOPage* page) = 0;
    // Comes only for a selected document, so set-up that is needed for other objects too must not
    // depend on it.
    virtual void InformDocument(GODocument* document) = 0;
    virtual void InformObject(GOObject* object) = 0;
    virtual void InformFormContent(GOFormContent* formContent) = 0;
    virtual void InformForm(GOForm* form) = 0;
    virtual void InformXObject(GOXObject* xObject) = 0;
    virtual void InformElement(GOElement* element) = 0;
    // Like InformPathBase below, left to other hooks to call: the visits of the base parts do
    // nothing.
    virtual void InformTextBase(GOTextBase* textBase) = 0;
    virtual void InformPathBase(GOPathBase* pathBase) = 0;
    virtual void InformContentObject(GOContentObject* contentObject) = 0;
    virtual void InformContent(GOContent* content) = 0;
    virtual void InformClipText(GOClipText* clipText) = 0;
    virtual void InformClipPath(GOClipPath* clipPath) = 0;
    // Clip texts and clip paths have their own hooks; their visits do not come here as well.
    virtual void InformClippingObject(GOClippingObject* clippingObject) = 0;
    // The EndOf hooks are called with the object their Inform hook got, after its contents;
    // contents that were not selected have passed without a call.
    virtual void EndOfTilingPatternContent(GOTilingPatternContent* tilingPatternContent) = 0;
    // Kept free for a later kind; no visit calls it.
    virtual void InformSpareHook(GOObject* object) = 0;
    virtual void EndOfType3FontResource(GOType3FontResource* type3FontResource) = 0;
    virtual void EndOfType3GlyphContent(GOType3GlyphContent* type3GlyphContent) = 0;
    virtual void EndOfPageContent(GOPageContent* pageContent) = 0;
    virtual void EndOfPage(GOPage* page) = 0;
    // The place to report on what the whole walk gathered, provided the document was selected and
    // still is on leaving.
    virtual void EndOfDocument(GODocument* document) = 0;
    virtual void EndOfFormContent(GOFormContent* formContent) = 0;
    virtual void EndOfForm(GOForm* form) = 0;
    // Closes only contents reported through InformContent; the special contents end in their own
    // hooks.
    virtual void EndOfContent(GOContent* content) = 0;
};
