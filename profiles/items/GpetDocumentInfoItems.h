#pragma once

#include "core/text/GString.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The items that look at the document information: one text field compared with a list of
// words, with a fix that writes a configured text into the field, and the creation and
// modification dates.

// One information field against a comma-separated list of words: an operation (0 the field
// contains one of the words, any other value it contains none of them), the words, a fix switch
// and the new value the fix writes.
class GpetDocumentInfoTextItem : public GpetProfileItem {
public:
    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    int32_t GetOperationKey() const { return mOperationKey; }

protected:
    // The keys follow one another: operation, words; the fix switch and the new value. The
    // check and select visitors name the field by its info type, the change visitor by its
    // change index; the two numberings differ.
    GpetDocumentInfoTextItem(int32_t typeID, int32_t nameID, int32_t descriptionID,
                             int32_t operationKey, int32_t fixKey, int32_t checkTextID,
                             int32_t fixTextID, const char* defaultNewValue, int32_t infoType,
                             int32_t changeIndex);

private:
    int32_t mInfoType;
    int32_t mChangeIndex;
    int32_t mOperationKey;
    int32_t mFixKey;
    int32_t mCheckTextID;
    int32_t mFixTextID;
    GString mDefaultNewValue;
};

// "Info: Title".
class GpetDocumentInfoTitle : public GpetDocumentInfoTextItem {
public:
    static constexpr int32_t kTypeID = 27;
    enum : int32_t { kOperationKey = 3020, kWordsKey = 3021, kFixKey = 3032, kNewValueKey = 3033 };

    GpetDocumentInfoTitle();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Info: Subject".
class GpetDocumentInfoSubject : public GpetDocumentInfoTextItem {
public:
    static constexpr int32_t kTypeID = 28;
    enum : int32_t { kOperationKey = 3022, kWordsKey = 3023, kFixKey = 3034, kNewValueKey = 3035 };

    GpetDocumentInfoSubject();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Info: Author".
class GpetDocumentInfoAuthor : public GpetDocumentInfoTextItem {
public:
    static constexpr int32_t kTypeID = 29;
    enum : int32_t { kOperationKey = 3024, kWordsKey = 3025, kFixKey = 3036, kNewValueKey = 3037 };

    GpetDocumentInfoAuthor();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Info: Keyword".
class GpetDocumentInfoKeyword : public GpetDocumentInfoTextItem {
public:
    static constexpr int32_t kTypeID = 30;
    enum : int32_t { kOperationKey = 3026, kWordsKey = 3027, kFixKey = 3038, kNewValueKey = 3039 };

    GpetDocumentInfoKeyword();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Info: Creator".
class GpetDocumentInfoCreator : public GpetDocumentInfoTextItem {
public:
    static constexpr int32_t kTypeID = 32;
    enum : int32_t { kOperationKey = 3030, kWordsKey = 3031, kFixKey = 3041, kNewValueKey = 3042 };

    GpetDocumentInfoCreator();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Info: Producer": operation 2 reports a producer that is not set; the fix sets a missing
// producer to a fixed text, so there is no new value.
class GpetDocumentInfoProducer : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 31;
    enum : int32_t { kOperationKey = 3028, kWordsKey = 3029, kFixKey = 3040 };

    GpetDocumentInfoProducer();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Info: Date": the creation and modification dates are set; the fix adds the missing ones.
class GpetDocumentInfoDate : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 33;
    enum : int32_t { kFixKey = 3043 };

    GpetDocumentInfoDate();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};
