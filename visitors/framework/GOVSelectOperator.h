#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

// The selection operators: each combines or rearranges the top entries of the selection stack
// of every object offered, so that an action list builds selections as expressions in reverse
// Polish order. The visitor id is the whole configuration: it names the operator.
class GOVSelectOperator : public GOVDefaultSelect {
public:
    enum Code : int32_t {
        kSelectAll = 1,
        kClear = 2,
        kOr = 3,
        kAnd = 4,
        kNot = 5,
        kXor = 6,
        kRemoveTop = 7,
        kDuplicateTop = 8,
    };

    // A code outside 1..8 gives an operator that does nothing and names itself "Unknown action".
    explicit GOVSelectOperator(int32_t code);
    ~GOVSelectOperator() override;

    int32_t GetCode() const { return mCode; }

    // A new operator of the same code, with the logging state and settings of a new object.
    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    int32_t OperandCount() const override;
    int32_t StackLevelChange() const override;
    // The code comes from the visitor id that the header has read; an id of no operator keeps
    // the code.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void WriteSettings(const GOTaggedRecord& record) const override;

    // The operator's stack operation on the object.
    void VisitObject(GOObject* object) override;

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
    // NOT leaves a sub-path alone that is not selected while its path is: a selected path
    // counts for all its sub-paths, so inverting the sub-path on its own would select it.
    void VisitSubPath(GOSubPath* subPath) override;
    void VisitPSXObject(GOPSXObject* psXObject) override;
    void VisitPath(GOPath* path) override;
    void EnterPageContent(GOPageContent* pageContent) override;
    void VisitPage(GOPage* page) override;
    void VisitDocument(GODocument* document) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void EnterForm(GOForm* form) override;
    void VisitXObject(GOXObject* xObject) override;
    void EnterContent(GOContent* content) override;
    void VisitClipText(GOClipText* clipText) override;
    void VisitClipPath(GOClipPath* clipPath) override;
    void EnterTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void EnterClippingGroup(GOClippingGroup* clippingGroup) override;
    // A container was operated on at its entry; its leave changes nothing.
    void LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) override;
    void LeaveType3FontResource(GOType3FontResource* type3FontResource) override;
    void LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeavePage(GOPage* page) override;
    // The document is offered once more at its leave, and operated on again.
    void LeaveDocument(GODocument* document) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeaveForm(GOForm* form) override;
    void LeaveContent(GOContent* content) override;
    void LeaveTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void LeaveClippingGroup(GOClippingGroup* clippingGroup) override;
    void VisitElement(GOElement* element) override;
    void VisitContentObject(GOContentObject* contentObject) override;
    void VisitClippingObject(GOClippingObject* clippingObject) override;
    void VisitMarkable(GOMarkable* markable) override;
    void VisitTextBase(GOTextBase* textBase) override;
    void VisitPathBase(GOPathBase* pathBase) override;

private:
    void SetCode(int32_t code);

    int32_t mCode;
};

// Registers the eight operators, for the registration of the visitor kit.
void CreateSelectOperators();
