#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GODocument;
class GOPage;
class GOVisitorRegistration;
class GrRecordConfiguration;
class GString;

// Sets one page box of every page it is given: to a given rectangle, to the current box grown
// by four amounts, to another box of the page, to the bounding box of the selected objects, or,
// over the whole document, to the largest or the smallest page size found. It may leave pages
// whose box already matches within a precision, act only when the pages differ in size, mirror
// the box on every second page, clip it to another box, and keep the content in place at an
// anchor or shrink it to fit. A box beyond the coordinate limit is reported and not written.
class GOVChangePageBox : public GOVDefaultChange {
public:
    // Modes: per page, the largest or the smallest page size.
    enum : int32_t { kPerPage = 0, kLargest = 1, kSmallest = 2 };
    // "Type" of the per-page mode.
    enum : int32_t { kGivenRect = 1, kResize = 2, kOtherBox = 3, kSelection = 4 };
    // "TransformType": none, centred, the four corners, shrink to fit.
    enum : int32_t {
        kNoTransform = 0,
        kKeepCentred = 1,
        kUpperLeft = 2,
        kUpperRight = 3,
        kLowerLeft = 4,
        kLowerRight = 5,
        kShrinkToFit = 6,
    };
    enum : int32_t {
        kTypeTag = 1,
        kBoxTypeTag = 2,
        kBoxToTypeTag = 3,
        kRectTag = 5,
        kResizePairTag = 6,
        kTransformTypeTag = 7,
        kMirrorTag = 8,
        kClipTag = 9,
        kLeftAroundTag = 10,
        kRightAroundTag = 11,
        kTopAroundTag = 12,
        kBottomAroundTag = 13,
        kPrecisionTag = 14,
        kAddMissingTag = 15,
        kIgnoreUserUnitTag = 16,
        kAdjustTag = 17,
        kOnlyIfPagesDifferTag = 18,
        kLeftResizeTag = 19,
        kTopResizeTag = 20,
        kRightResizeTag = 21,
        kBottomResizeTag = 22,
        kAlignTag = 23,
    };

    // The largest or smallest page size (mode 1 or 2): ids 3115 and 3116.
    GOVChangePageBox(int32_t mode, int32_t boxType, int32_t transformType, double precision,
                     bool addMissingBox, bool ignoreUserUnit, bool adjust);
    // Per page: id 1043 plus the box type.
    GOVChangePageBox(int32_t boxType, const GRectBase<double>& rect, int32_t transformType,
                     bool mirrorMargins, double precision, bool addMissingBox, bool adjust,
                     bool ignoreUserUnit, bool align);
    // The record configurations start empty in a copy.
    GOVChangePageBox(const GOVChangePageBox& other);
    ~GOVChangePageBox() override;

    int32_t GetMode() const { return mMode; }
    int32_t GetType() const { return mType; }
    int32_t GetBoxType() const { return mBoxType; }
    int32_t GetBoxToType() const { return mBoxToType; }
    const GRectBase<double>& GetRect() const { return mRect; }
    int32_t GetTransformType() const { return mTransformType; }
    bool GetMirrorMargins() const { return mMirror; }
    bool GetClip() const { return mClip; }
    double GetPrecision() const { return mPrecision; }
    bool GetAddMissingBox() const { return mAddMissing; }
    bool GetIgnoreUserUnit() const { return mIgnoreUserUnit; }
    bool GetOnlyIfPagesDiffer() const { return mOnlyIfPagesDiffer; }
    // Leaves the pages alone unless their sizes differ.
    void SetOnlyIfPagesDiffer(bool on) {
        mOnlyIfPagesDiffer = on;
        PublishValues();
    }
    bool GetAdjust() const { return mAdjust; }
    bool GetAlign() const { return mAlign; }
    void GetResize(double& left, double& top, double& right, double& bottom) const;
    void SetAlign(bool align) { mAlign = align; }
    void SetAdjust(bool adjust) { mAdjust = adjust; }
    // The record of boxes that could not be written; null before the report configuration.
    GrRecordConfiguration* GetFailureConfiguration() const { return mFailure; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // With the selection's bounding box, the pages of the selected objects join the selection.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    // The oldest version that holds the settings.
    int32_t StoredVersion() const;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    // Whether the pages differ in size, or the common size of modes 1 and 2.
    int32_t ChangeDocument(GODocument* document) override;
    int32_t ChangePage(GOPage* page) override;

private:
    void SetDefaults();
    // The box, cut to the media box, in page or (without "IgnoreUserUnit") display coordinates.
    GRectBase<double> BoxOf(const GOPage& page, int32_t boxType, bool clip) const;
    GRectBase<double> NewBox(GOPage& page, const GRectBase<double>& current) const;
    bool Differs(const GOPage& page, const GRectBase<double>& current,
                 const GRectBase<double>& box) const;
    void MoveContent(GOPage& page, const GRectBase<double>& oldBox);
    void LogDimensions();

    int32_t mMode;
    int32_t mType;
    int32_t mBoxType;
    int32_t mBoxToType;
    GRectBase<double> mRect;
    int32_t mTransformType;
    bool mMirror;
    bool mClip;
    double mLeftAround;
    double mRightAround;
    double mTopAround;
    double mBottomAround;
    double mPrecision;
    bool mAddMissing;
    bool mIgnoreUserUnit;
    bool mOnlyIfPagesDiffer;
    double mLeftResize;
    double mRightResize;
    double mTopResize;
    double mBottomResize;
    bool mAdjust;
    bool mAlign;
    bool mPagesDiffer;
    // The box last written, for the report.
    GRectBase<double> mLastBox;
    GrRecordConfiguration* mFailure;
};

// Registers the five per-page prototypes (the rectangle 612 x 792) and the largest and smallest
// page size.
void CreateChangePageBox(GOVisitorRegistration&);
