#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GOFontResource;
class GOTextBase;
class GOVFontReplacer;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Gives the selected texts and clip texts another font: an installed font found by name, or a
// font resource chosen in the editor and kept with the action. Afterwards the new fonts that are
// embedded composite fonts can be embedded again as subsets.
class GOVChangeFont : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1019;
    enum Mode : int32_t { kByName = 0, kByResource = 1 };
    enum : int32_t {
        kModeTag = 0,
        kNameTag = 1,
        kTypeTag = 2,
        kSubTypeTag = 3,
        kEmbedTag = 4,
        kSubsetTag = 5,
    };
    // The records, in the order they are made.
    enum Record : int32_t { kChanged, kChangedInfo, kFailed, kFailedInfo, kRecordCount };

    GOVChangeFont();
    // The font-by-name change another fix runs: type and sub-type unrestricted, not embedded,
    // new composite fonts subset.
    explicit GOVChangeFont(const GString& fontName);
    // The settings copied; the replacer and records not.
    GOVChangeFont(const GOVChangeFont& other);
    ~GOVChangeFont() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void PrepareRun() override;
    void FinishRun() override;
    void ConfigurationCreated() override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangeClipText(GOClipText* clipText) override;

    int32_t GetMode() const { return mMode; }
    const GString& GetFontName() const { return mFontName; }
    int32_t GetFontType() const { return mFontType; }
    int32_t GetFontSubType() const { return mFontSubType; }
    bool GetEmbed() const { return mEmbed; }
    bool GetSubsetEmbeddedComposite() const { return mSubsetEmbeddedComposite; }
    const GSharedObject<GOFontResource>& GetFontResource() const { return mFontResource; }
    GrRecordConfiguration* GetConfiguration(int32_t record) const;
    // The font-program kinds of the installed-font search, in the order tried, for a type and
    // sub-type restriction (0, 1 or 2 each); count answers how many.
    static int32_t KindsToTry(int32_t type, int32_t subType, int32_t (&kinds)[4]);

private:
    int32_t Replace(GOTextBase& text);
    // The name the records show: the setting's (by name) or the resource's (by resource).
    GString RequiredFontName() const;

    int32_t mMode;
    GString mFontName;
    int32_t mFontType;
    int32_t mFontSubType;
    bool mEmbed;
    GSharedObject<GOFontResource> mFontResource;
    bool mSubsetEmbeddedComposite;
    std::unique_ptr<GOVFontReplacer> mReplacer;
    GrRecordConfiguration* mRecords[kRecordCount];
};

void CreateChangeFont(GOVisitorRegistration&);
