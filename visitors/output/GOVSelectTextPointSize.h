#pragma once

#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOTextBase;
class GOVisitorRegistration;
class GString;

// Selects texts and clip texts by the point size they are rendered at on the page (the font
// size through the text matrix, the element's matrix and the contents around it, with the
// page's user unit), compared with a reference size rounded to 2 decimals, or under the
// text-size rule of a rounding-rules action.
class GOVSelectTextPointSize : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 1233;
    enum : int32_t { kOperatorTag = 1, kPointSizeTag = 2 };

    // comparison: an operator code of GComparatorBase (any other code selects nothing).
    GOVSelectTextPointSize(double reference, int32_t comparison);
    ~GOVSelectTextPointSize() override;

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

    bool SelectTextBase(GOTextBase* text) override;

    // The size of the text as rendered on the page, its sign kept (a negative font size
    // stays negative).
    static double PageSize(const GOTextBase& text);
    // The description's operator text and size: message 440019 + operator, 2 decimals.
    static void FillComparison(GString& out, int32_t comparison, double size);

private:
    GOVComparator mComparator;
    double mReference;
};

// Registers the prototype: more than 4 pt.
void CreateSelectTextPointSize(GOVisitorRegistration&);
