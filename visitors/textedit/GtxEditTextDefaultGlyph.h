#pragma once

#include "visitors/textedit/GtxEditTextGlyphBase.h"

// The base of the concrete glyphs: a glyph that holds nothing, as a line break is. Each kind
// overrides what it holds.
class GtxEditTextDefaultGlyph : public GtxEditTextGlyphBase {
public:
    GOObject* Rebind(GOTextBase*) override { return nullptr; }
    GOTextBase* GetText() override { return nullptr; }
    void SetPosition(const GPointBase<double>&, const GPointBase<double>&) override {}
    void Translate(double, double) override {}
    // Leaves the caller's points as they were.
    void GetPosition(GPointBase<double>&, GPointBase<double>&) override {}
    void SetSpacing(const GPointBase<double>&) override {}
    void GetSpacing(GPointBase<double>&) override {}
    void SetFontSize(double) override {}
    double GetFontSize() override { return 0; }
    double GetCapHeight() override { return 0; }
    void SetTop(double) override {}
    double GetTop() override { return 0; }
    void SetBottom(double) override {}
    double GetBottom() override { return 0; }
};
