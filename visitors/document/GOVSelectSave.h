#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GONamedSelections;
class GOVisitorRegistration;

// Keeps the current selection under a name for a later restore in the same run: the selection
// of every object the run passes goes into one bit of the object's user flags, the bit the
// run's named-selection store gives the name, and each page's selection records are kept under
// the same bit. The save pushes nothing: the selection stacks stay as they were.
//
// The bit is settled when a run list takes the save in, so names and bits are known before the
// run starts, and goes back to the store when the save is destroyed.
class GOVSelectSave : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4830;
    enum : int32_t { kSelectionNameTag = 1 };

    GOVSelectSave();
    // Only the name: the copy has no store and no bit until a run list takes it in.
    GOVSelectSave(const GOVSelectSave& other);
    ~GOVSelectSave() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void SetRunContext(GOVRunContext* context) override;
    int32_t OperandCount() const override;
    int32_t StackLevelChange() const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    void VisitPage(GOPage* page) override;
    void VisitDocument(GODocument* document) override;
    // Every other visit of the walk ends here: the bit follows the object's selection.
    void VisitObject(GOObject* object) override;

    // The select base pushes on each of these; the save only passes the object on.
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
    void LeaveForm(GOForm* form) override;
    void LeaveContent(GOContent* content) override;
    void LeaveTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void LeaveClippingGroup(GOClippingGroup* clippingGroup) override;
    void VisitElement(GOElement* element) override;
    void VisitContentObject(GOContentObject* contentObject) override;
    void VisitClippingObject(GOClippingObject* clippingObject) override;

    const GString& GetSelectionName() const { return mName; }
    uint32_t GetSelectionBit() const { return mBit; }
    const GSharedObject<GONamedSelections>& GetNamedSelections() const { return mStore; }

private:
    // Takes the name into the member and renames the bit in the store.
    void TakeName(const GString& name);
    // Gives the bit back and lets go of the store.
    void ReleaseBit();

    GSharedObject<GONamedSelections> mStore;
    uint32_t mBit;
    GString mName;
};

void CreateSelectSave(GOVisitorRegistration& registration);
