#pragma once

#include "visitors/textedit/GtxEditTextDefaultGlyph.h"

class GtxEditText;

// The first glyph of every editable text: the text's origin, with the default metrics of an
// empty text as page lengths.
class GtxEditTextStartGlyph : public GtxEditTextDefaultGlyph {
public:
    GtxEditTextStartGlyph(GtxEditText& text, const GPointBase<double>& point);

    int32_t GetKind() const override { return kStart; }
    void SetPosition(const GPointBase<double>& start, const GPointBase<double>&) override {
        mPoint = start;
    }
    void Translate(double dx, double dy) override;
    // The origin in both.
    void GetPosition(GPointBase<double>& start, GPointBase<double>& end) override;
    double GetFontSize() override;
    double GetCapHeight() override;
    // The default font size.
    double GetTop() override;

private:
    GtxEditText& mText;
    GPointBase<double> mPoint;
};
