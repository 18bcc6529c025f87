#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>

class GOImageInterface;

// The base of every fix. Each per-kind visit becomes a change hook that answers a change mask
// (0 nothing changed; bit 0 or bit 1 set: the object was changed, the fixes answer 3), and
// every change is told to the change logger in force. Objects that paint are looked at before
// and after their hook, so that the logger learns the area that changed.
//
// Visits test the object's selection first, except those of resources and the end of a Type 3
// font: a fix of resources changes what the selected objects use, whether the resource itself
// was selected or not.
class GOVChange : public GOVisitorBase {
public:
    // Area tracking on.
    GOVChange();
    GOVChange(const GOVChange& other);
    ~GOVChange() override;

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
    void EnterTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void EnterClippingGroup(GOClippingGroup* clippingGroup) override;
    void LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    void LeaveType3FontResource(GOType3FontResource* type3FontResource) override;
    void LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeavePage(GOPage* page) override;
    void LeaveDocument(GODocument* document) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    // The form's area is taken around EndOfForm, as around the hook of any painted object.
    void LeaveForm(GOForm* form) override;
    void LeaveContent(GOContent* content) override;
    void LeaveTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void LeaveClippingGroup(GOClippingGroup* clippingGroup) override;
    void VisitMarkable(GOMarkable* markable) override;
    void VisitElement(GOElement* element) override;
    void VisitTextBase(GOTextBase* textBase) override;
    void VisitPathBase(GOPathBase* pathBase) override;
    void VisitContentObject(GOContentObject* contentObject) override;
    void VisitClippingObject(GOClippingObject* clippingObject) override;

    bool Validate(GString& why) const override;
    int32_t ModificationFlags() const override;
    int32_t GetKind() const override;
    int32_t OperandCount() const override;
    int32_t GetCategory() const override;
    bool ReportsOnlySelected() const override;
    bool ModifiesDocument() const override;

    // Masks with either of these bits set are changes.
    static constexpr int32_t kChangedMask = 3;

    virtual int32_t ChangeOCGroup(GOOCGroup* group) = 0;
    virtual int32_t ChangeAnnotation(GOAnnotation* annotation) = 0;
    virtual int32_t ChangeTilingPatternContent(GOTilingPatternContent* tilingPatternContent) = 0;
    virtual int32_t ChangeImageResource(GOImageResource* imageResource) = 0;
    virtual int32_t ChangeFormResource(GOFormResource* formResource) = 0;
    virtual int32_t ChangeXObjectResource(GOXObjectResource* xObjectResource) = 0;
    virtual int32_t ChangeShadingResource(GOShadingResource* shadingResource) = 0;
    virtual int32_t ChangePropertiesResource(GOPropertiesResource* propertiesResource) = 0;
    virtual int32_t ChangeType3FontResource(GOType3FontResource* type3FontResource) = 0;
    virtual int32_t ChangeType1FontResource(GOType1FontResource* type1FontResource) = 0;
    virtual int32_t ChangeType0FontResource(GOType0FontResource* type0FontResource) = 0;
    virtual int32_t ChangeTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) = 0;
    virtual int32_t ChangeMMFontResource(GOMMFontResource* mmFontResource) = 0;
    virtual int32_t ChangeFontResource(GOFontResource* fontResource) = 0;
    virtual int32_t ChangeExtGStateResource(GOExtGStateResource* extGStateResource) = 0;
    virtual int32_t ChangeColorSpaceResource(GOColorSpaceResource* colorSpaceResource) = 0;
    virtual int32_t ChangeResource(GOResource* resource) = 0;
    virtual int32_t ChangeType3GlyphContent(GOType3GlyphContent* type3GlyphContent) = 0;
    virtual int32_t ChangeShading(GOShading* shading) = 0;
    virtual int32_t ChangeMarkable(GOMarkable* markable) = 0;
    virtual int32_t ChangeMark(GOMark* mark) = 0;
    virtual int32_t ChangeImageInterface(GOImageInterface* image) = 0;
    virtual int32_t ChangeInlinePS(GOInlinePS* inlinePs) = 0;
    virtual int32_t ChangeInlineImage(GOInlineImage* inlineImage) = 0;
    virtual int32_t ChangeImage(GOImage* image) = 0;
    virtual int32_t ChangeText(GOText* text) = 0;
    virtual int32_t ChangeSubPath(GOSubPath* subPath) = 0;
    virtual int32_t ChangePSXObject(GOPSXObject* psXObject) = 0;
    virtual int32_t ChangePath(GOPath* path) = 0;
    virtual int32_t ChangePageContent(GOPageContent* pageContent) = 0;
    virtual int32_t ChangePage(GOPage* page) = 0;
    virtual int32_t ChangeDocument(GODocument* document) = 0;
    virtual int32_t ChangeObject(GOObject* object) = 0;
    virtual int32_t ChangeFormContent(GOFormContent* formContent) = 0;
    virtual int32_t ChangeForm(GOForm* form) = 0;
    virtual int32_t ChangeXObject(GOXObject* xObject) = 0;
    virtual int32_t ChangeElement(GOElement* element) = 0;
    virtual int32_t ChangeTextBase(GOTextBase* textBase) = 0;
    virtual int32_t ChangePathBase(GOPathBase* pathBase) = 0;
    virtual int32_t ChangeContentObject(GOContentObject* contentObject) = 0;
    virtual int32_t ChangeContent(GOContent* content) = 0;
    virtual int32_t ChangeClipText(GOClipText* clipText) = 0;
    virtual int32_t ChangeClipPath(GOClipPath* clipPath) = 0;
    virtual int32_t ChangeClippingObject(GOClippingObject* clippingObject) = 0;
    virtual int32_t EndOfTilingPatternContent(GOTilingPatternContent* tilingPatternContent) = 0;
    // No visit calls it.
    virtual int32_t ChangeSpareHook(GOObject* object) = 0;
    virtual int32_t EndOfType3FontResource(GOType3FontResource* type3FontResource) = 0;
    virtual int32_t EndOfType3GlyphContent(GOType3GlyphContent* type3GlyphContent) = 0;
    virtual int32_t EndOfPageContent(GOPageContent* pageContent) = 0;
    virtual int32_t EndOfPage(GOPage* page) = 0;
    virtual int32_t EndOfDocument(GODocument* document) = 0;
    virtual int32_t EndOfFormContent(GOFormContent* formContent) = 0;
    virtual int32_t EndOfForm(GOForm* form) = 0;
    virtual int32_t EndOfContent(GOContent* content) = 0;
    // No visit calls it.
    virtual int32_t ChangeLastHook(GOObject* object) = 0;

    bool TracksArea() const { return mAreaTracking; }

    // The run entries of a fix that adds objects: select all, clear the last-added mark of every
    // object (the registered last-added marker, which clears), drop that selection again, then a
    // clone of this fix, so that after the run the mark is on exactly what the fix added.
    // Throws std::logic_error when no last-added marker is registered.
    void ExpandIntoMarkingAdded(GTable<GOVisitorBase*>& runList) const;

private:
    // A visit of an object that is not painted: the hook's change is logged without an area.
    template <class T, class Hook>
    void ChangeGuarded(T* object, Hook hook);
    template <class T, class Hook>
    void ChangeUnguarded(T* object, Hook hook);
    // A visit of a painted object: its box before and after the hook goes with the change.
    template <class T, class Hook>
    void ChangeShaped(T* object, Hook hook);

    bool mAreaTracking;
};
