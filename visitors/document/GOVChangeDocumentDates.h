#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GODocument;
class GOVisitorRegistration;

// Fills in a missing creation or modification date with the date and time at which the visitor
// (or the prototype it was cloned from) was made, so that every document of a run gets the same.
class GOVChangeDocumentDates : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3111;
    enum : int32_t { kReadFromTag = 1 };

    explicit GOVChangeDocumentDates(int32_t readFrom);
    GOVChangeDocumentDates(const GOVChangeDocumentDates& other);
    ~GOVChangeDocumentDates() override;

    // Whether the date of the key is to be added: 3 when both places lack it, 4 when one does.
    // False for a source outside 0 to 4.
    static bool IsDateMissing(GODocument& document, const char* key, int32_t readFrom);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetReadFrom() const { return mReadFrom; }
    const GBuffer& GetDateText() const { return mDateText; }
    bool WasCreationDateAdded() const { return mCreationAdded; }
    bool WasModDateAdded() const { return mModificationAdded; }

private:
    int32_t mReadFrom;
    GBuffer mDateText;
    bool mCreationAdded;
    bool mModificationAdded;
};

void CreateChangeDocumentDates(GOVisitorRegistration& registration);
