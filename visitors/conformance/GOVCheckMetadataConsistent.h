#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Compares the nine standard entries of the Info dictionary and the XMP metadata and reports
// values that differ, entries present in one place only (on the side "Location" names: 0 the
// XMP, 1 the Info dictionary, 2 either), XMP properties of the wrong form and several XMP
// creators against one Author.
class GOVCheckMetadataConsistent : public GOVDefaultCheck,
                                   public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4381;
    enum : int32_t { kCheckStandardListTag = 1, kLocationTag = 2, kAllowMultipleAuthorsTag = 3 };
    // The rules, in the order of the record configurations.
    enum Rule : int32_t {
        kInconsistent = 0,
        kMissingFromXMP = 1,
        kMissingFromInfo = 2,
        kInvalidType = 3,
        kMultipleCreators = 4,
        kRuleCount = 5
    };

    GOVCheckMetadataConsistent(bool checkStandardList, int32_t location, bool allowMultipleAuthors);
    GOVCheckMetadataConsistent(const GOVCheckMetadataConsistent& other);
    ~GOVCheckMetadataConsistent() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Tags 1 to 3; the default multiple-authors flag lists version 1.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    // Keywords compare as word lists: ",", double quotes, "'" and blanks separate like ";".
    static bool SameKeywords(const GString& first, const GString& second);

    bool GetCheckStandardList() const { return mCheckStandardList; }
    int32_t GetLocation() const { return mLocation; }
    bool GetAllowMultipleAuthors() const { return mAllowMultipleAuthors; }
    GrRecordConfiguration* GetConfiguration(Rule rule) const { return mRecords[rule]; }

private:
    // The common rule for one entry; x the XMP result, inInfo the Info presence, same whether
    // the values agree when both are there.
    void ApplyRule(int32_t infoTypeText, int32_t x, bool inXMP, bool inInfo, bool same);
    void Report(Rule rule, int32_t infoTypeText);
    void CheckAuthor(GODocument& document);

    bool mCheckStandardList;
    int32_t mLocation;
    bool mAllowMultipleAuthors;
    // Owned by the report database.
    GrRecordConfiguration* mRecords[kRuleCount];
};

void CreateCheckMetadataConsistent(GOVisitorRegistration& registration);
