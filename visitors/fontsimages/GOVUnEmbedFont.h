#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

class GOFontResource;
class GOVFontReplacer;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Removes the embedded programs of the fonts of the selected texts and clipping texts: each
// text gets a copy of its font without the font file (one copy per font), so that viewers take
// the installed font of the same name. Where dropping the program would lose the mapping from
// codes to glyphs (composite fonts of the Adobe Identity or UCS orderings, composite TrueType
// fonts over a CMap the font management does not know, simple fonts on the program's own
// encoding), the text is first given the installed program of the same name, re-encoded; with
// FailIfUnsafe cleared a text that cannot be re-encoded is un-embedded anyway. Ids 1035 and 1037
// differ in their report texts only.
class GOVUnEmbedFont : public GOVDefaultChange {
public:
    enum : int32_t { kFailIfUnsafeTag = 0 };
    static constexpr int32_t kVisitorID = 1035;
    static constexpr int32_t kEmulationVisitorID = 1037;
    // The records, in the order they are made.
    enum Record : int32_t {
        kUnembedded,
        kNoSystemFont,
        kEncodingUnreliable,
        kWidthChanged,
        kFailed,
        kRecordCount
    };

    explicit GOVUnEmbedFont(bool emulation);
    // The setting copied; records and caches not.
    GOVUnEmbedFont(const GOVUnEmbedFont& other);
    ~GOVUnEmbedFont() override;

    GOVisitorBase* Clone() const override;
    void FinishRun() override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;

    bool GetFailIfUnsafe() const { return mFailIfUnsafe; }
    GrRecordConfiguration* GetConfiguration(int32_t record) const;
    int32_t GetCloneCount() const { return int32_t(mClones.size()); }
    int32_t GetReplacerCount() const { return int32_t(mReplacers.size()); }

    // Whether dropping the font's program would lose its mapping from codes to glyphs.
    static bool NeedsReplacement(GOFontResource& font);

private:
    GOFontResource* GetUnembeddedClone(GOFontResource& font);
    GOVFontReplacer& GetReplacer(GOTextBase& textBase);
    // One instance on the record with the name of the font the text had, and for a failure its
    // reason under "ExtraInfo".
    void Report(int32_t record, GOTextBase& textBase, GOFontResource& font,
                const GString& extraInfo);

    GrRecordConfiguration* mRecords[kRecordCount];
    // By the document's font (held): its replacer and its un-embedded copy.
    std::map<GOFontResource*,
             std::pair<GSharedObject<GOFontResource>, std::shared_ptr<GOVFontReplacer>>>
        mReplacers;
    std::map<GOFontResource*,
             std::pair<GSharedObject<GOFontResource>, GSharedObject<GOFontResource>>>
        mClones;
    bool mFailIfUnsafe;
};

void CreateUnEmbedFont(GOVisitorRegistration& registration);
