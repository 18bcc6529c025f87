#pragma once

#include "visitors/textedit/GtxEditTextDefaultGlyph.h"

class GtxTextInfo;

// A glyph that stands for a character of a text object on the page (not owned); word breaks
// and spaces are characters of their own kinds.
class GtxEditTextCharacterGlyph : public GtxEditTextDefaultGlyph {
public:
    // Points and metrics from the item; the text object is the owner of its text part.
    explicit GtxEditTextCharacterGlyph(const GtxTextInfo& item);
    GtxEditTextCharacterGlyph(GOTextBase* text, const GPointBase<double>& start,
                              const GPointBase<double>& end, double fontSize, double capHeight,
                              double top, double bottom);

    int32_t GetKind() const override { return kCharacter; }
    GOObject* Rebind(GOTextBase* text) override;
    // The text part of the text object, a text's or a clipping text's; null without one.
    GOTextBase* GetText() override;
    void SetPosition(const GPointBase<double>& start, const GPointBase<double>& end) override;
    void Translate(double dx, double dy) override;
    void GetPosition(GPointBase<double>& start, GPointBase<double>& end) override;
    void SetSpacing(const GPointBase<double>& spacing) override { mSpacing = spacing; }
    void GetSpacing(GPointBase<double>& spacing) override { spacing = mSpacing; }
    void SetFontSize(double size) override { mFontSize = size; }
    double GetFontSize() override { return mFontSize; }
    double GetCapHeight() override { return mCapHeight; }
    void SetTop(double top) override { mTop = top; }
    double GetTop() override { return mTop; }
    void SetBottom(double bottom) override { mBottom = bottom; }
    double GetBottom() override { return mBottom; }
    virtual GOObject* GetTextObject() const { return mTextObject; }

private:
    GOObject* mTextObject;
    GPointBase<double> mStart;
    GPointBase<double> mEnd;
    GPointBase<double> mSpacing;
    double mFontSize;
    double mCapHeight;
    double mTop;
    double mBottom;
};
