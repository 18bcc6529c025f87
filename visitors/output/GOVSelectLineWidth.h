#pragma once

#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GMatrix;
class GOVisitorRegistration;
class GString;

// Selects stroked paths and texts by the width their lines show on the page (the visual line
// width: the line width through the element's own matrix and the matrix of the content that
// holds it), compared with a reference width in points under a tolerance of 0.0001 pt, or
// under the line-width rule of a rounding-rules action.
class GOVSelectLineWidth : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 1232;
    enum : int32_t { kOperatorTag = 1, kRefVisualWidthTag = 2 };

    // comparison: an operator code of GComparatorBase (any other code selects nothing).
    GOVSelectLineWidth(int32_t comparison, double reference);
    GOVSelectLineWidth(const GOVSelectLineWidth& other);
    ~GOVSelectLineWidth() override;

    int32_t GetOperator() const { return mComparator.GetOperator(); }
    double GetReference() const { return mReference; }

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

    // The visual width of a stroke of the width under the element matrix, as seen through the
    // linear part of the content matrix.
    static double VisualWidth(double lineWidth, const GMatrix& element, const GMatrix& content);

private:
    bool SelectStroke(bool stroked, double lineWidth, const GMatrix& element) const;

    GOVComparator mComparator;
    double mReference;
};

// Registers the prototype: "less than" 1 pt.
void CreateSelectLineWidth(GOVisitorRegistration&);
