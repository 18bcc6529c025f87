#pragma once

#include "core/geometry/GPointBase.h"
#include "core/geometry/GRectBase.h"
#include "visitors/document/GOVSelectHitElement.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>
#include <memory>

class GOElement;
class GOPage;
class GString;

// Selects the objects of each page that lie inside a region, outside it, overlap it or cover it
// whole. The region is a page box, the printing area, the art box (else the trim box), a
// rectangle measured from the media box's lower-left corner, or a rectangle placed at an anchor
// of a page box with an offset; it is worked out as the page is displayed when the page is
// entered and handed to an embedded hit test. Annotations and clipping paths and texts take
// part only on request; a clipping path counts when all of its sub-paths hit.
class GOVSelectInRegion : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2004;
    // Region sources ("Use").
    enum : int32_t {
        kPageBox = 0,
        kPrintingArea = 1,
        kRectangle = 2,
        kAnchoredArea = 3,
        kArtOrTrimBox = 4,
    };
    // Record tags.
    enum : int32_t {
        kRectTag = 1,
        kInsideTag = 2,
        kOverlapTag = 3,
        kSourceTag = 4,
        kHandleAnnotsTag = 5,
        kReferenceBoxTag = 6,
        kReferenceAnchorTag = 7,
        kAreaAnchorTag = 8,
        kOffsetTag = 9,
        kAreaTag = 10,
        kUsePageRotationTag = 11,
        kHitTypeTag = 12,
        kHandleClipsTag = 13,
    };
    // The hit type of elements lying completely outside the region.
    static constexpr int32_t kOutside = GOVSelectHitElement::kNotHit;

    // The page box of the type (1 media box to 5 bleed box); with the defaults, the objects
    // lying completely outside it.
    explicit GOVSelectInRegion(int32_t pageBox, bool inside = false, bool overlap = false,
                               bool handleAnnotations = false, bool handleClips = false);
    // The rectangle measured from the lower-left corner of each page's media box.
    explicit GOVSelectInRegion(const GRectBase<double>& rect, bool inside = false,
                               bool overlap = false, bool handleAnnotations = false,
                               bool handleClips = false);
    GOVSelectInRegion(const GOVSelectInRegion& other);
    ~GOVSelectInRegion() override;

    // The region of the current page as displayed.
    GRectBase<double> RegionOf(const GOPage& page) const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    // Set the region source, the second to the printing area.
    void SetUse(int32_t use);
    void SetUsePrintingArea() { SetUse(kPrintingArea); }
    // Measures from the media box and marks the selection as one of page-box regions (with the
    // annotations when it handles them) for the workflow that records changes.
    void UpdateVeriformateFlags();

    int32_t GetUse() const { return mUse; }
    int32_t GetPageBox() const { return mPageBox; }
    int32_t GetHitType() const { return mHitType; }
    bool GetHandleAnnots() const { return mHandleAnnots; }
    bool GetHandleClips() const { return mHandleClips; }
    bool GetUsePageRotation() const { return mUsePageRotation; }
    const GRectBase<double>& GetRect() const { return mRect; }
    const GOVSelectHitElement& GetHitTest() const { return *mHit; }

    // Takes the page's region; the page itself is not selected.
    bool SelectPage(GOPage* page) override;
    bool SelectAnnotation(GOAnnotation* annotation) override;
    bool SelectSubPath(GOSubPath* subPath) override;
    bool SelectElement(GOElement* element) override;
    bool SelectClipText(GOClipText* clipText) override;
    bool SelectClipPath(GOClipPath* clipPath) override;

private:
    void SetHitType(bool inside, bool overlap);
    // The hit test takes the hit type and the annotation flag.
    void ConfigureHitTest();
    void UpdateFlags();

    GRectBase<double> mRect;
    int32_t mPageBox;
    int32_t mHitType;
    bool mHandleAnnots;
    bool mHandleClips;
    int32_t mUse;
    int32_t mReferenceBox;
    int32_t mReferenceAnchor;
    int32_t mAreaAnchor;
    GPointBase<double> mOffset;
    GRectBase<double> mArea;
    bool mUsePageRotation;
    std::unique_ptr<GOVSelectHitElement> mHit;
    // Of the clipping path whose sub-paths are being tested: 1 untested, 2 all hit, 0 not all.
    int32_t mClipState;
};

class GOVisitorRegistration;
// Registers the prototype: the objects inside or overlapping each page's trim box.
void CreateSelectInRegion(GOVisitorRegistration& registration);
