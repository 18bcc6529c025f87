#pragma once

#include "core/memory/GSharedObject.h"
#include "model/elements/GOFontResource.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

class GFEncodingComposite;
class GFGlyph;
class GFSubsetJob;

// The resource of a composite font: a Type0 dictionary whose first DescendantFonts element is
// a CIDFont (CIDFontType0 over CFF outlines, CIDFontType2 over TrueType outlines). Widths and
// vertical metrics come from the descendant's W, DW, W2 and DW2 and are read once into tables
// that copies of the resource share; ReleaseCaches drops them all.
//
// CIDs outside 0-65535 never get a table entry: W, W2 and CIDSet entries beyond them are
// skipped, so a range such as [0 2147483647 500] costs at most 65,536 entries.
class GOType0FontResource : public GOFontResource {
public:
    static constexpr int32_t kKind = 35;
    static constexpr int64_t kLastCID = 65535;

    struct Position {
        double mVx;
        double mVy;
    };
    using WidthTable = std::unordered_map<int32_t, double>;
    using PositionTable = std::unordered_map<int32_t, Position>;
    using CIDSet = std::unordered_set<int32_t>;

    explicit GOType0FontResource(const GADict& fontDict);
    ~GOType0FontResource() override;

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    int32_t GetFontType() const override { return 3; }
    // The first descendant's FontDescriptor entry.
    GAObject GetFontDescriptor() override;
    GFEncoding* GetEncoding() override;
    // The base answer, but reason 3 while the encoding has no real CMap.
    bool CanEmbed(int32_t& reason) override;
    // The CMap's writing mode is vertical.
    bool IsVertical() override;
    // CIDFontType0 fonts: every code of the CMap has a glyph (an Identity CMap always counts as
    // complete); other fonts: every glyph of the program is reached by a code of the CMap.
    // GOSimpleException 1114001 for a CIDFontType2 font without a program.
    bool IsComplete() override;
    int32_t GetCodeStatus(const GShortString& code) override;
    // True without a CMap; else whether one code of the string has no glyph.
    bool HasMissingGlyphs(const GBuffer& codes) override;
    // The CID's width and 0, or for vertical writing its position vector.
    void GetCodeMetrics(const GShortString& code, double& a, double& b) override;
    void ReleaseCaches() override;
    // CIDFontType0: FontFile3; CIDFontType2: FontFile3, else FontFile2; each only as a stream.
    bool GetFontFile(GAStream& out) override;
    // BaseFont of the Type 0 dictionary, then of every descendant (each with its descriptor's
    // FontName); the descendants' loop stops with GAExWrongObjectType at the first element
    // that is no dictionary with a name and a descriptor. Needs the change permission.
    void SetBaseFont(const GString& name) override;
    // An installed CFF (CIDFontType0) or TrueType (CIDFontType2) program of the base font name.
    bool FindInstalledFontProgram(GFFont& out) override;
    // The first descendant's BaseFont without subset tags, decoded.
    bool GetBaseFontName(GString& out) override;

    // Built on first use: the program, the CMap of Encoding (else the empty fallback CMap), the
    // descendant's character collection, for an embedded CIDFontType2 font its CIDToGIDMap,
    // and ToUnicode. Parts that cannot be read keep their defaults.
    GFEncodingComposite& GetCompositeEncoding();
    // Element 0 of DescendantFonts; GAExWrongObjectType when there is none.
    GADict GetDescendantFont();
    // 1 CIDFontType0, 2 CIDFontType2, 0 any other descendant.
    int32_t GetCIDFontSubtype();
    double GetGlyphWidth(int32_t cid);
    // DW, else 1000; read once.
    double GetDefaultWidth();
    // The first number of DW2, else 880; read on every call.
    double GetDefaultVerticalOrigin();
    // The second number of DW2, else -1000; read once.
    double GetDefaultVerticalAdvance();
    // The listed W2 values, else the default advance and (half the width, default origin).
    void GetVerticalMetrics(int32_t cid, double& w1y, double& vx, double& vy);
    void GetVerticalOrigin(int32_t cid, double& vx, double& vy);
    double GetVerticalAdvance(int32_t cid);
    bool GetGlyphForCID(int32_t cid, GFGlyph& glyph);
    // A font without a program of its own is drawn with an installed font that stands in for
    // it (chosen as for simple fonts, by the descendant's name and descriptor, and for the
    // Adobe Japan1, GB1, CNS1, Korea1 and KR collections by their language; cached until the
    // caches are dropped): the glyph of the code's Unicode (through ToUnicode, else the
    // collection's CID-to-Unicode CMap) in it; a code without Unicode in an Identity-ordered
    // TrueType font takes the stand-in's glyph at the CID when the stand-in is TrueType too.
    // The horizontal scale fits the glyph to the CID's width; false without a stand-in or
    // glyph.
    bool GetSubstituteGlyph(const GShortString& code, int32_t cid, GFGlyph& glyph,
                            double& horizontalScale);
    bool GetSubstituteName(GString& out) override;
    // The glyph's box, else the font box with the CID's width as right edge and the bottom at
    // the end of its vertical advance.
    void GetGlyphBBoxForCID(int32_t cid, GRectBase<double>& box);
    // Reads the descriptor's CIDSet stream once: bit k, most significant bit of each byte
    // first, marks CID k.
    void LoadCIDSet();
    // The shared set, null without a CIDSet stream.
    std::shared_ptr<const CIDSet> GetCIDSet();
    bool HasCIDSet();
    bool IsEncodingEmbedded();

