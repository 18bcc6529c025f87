#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports a document whose standard information entry passes a string test: equals, does not
// equal, contains or does not contain a list item (GOVInfoValueComparison). 1160 is the fixed
// test for a Producer that contains "PDFWriter".
class GOVCheckInfoString : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    enum : int32_t { kInfoID = 1159, kPDFWriterID = 1160 };
    enum : int32_t {
        kLegacyCodeTag = 1,
        kOldCompareStringTag = 2,
        kExactMatchTag = 3,
        kInfoTypeTag = 4,
        kEmptyTag = 5,
        kOperationTag = 6,
        kCompareStringTag = 7,
        kReadFromTag = 8,
        kRegexTag = 9
    };
    // Check operations: 1 equals, 2 does not equal, 3 contains, 4 does not contain.
    enum : int32_t { kEquals = 1, kNotEquals = 2, kContains = 3, kNotContains = 4 };

    GOVCheckInfoString(int32_t infoType, int32_t operation, bool exactMatch,
                       const GString& compareString, int32_t readFrom, bool regularExpression);
    GOVCheckInfoString(const GOVCheckInfoString& other);
    ~GOVCheckInfoString() override;

    // The fixed prototype of 1160.
    static GOVCheckInfoString* MakePDFWriterCheck();

    // Legacy codes 0 producer, 1 title, 2 subject, 3 author, 4 creator, 5 keywords.
    static int32_t LegacyCodeOfInfoType(int32_t infoType);
    static int32_t InfoTypeOfLegacyCode(int32_t legacyCode);
    // The compare code of a check operation (0, matching nothing, outside 1 to 4).
    static int32_t CompareCodeOfOperation(int32_t operation);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetInfoType() const { return mInfoType; }
    int32_t GetOperation() const { return mOperation; }
    bool GetExactMatch() const { return mExactMatch; }
    const GString& GetCompareString() const { return mCompareString; }
    int32_t GetReadFrom() const { return mReadFrom; }
    bool GetRegularExpression() const { return mRegularExpression; }
    int32_t GetLegacyCode() const { return mLegacyCode; }
    GrRecordConfiguration* GetInconsistencyConfiguration() const { return mInconsistency; }

private:
    void RestorePDFWriterValues();
    int32_t FindingMessage() const;
    int32_t ComparatorMessage() const;

    int32_t mInfoType;
    int32_t mOperation;
    bool mExactMatch;
    GString mCompareString;
    int32_t mReadFrom;
    bool mRegularExpression;
    int32_t mLegacyCode;
    // Owned by the report database.
    GrRecordConfiguration* mInconsistency;
};

void CreateCheckInfoString(GOVisitorRegistration& registration);
