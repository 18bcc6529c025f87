/*
 * Turns the walk's per-kind visits into pure remove hooks, so a concrete remover supplies only the
 * decision and the deletion for each kind. The walk calls a Visit or Leave override, which hands
 * the object to the matching hook, and the hook's integer answer decides whether the change logger
 * hears of it. Two private templates carry that shared path, one for plain objects and one for
 * painted ones, whose area has to be read while the object still exists. The class adds no data of
 * its own, so the order of a container's enter, children and leave is the only state a remover has
 * to respect.
 */
#pragma once

#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>

// Only pointers to it appear in the hook signatures, so the full type need not be included here.
class GOImageInterface;

// The base of every visitor that deletes objects. Each per-kind visit becomes a remove hook
// that answers 1 when it removed the object; that removal, and nothing else, is told to the
// change logger in force, with the area of a painted object as it was before. Containers are
// offered on their way out, after everything inside them was walked, so that a remover sees
// their contents first; their Enter visits do nothing.
class GOVRemove : public GOVisitorBase {
public:
    // The one hook answer that means removed.
    static constexpr int32_t kRemoved = 1;

    GOVRemove() = default;
    // Memberwise copying is enough because this class adds no data members; a derived remover that
    // owns something must look after its own copy.
    GOVRemove(const GOVRemove& other) = default;
    ~GOVRemove() override;

    void VisitOCGroup(GOOCGroup* group) override;
    void VisitAnnotation(GOAnnotation* annotation) override;
    // Offering the container here would delete it before the walk reached its children, leaving
    // the walk to continue inside an object that is gone. The hook therefore belongs to the
    // matching Leave.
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
    void VisitImage(GOImage* image) override;
    void VisitText(GOText* text) override;
    void VisitSubPath(GOSubPath* subPath) override;
    void VisitPSXObject(GOPSXObject* psXObject) override;
    void VisitPath(GOPath* path) override;
    void EnterPageContent(GOPageContent* pageContent) override;
    // A page has a Visit and a Leave but a single RemovePage hook. As a container it is offered on
    // its leave, once its contents have been walked.
    void VisitPage(GOPage* page) override;
    // There is no remove hook for a document, so a remover can empty one but is never asked to
    // delete it.
    void VisitDocument(GODocument* document) override;
    void VisitObject(GOObject* object) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void EnterForm(GOForm* form) override;
    void VisitXObject(GOXObject* xObject) override;
    void EnterContent(GOContent* content) override;
    void VisitClipText(GOClipText* clipText) override;
    void VisitClipPath(GOClipPath* clipPath) override;
    // Clipping groups have no remove hook of their own; their members are handled singly, through
    // RemoveClipText and RemoveClipPath.
    void EnterTextClippingGroup(GOTextClippingGroup* object) override;
    void EnterClippingGroup(GOClippingGroup* object) override;
    // From here on the Leave overrides come after the children. Once a hook has answered 1 the
    // container must be treated as gone, so anything needed from it has to be read before the hook
    // runs.
    void LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    void LeaveType3FontResource(GOType3FontResource* type3FontResource) override;
    void LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeavePage(GOPage* page) override;
    void LeaveDocument(GODocument* document) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeaveForm(GOForm* form) override;
    void LeaveContent(GOContent* content) override;
    void LeaveTextClippingGroup(GOTextClippingGroup* object) override;
    void LeaveClippingGroup(GOClippingGroup* object) override;
    // Names a part of a larger object, and no remove hook matches it: the object is removed whole,
    // under its own kind. The same holds for VisitTextBase and VisitPathBase.
    void VisitMarkable(GOMarkable* object) override;
    void VisitElement(GOElement* element) override;
    void VisitTextBase(GOTextBase* object) override;
    void VisitPathBase(GOPathBase* object) override;
    void VisitContentObject(GOContentObject* contentObject) override;
    void VisitClippingObject(GOClippingObject* clippingObject) override;

    bool Validate(GString& why) const override;
    int32_t ModificationFlags() const override;
    int32_t GetKind() const override;
    int32_t OperandCount() const override;
    int32_t GetCategory() const override;
    bool ReportsOnlySelected() const override;
    bool ModifiesDocument() const override;

