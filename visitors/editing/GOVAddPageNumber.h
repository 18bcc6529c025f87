#pragma once

#include "core/geometry/GPositionSupport.h"
#include "core/memory/GSharedObject.h"
#include "model/GOPage.h"
#include "visitors/document/GOVAddContentObject.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>

class GOVGrabbedTextInfo;
class GOVReferenceBoxPlacement;
class GOVSelectHitElement;
class GOVisitorRegistration;

// "Add page number": on every selected page a copy of a grabbed sample text (a footer such as
// "page 7 of 12") in which one of its number runs reads as the page's number, placed at an
// anchor of a page box; the old number at that place may be removed first, only pages that hold
// one may be renumbered, and a white rectangle may go behind the new one. The action only
// prepares the objects page by page: its expansion runs a clone of it first and companions after
// it (the hit selection of the old number, the removal, the holders that insert the background
// and the number), which the clone feeds as each page passes through the run list.
class GOVAddPageNumber : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 2015;
    // How far the background and the region searched for the old number reach beyond the new
    // number's box, on every side.
    static constexpr double kMargin = 5.67;
    enum : int32_t {
        kRemoveOldNumberTag = 0,
        kRenumberOnlyTag = 1,
        kAddBackgroundTag = 2,
        kAlignmentTag = 3,
        kPageNumberOffsetTag = 4,
        kVariableNumberSequenceTag = 5,
        kFileMatrixTag = 6,
        kObjectMatrixTag = 7,
        kLegacyBoxAnchorTag = 8,
        kLegacyObjectsAnchorTag = 9,
        kLegacyOffsetTag = 12,
        kPositionTextTag = 15,
        kPositionTag = 18,
        kUsePDFPageNumberTag = 19,
    };

    GOVAddPageNumber();
    // The settings and the companions; the grabbed text is shared; the counter starts at -1.
    GOVAddPageNumber(const GOVAddPageNumber& other);
    ~GOVAddPageNumber() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    int32_t OperandCount() const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void PrepareRun() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // A position setting missing or of another type throws GSimpleException 2450.
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) override;

    // The version a record of the current settings is written as: 1 for the crop box and PDF
    // page numbers, 3 for counted pages, 2 otherwise.
    int32_t StoredVersion() const;
    // Whether a grabbed text object uses an embedded subset font.
    bool UsesSubsetFont() const;
    // The legacy alignment of a reference-box anchor: 1 left, 2 centre, 3 right.
    static int32_t LegacyAlignment(int32_t referenceBoxAnchor);
    int32_t GetCounter() const { return mCounter; }
    // The companions a clone feeds; null before ExpandInto made them.
    GOVSelectHitElement* GetHitSelector() const { return mHitSelector; }
    const GOVAddContentObject::ObjectsHandle& GetBackgroundObjects() const { return mBackground; }
    const GOVAddContentObject::ObjectsHandle& GetNumberObjects() const { return mNumber; }

    // The settings, public as the panes and tests read them.
    bool mRemoveOldNumber = false;
    bool mRenumberOnly = false;
    bool mAddBackground = false;
    int32_t mPageNumberOffset = 1;
    bool mUsePDFPageNumber = true;
    int32_t mVariableNumberSequence = 1;
    GSharedObject<GOVGrabbedTextInfo> mGrabbedText;
    GPositionSupport::Position mObjectsAnchor = GPositionSupport::kBottomLeft;
    GPositionSupport::Position mReferenceBoxAnchor = GPositionSupport::kBottomLeft;
    GOPage::PageBoxType mReferenceBox = GOPage::kCropBox;
    double mXOffset = 10;
    double mYOffset = 10;

private:
    void SetPlacement(const GOVReferenceBoxPlacement& placement);
    GOVReferenceBoxPlacement GetPlacement() const;

    int32_t mCounter = -1;
    // Owned by the run list the expansion filled.
    GOVSelectHitElement* mHitSelector = nullptr;
    // Shared with the holders the expansion made.
    GOVAddContentObject::ObjectsHandle mBackground;
    GOVAddContentObject::ObjectsHandle mNumber;
};

// Registers the prototype.
void CreateAddPageNumber(GOVisitorRegistration&);
