#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpec;
class GOImageInterface;
class GOVisitorRegistration;
class GString;

// "Select by ink coverage (basic object check)": paths and texts whose fill (or else stroke)
// colour, and stencil masks whose colour, have a total ink coverage in the comparison's relation
// to the reference; with SelectWholeImage also images holding a window of pixels that is. The
// coverage is in whole percent of one ink: the four components of CMYK, 1 - gray, the tints of
// Separation and DeviceN colorants other than "None" and "All".
class GOVSelectCMYKInkCoverage : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4334;
    // This visitor's own comparison codes.
    enum : int32_t {
        kLess = 1,
        kGreater = 2,
        kLessOrEqual = 3,
        kEqual = 4,
        kNotEqual = 5,
        kGreaterOrEqual = 6
    };
    enum : int32_t {
        kReferenceCoverageTag = 1,
        kCompareOperatorTag = 2,
        kWindowWidthTag = 3,
        kWindowHeightTag = 4,
        kSelectWholeImageTag = 5,
    };

    GOVSelectCMYKInkCoverage();
    GOVSelectCMYKInkCoverage(int32_t referenceCoverage, int32_t compareOperator,
                             bool selectWholeImage, double windowWidth, double windowHeight);
    GOVSelectCMYKInkCoverage(const GOVSelectCMYKInkCoverage& other);
    ~GOVSelectCMYKInkCoverage() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

    // Whether the colour's coverage meets the comparison; never for pattern colours, colours
    // that are neither CMYK nor gray in their process space, and "None" and "All".
    bool SelectColorValue(const GOColorSpec& color) const;
    // Whether a window of the image's pixels meets the comparison.
    bool SelectImageByWindows(GOImageInterface& image) const;
    // The coverage in percent, whole by adding 0.50001 and truncating, against the reference.
    bool MeetsCoverage(double percent) const;
    // The report comparator code (1 <, 2 <=, 3 =, 4 !=, 5 >=, 6 >) of this visitor's code; 0
    // for a code outside 1 to 6.
    static int32_t ReportComparatorCode(int32_t compareOperator);

    int32_t GetReferenceCoverage() const { return mReferenceCoverage; }
    int32_t GetCompareOperator() const { return mCompareOperator; }
    double GetWindowWidth() const { return mWindowWidth; }
    double GetWindowHeight() const { return mWindowHeight; }
    bool GetSelectWholeImage() const { return mSelectWholeImage; }

private:
    void Declare(bool declare);

    int32_t mReferenceCoverage;
    int32_t mCompareOperator;
    double mWindowWidth;
    double mWindowHeight;
    bool mSelectWholeImage;
};

void CreateSelectCMYKInkCoverage(GOVisitorRegistration&);
