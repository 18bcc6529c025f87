#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpaceResource;
class GOColorSpec;
class GOShadingResource;
class GOVisitorRegistration;
class GString;

// Selects the objects whose colours are achromatic within a tolerance, measured as chroma in a
// Lab space (white point 0.95 1 1.089) after colour management. Images are judged pixel by
// pixel, by their average chroma or by the chroma of their coloured areas.
class GOVSelectBlackAndWhiteObjects : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4879;
    // How images are judged.
    enum tMethod : int32_t { kImageAverage = 0, kColoredAreas = 1 };
    enum : int32_t { kToleranceTag = 1, kMethodTag = 2 };
    // The colour kinds handed to the conversion.
    enum : int32_t { kPathKind = 1, kTextKind = 2, kMaskKind = 4, kShadingKind = 6 };

    GOVSelectBlackAndWhiteObjects();
    // The tolerance as a fraction (0.03 for 3 percent).
    GOVSelectBlackAndWhiteObjects(double tolerance, tMethod method);
    GOVSelectBlackAndWhiteObjects(const GOVSelectBlackAndWhiteObjects& other);
    ~GOVSelectBlackAndWhiteObjects() override;

    double GetTolerance() const { return mTolerance; }
    tMethod GetMethod() const { return mMethod; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

    bool IsNeutralColor(const GOColorSpec& color, int32_t kind, const GBuffer& intent);
    bool IsNeutralShading(GOShadingResource& shading);
    bool IsNeutralImage(GOImageInterface& image);
    // Whether the squared-chroma measure passes the tolerance under the method.
    bool IsWithinTolerance(double measure) const;

private:
    GOColorSpaceResource* LabSpace();
    // The squared chroma counted: Q when it is above the tolerance's chroma, else 0.
    double Counted(double squareChroma) const;

    double mTolerance;
    tMethod mMethod;
};

void CreateSelectBlackAndWhiteObjects(GOVisitorRegistration&);
