#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;

// "Select by color space": selects by the colour space of the paint on three lines, the fill
// and the stroke of text and line art and other objects (images, shadings); each line is on or
// off, names a colour-space type and may ask for a number of components (-1 any).
class GOVSelectByColorSpace : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2104;
    enum : int32_t { kFill = 0, kStroke = 1, kOther = 2 };
    enum : int32_t {
        kDeviceGray = 0,
        kDeviceRGB = 1,
        kDeviceCMYK = 2,
        kCalGray = 3,
        kCalRGB = 4,
        kLab = 5,
        kICCTagged = 6,
        kDeviceN = 7,
        kSeparation = 8,
        kNChannel = 9,
        kIndexed = 10,
        kShading = 11,
    };

    // The defaults: all lines on, gray fill and stroke, RGB other objects, any count.
    GOVSelectByColorSpace();
    // A line given -1 is off.
    GOVSelectByColorSpace(int32_t fillType, int32_t strokeType, int32_t otherType);
    GOVSelectByColorSpace(int32_t fillType, int32_t fillCount, int32_t strokeType,
                          int32_t strokeCount, int32_t otherType, int32_t otherCount);
    GOVSelectByColorSpace(const GOVSelectByColorSpace& other);
    ~GOVSelectByColorSpace() override;

    bool IsLineOn(int32_t line) const { return mOn[line]; }
    int32_t GetLineType(int32_t line) const { return mType[line]; }
    int32_t GetLineCount(int32_t line) const { return mCount[line]; }

    // Whether painting in the space meets the type and component count.
    static bool Matches(GOColorSpaceResource* space, int32_t type, int32_t count);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

private:
    void Init(int32_t fillType, int32_t fillCount, int32_t strokeType, int32_t strokeCount,
              int32_t otherType, int32_t otherCount);
    bool SelectPaints(bool filled, bool stroked, GOColorSpaceResource* fill,
                      GOColorSpaceResource* stroke) const;

    bool mOn[3];
    int32_t mType[3];
    int32_t mCount[3];
};

void CreateSelectByColorSpace(GOVisitorRegistration&);
