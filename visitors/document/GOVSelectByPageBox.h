#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOPage;
class GOVisitorRegistration;
class GString;

// Selects pages, and the objects on them, by one of their boxes as the page is displayed: its
// width and height compared with required ones (size mode), or its four edges equal to a
// required rectangle (rectangle mode), every comparison under the same tolerance.
class GOVSelectByPageBox : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4220;
    enum : int32_t {
        kBoxTypeTag = 1,
        kRectTag = 2,
        kSizeTag = 3,
        kCheckSizeTag = 4,
        kPrecisionTag = 5,
        kWidthTypeTag = 6,
        kHeightTypeTag = 7,
        kInvertTag = 8,
        kCombineWithOrTag = 9,
        kIgnoreOrientationTag = 10,
    };
    // Comparison types of the width and height settings: 0 not equal, 1 equal, 2 smaller, 3 at
    // most, 4 larger, 5 at least; any other counts as 1. Their report texts are this plus the
    // type.
    static constexpr int32_t kComparisonTextBase = 494080;

    // Size mode; the rectangle stays empty and "CombineWithOr" off.
    GOVSelectByPageBox(int32_t widthType, int32_t heightType, int32_t boxType, double width,
                       double height, double precision, bool invert, bool ignoreOrientation);
    // Rectangle mode, with one comparison type for both; the size stays 0, "CombineWithOr" off
    // and "IgnorePageOrientation" on.
    GOVSelectByPageBox(int32_t comparisonType, int32_t boxType, const GRectBase<double>& rect,
                       double precision, bool invert);
    GOVSelectByPageBox(const GOVSelectByPageBox& other);
    ~GOVSelectByPageBox() override;

    // The operator code (GComparatorBase) of a comparison type.
    static int32_t OperatorOfType(int32_t comparisonType);
    // Whether measured stands to required as the type asks, under the tolerance.
    static bool ComparesAsTyped(int32_t comparisonType, double measured, double required,
                                double precision);
    // The box of the type clipped to the media box, in display space.
    static GRectBase<double> MeasuredBox(const GOPage& page, int32_t boxType);

    void SetCombineWithOr(bool combine) {
        mCombineWithOr = combine;
        PublishValues();
    }

    int32_t GetBoxType() const { return mBoxType; }
    const GRectBase<double>& GetRect() const { return mRect; }
    double GetWidth() const { return mWidth; }
    double GetHeight() const { return mHeight; }
    bool GetCheckSize() const { return mCheckSize; }
    double GetPrecision() const { return mPrecision; }
    int32_t GetWidthType() const { return mWidthType; }
    int32_t GetHeightType() const { return mHeightType; }
    bool GetInvert() const { return mInvert; }
    bool GetCombineWithOr() const { return mCombineWithOr; }
    bool GetIgnoreOrientation() const { return mIgnoreOrientation; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // The smallest record version that holds the values.
    int32_t StoredVersion() const;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectPage(GOPage* page) override;
    // The result of the page the object is on.
    bool SelectObject(GOObject* object) override;

private:
    bool MeetsSize(double width, double height) const;

    int32_t mBoxType;
    // Left, bottom, right, top.
    GRectBase<double> mRect;
    double mWidth;
    double mHeight;
    bool mCheckSize;
    double mPrecision;
    int32_t mWidthType;
    int32_t mHeightType;
    bool mInvert;
    bool mCombineWithOr;
    bool mIgnoreOrientation;
    bool mLastResult;
};

// Registers the prototype: the trim box, size mode, everything 0 and a tolerance of 5 points.
void CreateSelectByPageBox(GOVisitorRegistration&);
