#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOSubPath;
class GOVisitorRegistration;
class GOPathSegments;
class GString;

// Measures the drawn length of line art sub-path by sub-path, as the page shows it (through the
// path's matrix, the content's and the page's), and reports each sub-path whose length, in
// whole points, fails the comparison, or once per document the total of all of them.
class GOVCheckLengthOfLineArt : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4887;
    enum Options : int32_t { kEachSubPath = 0, kDocumentTotal = 1 };
    enum : int32_t { kCompareOperatorTag = 1, kCompareValueTag = 2, kPathOptionTag = 3 };
    // Curves are halved at most this often; beyond, the control polygon stands for the curve.
    static constexpr int32_t kMaxBezierDepth = 20;

    GOVCheckLengthOfLineArt(int32_t compareOperator, double compareValue, int32_t pathOption);
    // The byte that marks measured sub-paths is not copied.
    GOVCheckLengthOfLineArt(const GOVCheckLengthOfLineArt& other);
    ~GOVCheckLengthOfLineArt() override;

    int32_t GetCompareOperator() const { return mCompareOperator; }
    double GetCompareValue() const { return mCompareValue; }
    int32_t GetPathOption() const { return mPathOption; }
    double GetTotal() const { return mTotal; }

    // The length of packed segments as drawn (rectangles as four sides, a closepath back to the
    // first point of the segments, curves by BezierLength with tolerance 0.1).
    static double SegmentsLength(const GOPathSegments& segments);
    // Of the curve p0 c1 c2 p3 (x and y in pairs): the control polygon once it is within the
    // tolerance of the chord, else the two halves with half the tolerance each, to
    // kMaxBezierDepth halvings.
    static double BezierLength(const double (&points)[8], double tolerance);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void PrepareRun() override;

    void CheckSubPath(GOSubPath* subPath) override;
    void CheckPath(GOPath* path) override;
    // The total with the document-total option; whether the document is selected is not asked.
    void LeaveDocument(GODocument* document) override;

private:
    void MeasureSubPath(GOSubPath* subPath);
    bool Passes(double length) const;
    void Report(double length);

    int32_t mCompareOperator;
    double mCompareValue;
    int32_t mPathOption;
    double mTotal;
    bool mSubPathsMeasured;
};

QZV_VALUE_TYPE_CODE(1058, GOVCheckLengthOfLineArt::Options);

// Registers the prototype: each sub-path must be longer than 1 point.
void CreateCheckLengthOfLineArt(GOVisitorRegistration&);
