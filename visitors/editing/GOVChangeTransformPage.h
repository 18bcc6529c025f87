#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Moves, scales, mirrors or turns the whole content of each selected page by one matrix worked
// out from a frame (a page box less margins), the content's box (given, or measured over the
// page's objects) and the operation; forms move whole. One class serves eleven ids, and other
// page fixes build it through its constructors.
class GOVChangeTransformPage : public GOVDefaultChange {
public:
    enum Operation : int32_t {
        kCenter = 1,
        kUpperLeft = 2,
        kUpperRight = 3,
        kLowerLeft = 4,
        kLowerRight = 5,
        kShrinkToFit = 6,
        kMove = 7,
        kScaleToFit = 8,
        kScale = 9,
        kFlipHorizontally = 10,
        kFlipVertically = 11,
        kRotate = 12,
    };
    // Record tags.
    enum : int32_t {
        kOperationTag = 1,
        kReferenceRectTag = 2,
        kReferenceCornerTag = 5,
        kTransformXTag = 6,
        kTransformYTag = 7,
        kPageBoxTypeTag = 8,
        kLeftMarginTag = 9,
        kRightMarginTag = 10,
        kTopMarginTag = 11,
        kBottomMarginTag = 12,
        kUsePageRotationTag = 13,
        kTransformHorizontallyTag = 14,
        kTransformVerticallyTag = 15,
        kUseVisibleObjectsTag = 16,
        kScaleAboutAnchorTag = 17,
    };
    // Positioning leaves content whose anchor lies this close to the frame's.
    static constexpr double kCentringTolerance = 1.0;

    // A move by the distance: operation 7, id 1056.
    GOVChangeTransformPage(const GPointBase<double>& distance, bool usePageRotation);
    // A scale by the factors about the corner: operation 9, id 2018.
    GOVChangeTransformPage(double scaleX, double scaleY, int32_t corner, int32_t pageBox,
                           bool usePageRotation, bool scaleAboutFrameAnchor);
    // Ids by operation: 1 to 1049, 2 to 1051, 3 to 1053, 4 to 1050, 5 to 1052, 6 to 1054, 8 to
    // 2017, 10 and 11 to 2067; 7, 9 and 12 keep the id they have.
    GOVChangeTransformPage(int32_t operation, int32_t corner, const GRectBase<double>& reference,
                           int32_t pageBox, bool usePageRotation);
    GOVChangeTransformPage(const GOVChangeTransformPage& other);
    ~GOVChangeTransformPage() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void SetReferenceRect(const GRectBase<double>& rect) { mReference = rect; }
    int32_t GetOperation() const { return mOperation; }
    double GetTransformX() const { return mTransformX; }
    double GetTransformY() const { return mTransformY; }
    int32_t GetPageBoxType() const { return mPageBox; }
    const GRectBase<double>& GetReferenceRect() const { return mReference; }
    bool GetUsePageRotation() const { return mUsePageRotation; }

    // The matrix for the frame and the content's box; false when the page stays as it is.
    bool ComputeMatrix(const GRectBase<double>& frame, const GRectBase<double>& content,
                       GMatrix& out) const;

    int32_t ChangePage(GOPage* page) override;

private:
    void Init();
    GRectBase<double> ContentBox(GOPage& page) const;

    int32_t mOperation;
    GRectBase<double> mReference;
    int32_t mCorner;
    int32_t mPageBox;
    double mTransformX;
    double mTransformY;
    bool mScaleAboutAnchor;
    double mLeft;
    double mRight;
    double mTop;
    double mBottom;
    bool mUsePageRotation;
    bool mUseVisibleObjects;
    bool mTransformHorizontally;
    bool mTransformVertically;
};

// Registers the eleven prototypes.
void CreateChangeTransformPage(GOVisitorRegistration& registration);
