#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOPage;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Reports pages whose box does not have the required size (size mode) or rectangle (rectangle
// mode), with what was measured. A page-box select that the check owns picks the pages that
// fail; the visitor id follows the box and the mode.
class GOVCheckPageBox : public GOVDefaultCheck {
public:
    enum : int32_t {
        kBoxTypeTag = 1,
        kCheckSizeTag = 2,
        kRectTag = 3,
        kSizeTag = 4,
        kPrecisionTag = 5,
        kWidthTypeTag = 6,
        kHeightTypeTag = 7,
        kTopTag = 8,
        kBottomTag = 9,
        kLeftTag = 10,
        kRightTag = 11,
        kIgnoreOrientationTag = 12,
    };
    // Size mode of the media box; rectangle mode is one more, each further box two more.
    static constexpr int32_t kFirstVisitorID = 1192;
    // The box type of records written before box types were numbered as now: the media box in
    // size mode.
    static constexpr int32_t kOldMediaBoxSize = 100;

    // The required size is the rectangle's width and height; both comparisons are "equal".
    GOVCheckPageBox(int32_t boxType, const GRectBase<double>& rect, bool checkSize,
                    double precision, bool ignoreOrientation);
    // The record configurations of the copy are made anew.
    GOVCheckPageBox(const GOVCheckPageBox& other);
    ~GOVCheckPageBox() override;

    // -1 for a box type outside 1 to 5.
    static int32_t VisitorIDOf(int32_t boxType, bool checkSize);

    int32_t GetBoxType() const { return mBoxType; }
    bool GetCheckSize() const { return mCheckSize; }
    const GRectBase<double>& GetRect() const { return mRect; }
    double GetWidth() const { return mWidth; }
    double GetHeight() const { return mHeight; }
    double GetPrecision() const { return mPrecision; }
    int32_t GetWidthType() const { return mWidthType; }
    int32_t GetHeightType() const { return mHeightType; }
    bool GetIgnoreOrientation() const { return mIgnoreOrientation; }
    // The required rectangle with left <= right and bottom <= top.
    GRectBase<double> NormalisedRect() const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    // The smallest record version that holds the values: comparison types other than "equal"
    // need version 3 in rectangle mode too.
    int32_t StoredVersion() const;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes the values but leaves the select visitor as it is.
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckPage(GOPage* page) override;

    GrRecordConfiguration* GetWidthConfiguration() const { return mWidthConfiguration; }
    GrRecordConfiguration* GetHeightConfiguration() const { return mHeightConfiguration; }
    GrRecordConfiguration* GetBothConfiguration() const { return mBothConfiguration; }

private:
    void InstallSelectVisitor();

    int32_t mBoxType;
    bool mCheckSize;
    // As given: bottom may lie above top, left beyond right.
    GRectBase<double> mRect;
    double mWidth;
    double mHeight;
    double mPrecision;
    int32_t mWidthType;
    int32_t mHeightType;
    bool mIgnoreOrientation;
    // Size mode: width only, height only, both. Owned by the report database.
    GrRecordConfiguration* mWidthConfiguration;
    GrRecordConfiguration* mHeightConfiguration;
    GrRecordConfiguration* mBothConfiguration;
};

// Registers the ten prototypes, rectangle mode before size mode for each box from the media
// box on: empty rectangle and size, a tolerance of 5 points, orientation ignored.
void CreateCheckPageBox(GOVisitorRegistration&);
