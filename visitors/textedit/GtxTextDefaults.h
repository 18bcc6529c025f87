#pragma once

#include <memory>

class GMatrix;
class GOPage;
class GOText;
class GString;

// The metrics a text falls back on when it has no glyph to measure, as text-space lengths, and
// the hook that makes a text object for a character typed where no text gives a style. One
// process-wide record; no hook is installed unless a client installs one.
class GtxTextDefaults {
public:
    // Makes a text object showing the character on the page, or none.
    using SampleTextFactory = std::unique_ptr<GOText> (*)(GOPage& page, const GString& character);

    static GtxTextDefaults& GetInstance();

    double GetFontSize() const { return mFontSize; }
    double GetCapHeight() const { return mCapHeight; }
    double GetCharSpacing() const { return mCharSpacing; }
    double GetWordSpacing() const { return mWordSpacing; }
    double GetLineHeight() const { return mLineHeight; }

    // The previous hook comes back; null takes the hook away.
    SampleTextFactory SetSampleTextFactory(SampleTextFactory factory);
    // None without a hook.
    std::unique_ptr<GOText> CreateSampleText(GOPage& page, const GString& character) const;

    // A text-space length as a page length: the image of (v, 0), or of (0, v), under the
    // inverse of the page matrix (a singular matrix inverts to the identity).
    static double ToPageLengthHorizontal(double value, const GMatrix& pageMatrix);
    static double ToPageLengthVertical(double value, const GMatrix& pageMatrix);

private:
    GtxTextDefaults() = default;

    double mFontSize = 12.0;
    double mCapHeight = 0;
    double mCharSpacing = 0;
    double mWordSpacing = 0;
    double mLineHeight = 13.2;
    SampleTextFactory mFactory = nullptr;
};
