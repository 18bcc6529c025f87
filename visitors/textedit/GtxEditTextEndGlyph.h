#pragma once

#include "visitors/textedit/GtxEditTextDefaultGlyph.h"

class GtxEditText;

// The last glyph of every editable text. It holds no point: it stands at the pen position after
// the last content glyph, and answers with the metrics and text of the last real character.
class GtxEditTextEndGlyph : public GtxEditTextDefaultGlyph {
public:
    explicit GtxEditTextEndGlyph(GtxEditText& text);

    int32_t GetKind() const override { return kEnd; }
    GOTextBase* GetText() override;
    void GetPosition(GPointBase<double>& start, GPointBase<double>& end) override;
    double GetFontSize() override;
    double GetCapHeight() override;
    double GetTop() override;
    double GetBottom() override;

private:
    // The last character, word break or space, else the start glyph.
    GtxEditTextGlyphBase* MetricsSource();

    GtxEditText& mText;
};
