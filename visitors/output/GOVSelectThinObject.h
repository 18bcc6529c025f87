#pragma once

#include "core/geometry/GPointBase.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GMatrix;
class GOSubPath;
class GOVisitorRegistration;
class GString;

// Selects line art too thin to print: stroked paths and texts by their line width in page
// space, or filled paths by the width of the single rectangle (or single line) they fill, and
// optionally a stroke and fill of one colour measured together; all narrower than a reference
// width under a tolerance of 0.0001 pt or the line-width rule of a rounding-rules action.
class GOVSelectThinObject : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4760;
    enum : int32_t { kRefVisualWidthTag = 1, kTypeTag = 2, kAllowCombinedTag = 3 };
    enum : int32_t { kStrokes = 0, kFills = 1 };

    GOVSelectThinObject(int32_t type, bool allowCombined, double reference);
    ~GOVSelectThinObject() override;

    double GetReference() const { return mReference; }
    int32_t GetType() const { return mType; }
    bool GetAllowCombined() const { return mAllowCombined; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPath(GOPath* path) override;
    bool SelectText(GOText* text) override;

    // Line width through the element matrix and the context matrix, in page space.
    static double VisualStrokeWidth(double lineWidth, const GMatrix& element,
                                    const GMatrix& context);
    // The width of the sub-path drawn through the matrix, false when it is no rectangle, no
    // single line, or a shape that has no one width.
    static bool SubPathWidth(const GOSubPath& subPath, const GMatrix& toPage, double& width);
    // The shorter side of a rectangle given by its corners in order, false when the four
    // points make no rectangle.
    static bool QuadrilateralWidth(const GPointBase<double> (&corners)[4], double& width);

private:
    bool FillWidth(GOPath& path, const GMatrix& context, double& width) const;

    double mReference;
    int32_t mType;
    bool mAllowCombined;
    GOVComparator mComparator;
};

// Registers the prototype: strokes thinner than 1 pt.
void CreateSelectThinObject(GOVisitorRegistration&);
