#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"
#include "visitors/structure/GOVFontWidthDeltas.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class GOFontResource;
class GOVisitorRegistration;
class GrRecordConfiguration;
class GString;

// Rebuilds the width entries of every font whose dictionary declares, for any code it has (every
// code 0 to 255 of a simple font, every CID its CMap reaches in a composite font), a width that
// differs from the font program's advance by more than 5 thousandths of the em, or whose
// composite default width is no whole number. Each such font is examined once and rebuilt once,
// as a copy that every text shown with it switches to; each text is re-spaced by the width
// changes so that every glyph stays where it was drawn. The font's own dictionary and its other
// users stay untouched. Vertical composite fonts are rebuilt only with "FixVerticalWidth"; a font
// whose subset is still being gathered is refused and reported.
class GOVChangeFontWidths : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4508;
    enum : int32_t { kFixVerticalTag = 1 };

    explicit GOVChangeFontWidths(bool fixVerticalWidth);
    // Copies both dictionaries; the record configurations are made per run.
    GOVChangeFontWidths(const GOVChangeFontWidths& other);
    ~GOVChangeFontWidths() override;

    bool GetFixVerticalWidth() const { return mFixVerticalWidth; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // Version 2 with tag 1 while "FixVerticalWidth" is on, else version 1 without tags.
    void WriteSettings(const GOTaggedRecord& record) const override;
    // A version-1 record reads as off.
    bool ReadSettings(const GOTaggedRecord& record) override;
    // The fixed record is the own one; the refused record follows.
    void ConfigurationCreated() override;
    // Drops the width corrections; the replacements stay.
    void FinishRun() override;

    int32_t ChangeTextBase(GOTextBase* text) override;

    GrRecordConfiguration* GetFailureConfiguration() const { return mFailure; }
    // The fonts examined so far and how many of them got a rebuilt copy.
    int32_t GetExaminedCount() const { return int32_t(mReplacements.size()); }
    int32_t GetRebuiltCount() const;

private:
    struct Replacement {
        GSharedObject<GOFontResource> source;
        GSharedObject<GOFontResource> rebuilt;
    };
    // Steps of one examination: the rebuilt copy, or null.
    GSharedObject<GOFontResource> Examine(GOFontResource& font);
    bool SimpleFontNeedsRebuild(GOFontResource& font);
    bool CompositeFontNeedsRebuild(GOFontResource& font);
    GSharedObject<GOFontResource> Rebuild(GOFontResource& font);

    // By examined font; a null copy when the font is left alone.
    std::unordered_map<const GOFontResource*, Replacement> mReplacements;
    // By rebuilt copy (held by the replacements).
    std::unordered_map<const GOFontResource*, std::shared_ptr<const GOVWidthDeltaMap>> mCorrections;
    bool mFixVerticalWidth;
    // Owned by the report database.
    GrRecordConfiguration* mFailure = nullptr;
};

// Registers the prototype: vertical fonts fixed too.
void CreateChangeFontWidths(GOVisitorRegistration&);
