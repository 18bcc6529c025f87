#pragma once

#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

class GOVisitorList;

// "White line art": white paths set to overprint, with a fix that makes them knock out. While the
// fix is on and the profile allows fixes, the fix takes care of these paths and nothing is
// checked.
class GpetLineArtWhiteKnockout : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 142;
    enum : int32_t { kFixKey = 23010 };

    GpetLineArtWhiteKnockout();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
};

// The selections and the check the white line-art and white text items share. Paints: 1 fill,
// 2 stroke.

// How far from white a colour may be and still count as white.
constexpr double kGpetWhiteTolerance = 0.03;

// Leaves one selection: the objects whose paint is white within the tolerance, in device gray,
// RGB and CMYK, a Separation, a DeviceN, or a calibrated, ICC-based or Lab space whose colour
// converts to a white RGB.
void AddWhiteColorSelection(GOVisitorList& out, int32_t paint, double tolerance);
// Paths whose paint is white.
void AddWhiteLineArtSelection(GOVisitorList& out, int32_t paint);
// The overprint check of the objects of the type bits (GOVCheckOverprint): mode 666 reports
// those whose tested paint (0 stroke, 1 fill) overprints; its findings read the message.
void AddOverprintStateCheck(GOVisitorList& out, int32_t mode, int32_t paintCode,
                            int32_t objectTypes, int32_t level, bool signOff, int32_t messageID);
// The check of white paths.
void AddKnockoutCheck(GOVisitorList& out, int32_t mode, int32_t paintCode, int32_t level,
                      bool signOff, int32_t messageID);