    // Every change below needs the document's change permission and leaves the caches in step
    // with the rewritten dictionaries.
    enum : int32_t {
        kCannotCreateCIDToGIDMap = 1114015,
        kCannotCreateWidths = 1114016,
    };
    // The embedding operations first drop the map of a font not yet embedded (it numbered the
    // glyphs of some other program) and write the map of the program that comes, and finally
    // embed a CMap that is known only by name.
    void EmbedFontFile(const GAStream& fontFile) override;
    bool EmbedFontProgram(const GFFont& program) override;
    bool EmbedInstalledFont() override;
    bool EmbedInstalledFontKeepOpenType() override;
    using GOFontResource::EmbedSubset;
    bool EmbedSubset(GFSubsetJob& job, const GString& name, const GAObject& fontFile) override;
    // The base removal; then, when the text or clip text being processed reads differently
    // without ToUnicode, the font moves to the Adobe-Identity collection; finally the map
    // goes, the CMap returns to its name where the predefined CMap says the same, and the caches
    // are released.
    bool RemoveEmbeddedFont() override;
    // Writes CIDSet for the CIDs whose glyphs the subset keeps.
    void UpdateSubsetInfo(GFSubsetJob& job) override;
    // Only a composite encoding (else GOSimpleException 2450); see ApplyEncoding.
    void SetEncoding(GFEncoding& encoding) override;
    // Rewrites Encoding, ToUnicode, CIDSystemInfo, W, DW, W2, DW2 and CIDToGIDMap for the
    // encoding, which becomes the font's. Without force nothing happens for the font's own
    // encoding. 1114016 or 1114015 before anything changed when widths or the map cannot be
    // made.
    void ApplyEncoding(GFEncodingComposite* encoding, bool force);
    void RemoveCIDSet();
    // Removes the descendant's CIDToGIDMap and the encoding built with it; false without one.
    bool DropCIDToGIDMap();
    // CIDFontType2 only: the encoding's map (built for its program, a table even for
    // Adobe-Identity with rebuild) as the name Identity or a stream of 65,536 glyph indices.
    void WriteCIDToGIDMap(bool rebuild);
    // A CMap name other than Identity-H and Identity-V becomes an embedded CMap stream; false
    // when Encoding is neither a name nor a stream.
    bool EmbedCMap();
    // An embedded CMap goes back to its name when the predefined CMap of that name has the
    // same content; true when Encoding is no stream afterwards.
    bool UnembedCMap();
    // The CIDSet bytes of the CIDs: bit k, most significant bit first, for CID k of 0-65535,
    // ending with the byte of the highest CID.
    static GBuffer EncodeCIDSet(const CIDSet& cids);

protected:
    // The stand-ins of tests build resources without a dictionary.
    GOType0FontResource();
    GOType0FontResource(const GOType0FontResource& source, GOCloneStrategy& strategy);

private:
    void LoadWidths();
    void LoadVerticalMetrics();
    void FillCompositeEncoding(GFEncodingComposite& encoding);
    int32_t CIDOfCode(const GShortString& code);
    // Drops the map of a font that is not embedded yet and writes the map of the encoding.
    void WriteMapFirst();
    // When the innermost text or clip text of the walk shows this font and reads differently
    // without ToUnicode, gives the font the Adobe-Identity collection.
    void MoveToIdentityCollectionIfNeeded();
    void ResetCIDSetCache();
    void ResetMetricTables();
    void LoadSubstitute();

    GSharedObject<GFEncodingComposite> mEncoding;
    std::shared_ptr<WidthTable> mWidths;
    std::shared_ptr<WidthTable> mVerticalAdvances;
    std::shared_ptr<PositionTable> mPositions;
    std::shared_ptr<CIDSet> mCIDSet;
    bool mCIDSetLoaded = false;
    double mDefaultWidth = 0;
    bool mDefaultWidthLoaded = false;
    double mDefaultVerticalAdvance = 0;
    bool mDefaultVerticalAdvanceLoaded = false;
    bool mSubstituteLoaded = false;
    std::shared_ptr<GFFont> mSubstitute;
};
