#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports the texts and clipping texts whose font cannot show every code they use: a code
// without a glyph in the font's program (the embedded one, else the installed one of its name),
// an embedded program that does not load at all, and, when asked, a glyph whose outline a
// subsetting step emptied (space characters and .notdef aside). Each text gives at most one
// finding, for its first problem code; Type 3 fonts and unembedded fonts without an installed
// program are not judged.
class GOVCheckMissingCharacters : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4324;
    enum : int32_t { kCheckRemovedBySubsettingTag = 1 };
    // The records, in the order they are made.
    enum Finding : int32_t { kMissing, kCorrupt, kRemovedBySubsetting, kFindingCount };

    explicit GOVCheckMissingCharacters(bool checkRemovedBySubsetting);
    // The settings copied; the records not.
    GOVCheckMissingCharacters(const GOVCheckMissingCharacters& other);
    ~GOVCheckMissingCharacters() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;

    bool GetCheckRemovedBySubsetting() const { return mCheckRemovedBySubsetting; }
    // Null before the logging base made its configuration.
    GrRecordConfiguration* GetConfiguration(int32_t finding) const;

private:
    // The finding of the text, kFindingCount for none.
    int32_t Judge(GOTextBase& textBase);

    bool mCheckRemovedBySubsetting;
    GrRecordConfiguration* mConfigurations[kFindingCount];
};

void CreateCheckMissingCharacters(GOVisitorRegistration& registration);
