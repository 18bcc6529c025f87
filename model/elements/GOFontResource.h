#pragma once

#include "model/resources/GOResource.h"
#include "pdf/objects/GADict.h"

#include <cstdint>
#include <memory>

class GAStream;
class GBuffer;
class GFEncoding;
class GFFont;
class GFSubsetJob;
class GShortString;
class GString;
template <typename T>
class GRectBase;

// The document model's object for one PDF font dictionary. The dictionary stays the source of
// truth; what is expensive to learn (the parsed program, embedded or installed, availability
// status, installed-font state, cap height) is cached lazily and dropped by ReleaseCaches, which
// the object factory calls for a font that falls out of its list of recently used fonts.
//
// Font types (GetFontType): 1 Type 1, 2 Type 3, 3 Type 0, 4 multiple master, 5 TrueType.
// Embedding kinds (GetEmbeddingKind): 0 not embedded, 1 embedded, 2 subset, 3 OpenType (whole
// or subset).
class GOFontResource : public GOResource {
public:
    static constexpr int32_t kKind = 34;

    enum : int32_t {
        kFontHasNoName = 1114000,
        kMissingFontMetrics = 1114001,
        kNoEmbedStatus = 1114003,
        kNoSubsetStatus = 1114004,
        kCannotUnembed = 1114005,
        kGeneralException = 2450,
    };
    // Flags bits that GetFlags keeps in step.
    enum : int32_t { kFlagSymbolic = 4, kFlagNonsymbolic = 32 };

    explicit GOFontResource(const GADict& fontDict);
    ~GOFontResource() override;

    const GOObjectKindSet& GetKindSet() const override;
    void Process(GOVisitor& visitor) override;
    const GAObject& GetPDFObject() const override { return mFontDict; }
    GAObject& GetPDFObject() override { return mFontDict; }
    // The object factory's font resource for the dictionary.
    GOResource* CreateFromObject(const GAObject& object) override;
    // Anything but a dictionary raises GAExWrongObjectType.
    void SetPDFObject(const GAObject& object) override;

