#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOFontResource.h"

#include <cstdint>

class GFEncodingSimple;
class GFFont;
class GFGlyph;
class GShortString;
class GOObjectKindSet;

// The resource of a font whose codes are one byte (Type 1, TrueType, multiple-master and Type 3
// fonts). It reads the width of each code 0 to 255 from FirstChar, LastChar, Widths and the
// descriptor's MissingWidth (a standard font without Widths from the standard metrics), builds the
// simple encoding from Encoding, BaseEncoding, Differences and ToUnicode together with the font
// program, answers glyph, box and status questions through that encoding, and writes a new encoding
// with matching widths back into the dictionary.
//
// Both caches (widths, encoding) may be dropped by the factory's list of recently used fonts
// between any two calls; every operation loads again what it needs.
class GOSimpleFontResource : public GOFontResource {
public:
    static constexpr int32_t kKind = 36;
    enum : int32_t { kCannotBuildWidths = 1114016 };

    explicit GOSimpleFontResource(const GADict& fontDict);
    ~GOSimpleFontResource() override;

    const GOObjectKindSet& GetKindSet() const override;
    // Drops the widths and the encoding, then the base's facts.
    void ReleaseCaches() override;
    // BaseFont, then the descriptor's FontName (GAExWrongObjectType when the font has no
    // descriptor dictionary; BaseFont is written by then), then the caches are dropped (also
    // when the descriptor's name fails).
    void SetBaseFont(const GString& name) override;
    // SetEncoding with the force flag clear.
    void SetEncoding(GFEncoding& encoding) override;
    using GOFontResource::SetEncoding;
    // Only a simple encoding is taken (GOSimpleException 2450 for any other or none); then
    // WriteEncoding. The encoding must be held by a counted handle.
    void SetEncoding(GFEncoding* encoding, bool force);

    // The descriptor dictionary, made from the encoding's program when the font has none.
    GADict GetDescriptor();
    // Loads the width table first when it is not loaded.
    double GetWidth(uint8_t code) {
        if (!mWidthsLoaded)
            LoadWidths();
        return mWidths[code];
    }
    // The width of the one code of the character, else the missing width.
    double GetCharWidth(uint16_t character);
    // The glyph's box; else the font box with its horizontal extent from 0 to the code's width.
    virtual void GetGlyphBBox(uint8_t code, GRectBase<double>& box);
    // The one code of the character's box, else the font box.
    virtual void GetCharGlyphBBox(uint16_t character, GRectBase<double>& box);
    bool GetGlyph(uint8_t code, GFGlyph& glyph);
    bool GetCharGlyph(uint16_t character, GFGlyph& glyph);
    // The cached encoding, built on first use.
    GSharedObject<GFEncodingSimple> GetSimpleEncoding();
    // The cached encoding (borrowed).
    GFEncoding* GetEncoding() override;
    // 0 a real glyph, 1 no font program, 2 missing (unmapped, invalid or glyph 0's object).
    int32_t GetCodeStatus(uint8_t code);
    int32_t GetCodeStatus(const GShortString& code) override;
    // True without a program or when one of the codes has no real glyph.
    bool HasMissingGlyphs(const GBuffer& codes) override;
    // The width of the code (its bytes big-endian, modulo 256) and 0.
    void GetCodeMetrics(const GShortString& code, double& a, double& b) override;
    // Whether every glyph of the program (glyph 0 too) is reached by some code; true without
    // a program, false for programs of more than 256 glyphs.
    bool IsComplete() override;
    // Writes the encoding with its widths into the dictionary and makes it the cached one;
    // nothing happens for none, or without force for the cached encoding. 1114016 (nothing
    // written) when no widths can be built.
    virtual void WriteEncoding(GSharedObject<GFEncodingSimple> encoding, bool force);
    void GetWidthAndBBox(uint8_t code, double& width, GRectBase<double>& box);
    // Fills the encoding from the dictionary and the encoding's program.
    void ReadEncoding(GFEncodingSimple& encoding);
    // The descriptor's MissingWidth when a number, else 0.
    virtual double GetMissingWidth();
    // A font without a program of its own (none embedded, none installed under its name; not
    // Type 3) is drawn with an installed font that stands in for it, chosen by the family and
    // style of its name and the descriptor's FontWeight, ItalicAngle and Flags; cached until
    // the caches are dropped. The code's glyph in that substitute, through an encoding read
    // from the dictionary for it, with the horizontal scale that fits the glyph to the width
    // the dictionary's Widths give the code (1 where they give none); false without a
    // substitute or glyph.
    bool GetSubstituteGlyph(uint8_t code, GFGlyph& glyph, double& horizontalScale);
    // The substitute's PostScript name; false when the font has no substitute.
    bool GetSubstituteName(GString& out) override;

    // Whether the number of the standard metrics a font is measured by (which reads the font's
    // type, BaseFont, descriptor and embedded program) is kept until the caches are dropped (the
    // default), or found again on every glyph's width and box, as a reference for tests; the
    // answers are the same.
    static void SetStandardMetricsCached(bool on);

protected:
    // The stand-ins of tests build resources without a dictionary.
    GOSimpleFontResource();
    GOSimpleFontResource(const GOSimpleFontResource& source, GOCloneStrategy& strategy);
    // Registers a new copy with the factory and reports its loaded caches to the list of
    // recently used fonts; the copy is returned.
    GOResource* RegisterCopy(GOSimpleFontResource* copy, bool loaded) const;
    bool HasLoadedCaches() const {
        return mWidthsLoaded || !mEncoding.IsNull() || mSubstituteLoaded;
    }

private:
    void LoadWidths();
    // The number of the standard metrics a font without Widths is measured by: a font of a
    // standard name without an embedded program; -1 for any other.
    int32_t StandardMetricsFont();
    int32_t FindStandardMetricsFont();
    // The number of the standard metrics the boxes of glyphs the font layer does not give are
    // measured by: a standard font named only (neither descriptor nor program); -1 for any
    // other.
    int32_t NamedOnlyStandardFont();
    int32_t FindNamedOnlyStandardFont();
    // The box the standard metrics give the code's glyph in the standard font of that number;
    // false when they have no glyph of the code's name.
    bool GetStandardMetricsGlyphBBox(int32_t standard, uint8_t code, GRectBase<double>& box);
    void LoadSubstitute();

    bool mWidthsLoaded = false;
    uint8_t mFirstCode = 0;
    uint8_t mLastCode = 255;
    GTable<double> mWidths;
    GSharedObject<GFEncodingSimple> mEncoding;
    bool mSubstituteLoaded = false;
    bool mHasFileWidths = false;
    GSharedObject<GFEncodingSimple> mSubstituteEncoding;
    GBuffer mSubstituteName;
    // The two standard metrics numbers, kNotFound until asked.
    static constexpr int32_t kNotFound = -2;
    int32_t mStandardMetrics = kNotFound;
    int32_t mNamedOnlyStandard = kNotFound;
    static bool sStandardMetricsCached;
};
