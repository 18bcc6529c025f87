#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the whole document when one of its standard information entries passes a string
// test (compare codes of GOVInfoValueComparison); every object of a selected document follows.
class GOVSelectByDocInfo : public GOVDocumentSelect {
public:
    static constexpr int32_t kVisitorID = 3100;
    enum : int32_t {
        kInfoTypeTag = 1,
        kEmptyTag = 2,
        kOperationTag = 3,
        kCompareStringTag = 4,
        kExactMatchTag = 5,
        kReadFromTag = 6,
        kRegexTag = 7
    };

    GOVSelectByDocInfo(int32_t infoType, int32_t operation, const GString& compareString,
                       bool exactMatch, int32_t readFrom, bool regularExpression);
    GOVSelectByDocInfo(const GOVSelectByDocInfo& other);
    ~GOVSelectByDocInfo() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Version 4 with a regular expression, else 3 when the read source is not 0, else 2 with
    // exact match, else 1.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool DecideDocument(GODocument* document) override;
    bool SelectObject(GOObject* object) override;

    int32_t GetInfoType() const { return mInfoType; }
    int32_t GetOperation() const { return mOperation; }
    const GString& GetCompareString() const { return mCompareString; }
    bool GetExactMatch() const { return mExactMatch; }
    int32_t GetReadFrom() const { return mReadFrom; }
    bool GetRegularExpression() const { return mRegularExpression; }

private:
    int32_t mInfoType;
    int32_t mOperation;
    GString mCompareString;
    bool mExactMatch;
    int32_t mReadFrom;
    bool mRegularExpression;
    // The result for the current document.
    bool mSelected;
};

void CreateSelectByDocInfo(GOVisitorRegistration& registration);
