#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOTextBase;
class GOVisitorRegistration;
class GString;

// Selects texts and clip texts whose font dictionary declares widths for the characters they
// use that differ from the advances of the font program by more than a tolerance (thousandths of
// text space). A composite font whose default width is no whole number is always selected;
// glyphs of vertical composite fonts are compared by their vertical advances, and only when the
// vertical flag is on. A Type 3 font's /Widths are compared with the widths its glyph
// procedures declare (d0, d1), scaled by its font matrix. Other fonts without a program, or
// shown with the program of another family, are never selected.
class GOVSelectFontWidths : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4506;
    enum : int32_t { kToleranceTag = 1, kCheckVerticalTag = 2 };

    GOVSelectFontWidths(double tolerance, bool checkVerticalWidth);
    ~GOVSelectFontWidths() override;

    double GetTolerance() const { return mTolerance; }
    bool GetCheckVerticalWidth() const { return mCheckVerticalWidth; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // Version 1 without tags while the settings are 5.0 and off, else version 2 with both.
    void WriteSettings(const GOTaggedRecord& record) const override;
    // A version-1 record reads as 5.0 and off.
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectTextBase(GOTextBase* text) override;

    // Whether a glyph of the text (or the composite font's default width) breaks the tolerance.
    static bool CompareWidths(GOTextBase& text, double tolerance, bool vertical);

private:
    double mTolerance;
    bool mCheckVerticalWidth;
};

// Registers the prototype: tolerance 5.0, vertical widths checked.
void CreateSelectFontWidths(GOVisitorRegistration&);
