#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the images whose effective resolution (samples per inch on the page, along the width
// edge and perpendicular to it) is below, above, equal to, not equal to or between reference
// resolutions, on either axis, within half a pixel per inch. Image type 0 tests every image, 1
// only the images that are not 1-bit, 2 only the 1-bit ones. Comparators: 0 less than, 1 less
// than or equal, 2 more than, 3 more than or equal, 4 strictly between, 5 between, 6 equal,
// 7 not equal. The visitor id follows comparator and image type. An image XObject's soft mask
// is judged on its own at its pixel size over the same placement, unless IgnoreSoftMask is set,
// which also leaves out every image drawn inside a soft mask.
class GOVCheckImageResolution : public GOVDefaultCheck {
public:
    enum : int32_t {
        kResolution1Tag = 1,
        kResolution2Tag = 2,
        kComparatorTag = 3,
        kImageTypeTag = 4,
        kIgnoreSoftMaskTag = 5
    };
    static constexpr int32_t kRangeID = 4781;

    GOVCheckImageResolution(int32_t imageType, int32_t comparator, int32_t resolution1,
                            int32_t resolution2, bool ignoreSoftMask);
    GOVCheckImageResolution(int32_t imageType, int32_t comparator, int32_t resolution1,
                            bool ignoreSoftMask);
    GOVCheckImageResolution(const GOVCheckImageResolution& other);
    ~GOVCheckImageResolution() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckImageInterface(GOImageInterface* image) override;
    void ConfigurationCreated() override;

    int32_t GetImageType() const { return mImageType; }
    int32_t GetComparator() const { return mComparator; }
    int32_t GetResolution1() const { return mResolution1; }
    int32_t GetResolution2() const { return mResolution2; }
    bool GetIgnoreSoftMask() const { return mIgnoreSoftMask; }

    // Sets the id that comparator and image type give; a pair without one leaves it.
    void UpdateID();
    // The settings version the record needs.
    int32_t RecordVersion() const;

    // The comparator's text message (0 for none) and comparison operator code (1 for none).
    static int32_t ResolutionComparatorText(int32_t comparator);
    static int32_t ResolutionComparatorOperator(int32_t comparator);
    // The description text of an image type, 0 for none.
    static int32_t ImageTypeText(int32_t imageType);
    // Whether an image of the type code is tested at all: type 1 wants images that are not
    // 1-bit, type 2 the 1-bit ones, 0 any; other codes none.
    static bool PassesImageType(GOImageInterface& image, int32_t imageType);
    // The check's test of one axis value against the references.
    static bool AxisMatches(double value, int32_t comparator, int32_t resolution1,
                            int32_t resolution2);
    // The resolution text of the report: both axes rounded, halves away from zero.
    static void ResolutionText(double x, double y, GString& out);

private:
    void CheckOneImage(GOImageInterface& image, int32_t depth);

    int32_t mImageType;
    int32_t mComparator;
    int32_t mResolution1;
    int32_t mResolution2;
    bool mIgnoreSoftMask;
};

void CreateCheckImageResolution(GOVisitorRegistration& registration);
