#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>
#include <memory>

class GOImageInterface;
class GOSelectable;
class GOVSelect;

// The base of every check. Each Visit operation decides whether the object is to be checked at
// all (selected, the check is on, a report database is taking findings) and hands it to the
// check hook of its kind; the hook decides whether the object violates the check and reports
// it. A check may own a select visitor that narrows what it looks at: a run then brackets the
// check with selection-stack operators so that the stack is left as it was found.
class GOVCheck : public GOVisitorBase {
public:
    GOVCheck();
    // The copy gets a clone of the select visitor, or none when the source has none.
    GOVCheck(const GOVCheck& other);
    ~GOVCheck() override;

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
    // Clipping groups and the ends of containers are not checked: the objects inside are.
    void EnterTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void EnterClippingGroup(GOClippingGroup* clippingGroup) override;
    void LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    void LeaveType3FontResource(GOType3FontResource* type3FontResource) override;
    void LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeavePage(GOPage* page) override;
    // The one leave that is checked: a check may sum up what it saw over the whole document.
    void LeaveDocument(GODocument* document) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeaveForm(GOForm* form) override;
    void LeaveContent(GOContent* content) override;
    void LeaveTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void LeaveClippingGroup(GOClippingGroup* clippingGroup) override;
    // The parts are checked only through the hooks' defaults, with the object they belong to.
    void VisitMarkable(GOMarkable* markable) override;
    void VisitTextBase(GOTextBase* textBase) override;
    void VisitPathBase(GOPathBase* pathBase) override;
    void VisitElement(GOElement* element) override;
    void VisitContentObject(GOContentObject* contentObject) override;
    void VisitClippingObject(GOClippingObject* clippingObject) override;

    int32_t GetKind() const override;
    // Without a select visitor a clone of the check; with one: duplicate the top, the select
    // visitor's own entries, AND, a clone of the check, remove the top.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    int32_t GetCategory() const override;
    bool ModifiesDocument() const override;

    virtual void CheckUnknownObject(GOUnknownObject* unknownObject) = 0;
    virtual void CheckOCGroup(GOOCGroup* group) = 0;
    virtual void CheckAnnotation(GOAnnotation* annotation) = 0;
    virtual void CheckTilingPatternContent(GOTilingPatternContent* tilingPatternContent) = 0;
    virtual void CheckImageResource(GOImageResource* imageResource) = 0;
    virtual void CheckFormResource(GOFormResource* formResource) = 0;
    virtual void CheckXObjectResource(GOXObjectResource* xObjectResource) = 0;
    virtual void CheckShadingResource(GOShadingResource* shadingResource) = 0;
    virtual void CheckPropertiesResource(GOPropertiesResource* propertiesResource) = 0;
    virtual void CheckType3FontResource(GOType3FontResource* type3FontResource) = 0;
    virtual void CheckType1FontResource(GOType1FontResource* type1FontResource) = 0;
    virtual void CheckType0FontResource(GOType0FontResource* type0FontResource) = 0;
    virtual void CheckTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) = 0;
    virtual void CheckMMFontResource(GOMMFontResource* mmFontResource) = 0;
    virtual void CheckFontResource(GOFontResource* fontResource) = 0;
    virtual void CheckExtGStateResource(GOExtGStateResource* extGStateResource) = 0;
    virtual void CheckColorSpaceResource(GOColorSpaceResource* colorSpaceResource) = 0;
    virtual void CheckResource(GOResource* resource) = 0;
    virtual void CheckType3GlyphContent(GOType3GlyphContent* type3GlyphContent) = 0;
    virtual void CheckShading(GOShading* shading) = 0;
    virtual void CheckMarkable(GOMarkable* markable) = 0;
    virtual void CheckMark(GOMark* mark) = 0;
    virtual void CheckImageInterface(GOImageInterface* image) = 0;
    virtual void CheckInlinePS(GOInlinePS* inlinePs) = 0;
    virtual void CheckInlineImage(GOInlineImage* inlineImage) = 0;
    virtual void CheckImage(GOImage* image) = 0;
    virtual void CheckText(GOText* text) = 0;
    virtual void CheckSubPath(GOSubPath* subPath) = 0;
    virtual void CheckPSXObject(GOPSXObject* psXObject) = 0;
    virtual void CheckPath(GOPath* path) = 0;
    virtual void CheckPageContent(GOPageContent* pageContent) = 0;
    virtual void CheckPage(GOPage* page) = 0;
    virtual void CheckDocument(GODocument* document) = 0;
    virtual void CheckObject(GOObject* object) = 0;
    virtual void CheckFormContent(GOFormContent* formContent) = 0;
    virtual void CheckForm(GOForm* form) = 0;
    virtual void CheckXObject(GOXObject* xObject) = 0;
    virtual void CheckElement(GOElement* element) = 0;
    virtual void CheckTextBase(GOTextBase* textBase) = 0;
    virtual void CheckPathBase(GOPathBase* pathBase) = 0;
    virtual void CheckContentObject(GOContentObject* contentObject) = 0;
    virtual void CheckContent(GOContent* content) = 0;
    virtual void CheckClipText(GOClipText* clipText) = 0;
    virtual void CheckClipPath(GOClipPath* clipPath) = 0;
    virtual void CheckClippingObject(GOClippingObject* clippingObject) = 0;
    virtual void EndOfDocument(GODocument* document) = 0;

    // Null when the check looks at whatever the selection stack leaves it.
    GOVSelect* GetSelectVisitor() const { return mSelectVisitor.get(); }

protected:
    // Takes ownership; the select visitor attached before is deleted.
    void ReplaceSelectVisitor(std::unique_ptr<GOVSelect> selectVisitor);

private:
    // Whether a hook is to see the object at all.
    bool IsToBeChecked(const GOSelectable& object) const;

    std::unique_ptr<GOVSelect> mSelectVisitor;
};
