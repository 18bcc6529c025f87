#pragma once

#include "visitors/document/GOVInformLogWhenRun.h"

#include <cstdint>

class GMatrix;
class GOVisitorRegistration;

// Reports every image placed in the content, image XObjects and inline images alike, once per
// placement: its type, colour space, pixel size, effective resolution, bit depth, angle on the
// page, skew and flip, and whether the graphics state that draws it brings its own black
// generation, undercolour removal, transfer or halftone.
class GOVInformImages : public GOVInformLogWhenRun {
public:
    static constexpr int32_t kVisitorID = 1210;

    // What the image's axes on the page say about its placement.
    struct Placement {
        // Degrees, folded by quarter turns into (-89.995, 89.995); 0 when within 0.005 of it.
        double angle;
        // The cosine of the angle between the axes.
        double skew;
        bool skewed;
        bool flipped;
    };

    GOVInformImages();
    GOVInformImages(const GOVInformImages& other);
    ~GOVInformImages() override;

    // The placement of an image of that matrix drawn under the current transformation.
    static Placement PlacementOf(const GMatrix& image, const GMatrix& current);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void InformImageInterface(GOImageInterface* image) override;
    int32_t NothingFoundMessageID() const override;
    void ConfigurationCreated() override;
    int32_t GetCategory() const override;

private:
    void ReportImage(GOImageInterface& image);
};

void CreateInformImages(GOVisitorRegistration& registration);