    virtual int32_t GetFontType() const = 0;
    virtual int32_t GetEmbeddingKind();
    // The decoded font name; the result is that of GetFontNameBytes.
    virtual bool GetFontName(GString& out, bool strip);
    // A Type 3 font's Name (or its descriptor's FontName), any other font's BaseFont, with
    // leading subset tags removed when strip is set. True when the name has a tag position:
    // "+" as the seventh byte of a name longer than 7 bytes. 1114000 for a missing name.
    virtual bool GetFontNameBytes(GBuffer& out, bool strip);
    // [0.001 0 0 0.001 0 0] as a b c d e f.
    virtual void GetFontMatrix(double matrix[6]);
    // The descriptor's FontBBox of exactly four numbers; the rectangle is left as it was
    // otherwise.
    virtual void GetFontBBox(GRectBase<double>& box);
    bool HasFlags(int32_t mask) { return (mask & GetFlags()) == mask; }
    // The descriptor entry of the font dictionary (Type 0 fonts: of their descendant).
    virtual GAObject GetFontDescriptor();
    // GAExWrongObjectType when the descriptor is not a dictionary.
    GADict GetFontDescriptorDict();
    // The font's encoding (borrowed); null when the class has none to give.
    virtual GFEncoding* GetEncoding() = 0;
    // Fonts that take no new encoding raise GOSimpleException 2450.
    virtual void SetEncoding(GFEncoding& encoding);
    // Whether an installed program of the font's name exists (for an embedded font: besides
    // the embedded one). Failures count as none. Cached.
    virtual bool IsInstalledFontAvailable();
    virtual bool IsEmbedded();
    // The descriptor's FontFile3 has Subtype OpenType; 1114003 when the descriptor cannot be
    // read.
    virtual bool IsOpenType();
    // Embedded, and the name (BaseFont, else the descriptor's FontName; Type 0 fonts also the
    // descendant's BaseFont and its FontName) has a subset tag. 1114004 for unreadable entries,
    // 1114000 passing unchanged.
    virtual bool IsSubset();
    // True when a program installed under the font's name may be embedded; else reason 1 (no
    // such program) or 2 (its licence forbids embedding).
    virtual bool CanEmbed(int32_t& reason);
    // Puts the font-file stream into the descriptor under the key its dictionary implies
    // (after removing every font file) and drops the caches. Needs the change permission.
    virtual void EmbedFontFile(const GAStream& fontFile);
    // Writes the program as the descriptor's font file (an OpenType-CFF program as its bare CFF
    // data) and keeps the parse for the new stream; false when no font file resulted. Needs the
    // change permission.
    virtual bool EmbedFontProgram(const GFFont& program);
    // Embeds the installed program of the font's name when its licence allows embedding; an
    // embedded font that is not OpenType is left alone (false), an OpenType one is replaced by
    // the bare CFF data. Needs the change permission.
    virtual bool EmbedInstalledFont();
    // The same, writing the installed program as it is and replacing any embedded font; false
    // for an OpenType font.
    virtual bool EmbedInstalledFontKeepOpenType();
    // Removes every font file of the font's descriptor (a Type 0 font's: of its first
    // descendant) and writes the name without its subset tags under BaseFont and FontName;
    // false for Type 3 fonts and fonts without a font file. 1114005 for unreadable entries.
    // Needs the change permission.
    virtual bool RemoveEmbeddedFont();
    // The mark of a copy whose subset program is still being gathered; the program is
    // written, and the mark cleared, once the document's texts are all known.
    bool IsPendingSubset() const { return mPendingSubset; }
    void SetPendingSubset(bool pending) { mPendingSubset = pending; }
    bool IsMarkedForEmbedding() const { return mMarkedForEmbedding; }
    void SetMarkedForEmbedding(bool marked) { mMarkedForEmbedding = marked; }
    // The font replacers' own flag of the font: its mark for embedding. A font that is to get
    // its program embedded can have a program fitted to texts' encodings, whatever it holds now.
    bool GetOwnFlag() const { return mMarkedForEmbedding; }
    // Whether the font can be put on texts as it is, without a program fitted to their
    // encodings, for a replacement with the any-encoding flag and the two options of the font
    // replacers' factory. No font of the model claims that: the base answers false, and a class
    // that can serve unchanged overrides it.
    virtual bool IsReplacementUsable(int32_t anyEncoding, int32_t first, int32_t second);
    // Embeds the job's subset program under its tagged name, or, with a font-file object, that
    // object under the given name. False on any failure.
    virtual bool EmbedSubset(GFSubsetJob& job, const GString& name, const GAObject& fontFile);
    bool EmbedSubset(GFSubsetJob& job);
    // What a subset changes beyond the font file; nothing here.
    virtual void UpdateSubsetInfo(GFSubsetJob& job);
    // True without a program, else the program's licence answer for the use kind.
    virtual bool IsUseAllowed(int32_t useKind);
    // 0 not embedded and no program, 1 embedded, 2 subset, 3 an installed program of the
    // family, 4 an installed program of another family. Cached: the name (GetFontName without
    // stripping, empty for 0) is set only by the call that computes the status.
    virtual int32_t GetFontStatus(GString& name);
    int32_t GetFontStatus();
    virtual bool IsVertical() { return false; }
    // Whether the program has a glyph for every code the encoding can produce.
    virtual bool IsComplete() = 0;
    // 0 the code has a glyph, 1 no font program, 2 no glyph.
    virtual int32_t GetCodeStatus(const GShortString& code) = 0;
    // Whether a code of the string (cut by the encoding) has no glyph.
    virtual bool HasMissingGlyphs(const GBuffer& codes) = 0;
    // Horizontal writing: the code's width and 0; vertical writing: its position vector.
    virtual void GetCodeMetrics(const GShortString& code, double& a, double& b) = 0;
    // The loaded program (embedded, else installed); false when there is none.
    virtual bool GetFontProgram(GFFont& out);
    // The loaded program; GOSimpleException 1114001 when there is none.
    virtual GFFont RequireFontProgram();
    // Drops every cached fact; the next question reads the dictionary again.
    virtual void ReleaseCaches();
    // The embedded font-file stream; none in this base.
    virtual bool GetFontFile(GAStream& out);
    // The height of "M" from the program or the metrics, else the top of the descriptor's
    // FontBBox; cached.
    virtual double GetCapHeight();
    // The width of "space" from the metrics, else from the program; 0 for vertical fonts.
    virtual double GetSpaceWidth();
    // The program installed under the font's name; none in this base.
    virtual bool FindInstalledFontProgram(GFFont& out);
    // The PostScript name of the installed font that draws the glyphs of a font without a
    // program of its own; false for a font without such a stand-in (none in this base).
    virtual bool GetSubstituteName(GString& out);
    // Replaces BaseFont (which must be a name) by the name in PDFDocEncoding, else Shift-JIS.
    // Needs the document's change permission.
    virtual void SetBaseFont(const GString& name);
    // The descriptor's Flags (32 when not a number; without descriptor 4 for names with
    // "symbol" or "zapfdingbats", else 32), with Symbolic and Nonsymbolic made exclusive by the
    // embedding: not embedded keeps Nonsymbolic, embedded keeps Symbolic.
    virtual int32_t GetFlags();
    // Needs the document's change permission.
    virtual void SetFlags(int32_t flags);
    virtual bool GetBaseFontName(GString& out);

    // Parses the embedded program, else finds the installed one, once per filled holder;
    // failures leave the holder empty.
    void LoadFontProgram();
    bool HasFontProgram();
    // Tells the object factory that this font's loaded data were used.
    void TouchFontCache();

    // A name whose seventh of at least 7 bytes is "+" (the letters are not examined).
    static bool HasSubsetTag(const GAObject& object);
    // 0-9 for the digits, 10-15 for a-f and A-F, -1 for anything else.
    static int32_t HexDigitValue(char c);

protected:
    // The stand-ins of tests build resources without a dictionary.
    GOFontResource();
    // Shares nothing but the cached facts, then holds a copy of the dictionary made with the
    // strategy into its target document and registers with the factory.
    GOFontResource(const GOFontResource& source, GOCloneStrategy& strategy);
    // The change permission of the dictionary's document.
    void RequireChangePermission() const;
    bool HasCachedFacts() const;
    // Writes the name under BaseFont of the dictionary, encoded as SetBaseFont says.
    static void PutFontName(const GADict& dict, const char* key, const GString& name);

    GADict mFontDict;

private:
    bool EmbedInstalledProgram(bool keepOpenType);

    // The loaded program, shared with copies until one of them releases its caches; null until
    // LoadFontProgram ran, an empty handle when nothing was found.
    std::shared_ptr<GFFont> mProgram;
    int32_t mStatus = -1;
    int32_t mInstalledState = 1;
    bool mMarkedForEmbedding = false;
    bool mPendingSubset = false;
    double mCapHeight = -1.0;
};
