#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>

// The base of every visitor that puts new objects into the document (page numbers, marks,
// backgrounds, pages). Objects are added where a container begins or ends, so the Enter,
// Visit and Leave operations of the containers become add hooks, called only for a selected
// container; every other object is not offered. A hook answers 1 when it added objects and
// lists the objects it put into a content, so that their areas reach the change logger.
class GOVAdd : public GOVisitorBase {
public:
    // The objects a hook added; the content they were added to owns them.
    using AddedObjects = GTable<GOObject*>;
    // The one hook answer that means added.
    static constexpr int32_t kAdded = 1;

    GOVAdd() = default;
    GOVAdd(const GOVAdd& other) = default;
    ~GOVAdd() override;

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
    void VisitImage(GOImage* image) override;
    void VisitText(GOText* text) override;
    void VisitSubPath(GOSubPath* subPath) override;
    void VisitPSXObject(GOPSXObject* psXObject) override;
    void VisitPath(GOPath* path) override;
    void EnterPageContent(GOPageContent* pageContent) override;
    void VisitPage(GOPage* page) override;
    void VisitDocument(GODocument* document) override;
    void VisitObject(GOObject* object) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void EnterForm(GOForm* form) override;
    void VisitXObject(GOXObject* xObject) override;
    void EnterContent(GOContent* content) override;
    void VisitClipText(GOClipText* clipText) override;
    void VisitClipPath(GOClipPath* clipPath) override;
    void EnterTextClippingGroup(GOTextClippingGroup* object) override;
    void EnterClippingGroup(GOClippingGroup* object) override;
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
    void VisitMarkable(GOMarkable* object) override;
    void VisitElement(GOElement* element) override;
    void VisitTextBase(GOTextBase* object) override;
    void VisitPathBase(GOPathBase* object) override;
    void VisitContentObject(GOContentObject* contentObject) override;
    void VisitClippingObject(GOClippingObject* clippingObject) override;

    int32_t ModificationFlags() const override;
    int32_t GetKind() const override;
    int32_t OperandCount() const override;
    int32_t GetCategory() const override;
    bool ModifiesDocument() const override;

    virtual int32_t AddOnEnterTilingPatternContent(GOTilingPatternContent* content,
                                                   AddedObjects& added) = 0;
    virtual int32_t AddOnEnterType3FontResource(GOType3FontResource* fontResource,
                                                AddedObjects& added) = 0;
    virtual int32_t AddOnEnterType3GlyphContent(GOType3GlyphContent* content,
                                                AddedObjects& added) = 0;
    virtual int32_t AddOnEnterPageContent(GOPageContent* content, AddedObjects& added) = 0;
    virtual int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) = 0;
    virtual int32_t AddOnVisitDocument(GODocument* document, AddedObjects& added) = 0;
    virtual int32_t AddOnEnterFormContent(GOFormContent* content, AddedObjects& added) = 0;
    virtual int32_t AddOnEnterContent(GOContent* content, AddedObjects& added) = 0;
    virtual int32_t AddOnLeaveTilingPatternContent(GOTilingPatternContent* content,
                                                   AddedObjects& added) = 0;
    virtual int32_t AddOnLeaveType3FontResource(GOType3FontResource* fontResource,
                                                AddedObjects& added) = 0;
    virtual int32_t AddOnLeaveType3GlyphContent(GOType3GlyphContent* content,
                                                AddedObjects& added) = 0;
    virtual int32_t AddOnLeavePageContent(GOPageContent* content, AddedObjects& added) = 0;
    virtual int32_t AddOnLeavePage(GOPage* page, AddedObjects& added) = 0;
    virtual int32_t AddOnLeaveDocument(GODocument* document, AddedObjects& added) = 0;
    virtual int32_t AddOnLeaveFormContent(GOFormContent* content, AddedObjects& added) = 0;
    virtual int32_t AddOnLeaveContent(GOContent* content, AddedObjects& added) = 0;

    // Makes an object built in page coordinates fit the content it goes into: its matrix is
    // followed by the inverse of the current content matrix (a singular one counts as the
    // identity). Elements, clip texts and clip paths have a matrix; other objects are left
    // alone.
    static void AdoptCurrentTransform(GOObject* object);

private:
    // A document or a Type 3 font: the addition is logged once, without an area.
    template <class T, class Hook>
    void AddToWhole(T* container, Hook hook);
    // Any other container: the area of every element added is logged.
    template <class T, class Hook>
    void AddToContainer(T* container, Hook hook);
};
