#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOForm;
class GOVisitorRegistration;
class GString;

// Gives every element of the page and form contents one halftone origin: a point relative to the
// lower-left corner of the page's MediaBox, to the coordinate system in which the first selected
// form is placed, or in the page's own coordinates. An element already at that origin (within
// 1e-8, with its origin set) is left alone.
class GOVChangeHalftoneOrigin : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4949;
    // "CoordinateSystem".
    enum : int32_t { kMediaBoxCorner = 0, kFormPlacement = 1 };
    // Record tags.
    enum : int32_t { kOriginTag = 1, kCoordinateSystemTag = 2 };

    GOVChangeHalftoneOrigin();
    GOVChangeHalftoneOrigin(double x, double y, int32_t coordinateSystem);
    GOVChangeHalftoneOrigin(const GOVChangeHalftoneOrigin& other);
    ~GOVChangeHalftoneOrigin() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void BeginPage(GOPage* page) override;
    void FinishPage(GOPage* page) override;

    int32_t ChangeElement(GOElement* element) override;
    int32_t ChangeFormContent(GOFormContent* formContent) override;
    int32_t EndOfFormContent(GOFormContent* formContent) override;

    double GetX() const { return mX; }
    double GetY() const { return mY; }
    int32_t GetCoordinateSystem() const { return mCoordinateSystem; }
    // The origin the next element is measured from (page space before the MediaBox corner).
    double GetWorkingX() const { return mWorkingX; }
    double GetWorkingY() const { return mWorkingY; }

private:
    double mX;
    double mY;
    int32_t mCoordinateSystem;
    double mWorkingX;
    double mWorkingY;
    const GOForm* mForm;
};

void CreateChangeHalftoneOrigin(GOVisitorRegistration&);
