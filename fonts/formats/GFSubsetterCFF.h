#pragma once

#include "core/containers/GTable.h"
#include "fonts/formats/GFSubsetterBase.h"
#include "fonts/management/GFReport.h"

#include <cstdint>
#include <memory>
#include <unordered_set>

class GFCFFCharStringTracker;
class GFCFFCharsetMap;
class GFCFFDict;
class GFCFFEncodingMap;
class GFCFFFontSet;
class GFCFFIndex;
class GFCFFObject;

// Subsets bare CFF fonts, the 'CFF ' table of OpenType fonts and Type 1 fonts already turned
// into a CFF font set. The font set is pruned in place to the glyphs the text needs (with their
// subroutines and accent components) and written as a bare CFF program with Type 2 charstrings.
// A subsetter whose construction reported an error is unusable and is to be discarded.
class GFSubsetterCFF : public GFSubsetterBase {
public:
    // A converted Type 1 font; the font set passes to the subsetter.
    GFSubsetterCFF(const GFFont& font, std::unique_ptr<GFCFFFontSet> fontSet, GFReport* report);
    // A bare CFF or OpenType-CFF font: its CFF data is read from the rasteriser's face.
    GFSubsetterCFF(const GFFont& font, GFReport* report);
    ~GFSubsetterCFF() override;

    bool AddGlyphs(const GBuffer& codes, GFEncoding& encoding, GFReport* report) override;
    bool IsGlyphIncluded(int32_t glyph) override;
    std::unique_ptr<GInStream>& CreateSubset(std::unique_ptr<GInStream>& out,
                                             const GBuffer& fontName, GName& typeTag,
                                             GFReport* report) override;
    void AddToDigest(GMD4& digest) override;

    // Read access for whoever inspects the model between the steps.
    const GFCFFFontSet* GetFontSet() const { return mFontSet.get(); }
    bool IsCID() const { return mIsCID; }
    bool KeepsGlyphIds() const { return mKeepGlyphIds; }

private:
    void LoadCFFData(GFReport& report);
    bool PrepareTopDict(GFReport& report);
    void StartTracking(GFReport& report);
    bool TrackNotdef(GFReport& report);
    void AddFSType();

    void PruneStrings(GFReport& report);
    void RebuildEncoding(const GTable<int32_t>& used);
    void RebuildCharset(const GTable<int32_t>& used);
    void RebuildFDSelect(const GTable<int32_t>& used);
    void PruneSubroutines();
    void PruneDict(GFCFFDict& dict);
    // The INDEX's count afterwards.
    int32_t PruneIndex(GFCFFIndex& index, bool charStrings);
    bool ConvertToType2(GFReport& report);

    GFCFFDict* TopDict() const;
    GFCFFIndex* CharStrings() const;

    std::unique_ptr<GFCFFFontSet> mFontSet;
    bool mIsCID;
    std::unique_ptr<GFCFFCharsetMap> mCharsetMap;
    std::unique_ptr<GFCFFEncodingMap> mEncodingMap;
    GFReport mInternalReport;
    std::unique_ptr<GFCFFCharStringTracker> mTracker;
    bool mKeepGlyphIds;
    bool mFromSfnt;
    // Glyph 0 could not be interpreted and is the one-byte endchar now.
    bool mNotdefReplaced;
    // The model has been pruned: its marks no longer describe it.
    bool mSubsetCreated;
    // Objects pruned in this pass: a Private DICT or Subrs INDEX may hang from several DICTs.
    std::unordered_set<const GFCFFObject*> mPruned;
};
