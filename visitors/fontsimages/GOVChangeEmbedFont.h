#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "fonts/management/GFFont.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAStream.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class GFReport;
class GFSubsetJob;
class GOFontResource;
class GOTextBase;
class GOVisitorRegistration;
class GParsedStreamKey;
class GrRecordConfiguration;

// Embeds the fonts of the selected texts and clipping texts: the complete installed program
// (replacing an embedded subset), or a subset of exactly the glyphs the document's texts use.
// The embed type chooses the way and the report texts: 0 (id 1034), 1 (1036) and 2 (1039) embed
// simple fonts completely and subset composite ones, 3 (1038) and 4 (3196) subset every font.
// Each text gets a copy of its font; a subset copy keeps the complete program and the
// pending-subset mark until the document is left, when one subset per program is built from
// the glyphs of all its texts and written into every copy of that program. It has no settings.
class GOVChangeEmbedFont : public GOVDefaultChange {
public:
    // The fifteen records, in the order they are made.
    enum Record : int32_t {
        kSubsetEmbedded1038,
        kEmbedded1034,
        kEmbedded1036,
        kEmbedded1039,
        kSubsetEmbedded3196,
        kCompositeSubset,
        kFailed1036,
        kFailed3196,
        kFailed1038,
        kFailed1034,
        kFailedReason1036,
        kFailedReason3196,
        kFailedReason1038,
        kFailedReason1034,
        kSubsetFailed,
        kRecordCount
    };

    GOVChangeEmbedFont(int32_t embedType, bool reportFailures, int32_t glyphSetHandling);
    // The flags copied; records and tables not.
    GOVChangeEmbedFont(const GOVChangeEmbedFont& other);
    ~GOVChangeEmbedFont() override;

    GOVisitorBase* Clone() const override;
    void FinishRun() override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void VisitDocument(GODocument* document) override;
    void LeaveDocument(GODocument* document) override;
    int32_t ChangeTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;

    GrRecordConfiguration* GetConfiguration(int32_t record) const;
    bool GetReportFailures() const { return mReportFailures; }
    int32_t GetGlyphSetHandling() const { return mGlyphSetHandling; }
    // The visitor id of an embed type 0-4; 0 for another.
    static int32_t IdOfEmbedType(int32_t embedType);

private:
    struct PendingSubset {
        GSharedObject<GOFontResource> initial;
        GSharedObject<GOFontResource> clone;
        const void* program;
    };
    struct BuiltSubset {
        GString name;
        GAObject fontFile;
        bool built = false;
    };

    int32_t EmbedCompleteFont(GOTextBase& textBase, GOFontResource& font, GString& reason);
    int32_t PrepareSubset(GOTextBase& textBase, GOFontResource& font, GString& reason);
    int32_t GatherGlyphs(GOTextBase& textBase, GFSubsetJob& job, GOFontResource& clone,
                         GString& reason);
    void UpdateGlyphSet(GODocument& document, GFSubsetJob& job, GOFontResource& font);

public:
    // For a text whose font has a Type 1 program: rewrites each code to the smallest code the
    // font's encoding gives for the same glyph (a shorter code first, then bytewise), so that
    // the subset's encoding needs one code per glyph. False, with code 700207 in the report,
    // when a segment's codes cannot be read (the segments rewritten before stay); true and
    // nothing changed for other fonts.
    static bool NormalizeCharCodes(GOTextBase& textBase, GFReport& report);

private:
    int32_t FailureAnswer() const { return mReportFailures ? 1 : 0; }
    // One instance on the record with the font's name, and a failure's reason under "Reason".
    void Report(int32_t record, GOFontResource& font, const GString& reason = GString());

    bool mReportFailures;
    int32_t mGlyphSetHandling;
    GrRecordConfiguration* mRecords[kRecordCount];
    // By the document's font: its complete copy (none after a failure) and the failure reason.
    std::map<GOFontResource*,
             std::pair<GSharedObject<GOFontResource>, GSharedObject<GOFontResource>>>
        mCompleteReplacements;
    std::map<GOFontResource*, GString> mFailureReasons;
    // By program: the font-file stream its complete embedding wrote (none after a failure), with
    // the program held so that its key stays its own.
    std::map<const void*, std::pair<GFFont, GAStream>> mEmbeddedPrograms;
    // By the document's font: its copy waiting for the subset, in the order they were made.
    std::vector<PendingSubset> mPendingSubsets;
    // By program: the glyphs gathered, and the subset once built.
    std::map<const void*, std::unique_ptr<GFSubsetJob>> mJobs;
    std::map<const void*, BuiltSubset> mBuiltSubsets;
    std::set<GOFontResource*> mCompositeSubsets;
    // Held with the set above.
    std::vector<GSharedObject<GOFontResource>> mHeldFonts;
    std::set<GBuffer> mSubsetTags;
};

void CreateChangeEmbedFont(GOVisitorRegistration& registration);