    // No visit calls RemoveFormResource: form resources go with the forms that use them.
    virtual int32_t RemoveOCGroup(GOOCGroup* group) = 0;
    // The hooks answer an integer, not a truth value: 1 means removed, while 0, 2 or -1 all count
    // as not removed and go unlogged. A hook that deletes and then answers anything but 1 leaves
    // the change logger uninformed. Each hook is pure, so a concrete remover has to define them
    // all, if only to answer 0.
    virtual int32_t RemoveAnnotation(GOAnnotation* annotation) = 0;
    virtual int32_t RemoveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) = 0;
    virtual int32_t RemoveImageResource(GOImageResource* imageResource) = 0;
    // Still pure, so a concrete remover has to define it even though no visit leads here.
    virtual int32_t RemoveFormResource(GOFormResource* formResource) = 0;
    virtual int32_t RemoveXObjectResource(GOXObjectResource* xObjectResource) = 0;
    virtual int32_t RemoveShadingResource(GOShadingResource* shadingResource) = 0;
    virtual int32_t RemovePropertiesResource(GOPropertiesResource* propertiesResource) = 0;
    virtual int32_t RemoveType3FontResource(GOType3FontResource* type3FontResource) = 0;
    virtual int32_t RemoveType1FontResource(GOType1FontResource* type1FontResource) = 0;
    virtual int32_t RemoveType0FontResource(GOType0FontResource* type0FontResource) = 0;
    virtual int32_t RemoveTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) = 0;
    virtual int32_t RemoveMMFontResource(GOMMFontResource* mmFontResource) = 0;
    // The general font hook stands beside the specific ones and does not replace them. A remover
    // that treats all fonts alike has to say so in each font hook.
    virtual int32_t RemoveFontResource(GOFontResource* fontResource) = 0;
    virtual int32_t RemoveExtGStateResource(GOExtGStateResource* extGStateResource) = 0;
    virtual int32_t RemoveColorSpaceResource(GOColorSpaceResource* colorSpaceResource) = 0;
    virtual int32_t RemoveResource(GOResource* resource) = 0;
    virtual int32_t RemoveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) = 0;
    virtual int32_t RemoveShading(GOShading* shading) = 0;
    virtual int32_t RemoveMark(GOMark* mark) = 0;
    // Covers the part that placed and inline images share; both kinds also have hooks of their
    // own, RemoveImage and RemoveInlineImage.
    virtual int32_t RemoveImageInterface(GOImageInterface* image) = 0;
    virtual int32_t RemoveInlinePS(GOInlinePS* inlinePs) = 0;
    virtual int32_t RemoveInlineImage(GOInlineImage* inlineImage) = 0;
    virtual int32_t RemoveImage(GOImage* image) = 0;
    virtual int32_t RemoveText(GOText* text) = 0;
    virtual int32_t RemoveSubPath(GOSubPath* subPath) = 0;
    virtual int32_t RemovePSXObject(GOPSXObject* psXObject) = 0;
    virtual int32_t RemovePath(GOPath* path) = 0;
    virtual int32_t RemovePageContent(GOPageContent* pageContent) = 0;
    virtual int32_t RemovePage(GOPage* page) = 0;
    virtual int32_t RemoveObject(GOObject* object) = 0;
    virtual int32_t RemoveFormContent(GOFormContent* formContent) = 0;
    virtual int32_t RemoveForm(GOForm* form) = 0;
    virtual int32_t RemoveXObject(GOXObject* xObject) = 0;
    virtual int32_t RemoveElement(GOElement* element) = 0;
    virtual int32_t RemoveContentObject(GOContentObject* contentObject) = 0;
    virtual int32_t RemoveContent(GOContent* content) = 0;
    virtual int32_t RemoveClipText(GOClipText* clipText) = 0;
    virtual int32_t RemoveClipPath(GOClipPath* clipPath) = 0;
    virtual int32_t RemoveClippingObject(GOClippingObject* clippingObject) = 0;

private:
    // Declared without a body, so only the source file that defines the templates can instantiate
    // them. Being private, they are out of reach of derived removers, which take part through the
    // hooks alone.
    template <class T, class Hook>
    void RemoveGuarded(T* object, Hook hook);
    // The area before the removal goes with it; after it there is none.
    template <class T, class Hook>
    void RemoveShaped(T* object, Hook hook);
};
