#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GODocument;
class GOVisitorRegistration;

// Reports a document whose creation or modification date is missing where "ReadFrom" says the
// dates must be: the current place, the XMP metadata, the Info dictionary, both or either.
class GOVCheckDocumentDates : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3110;
    enum : int32_t { kReadFromTag = 1 };

    explicit GOVCheckDocumentDates(int32_t readFrom);
    GOVCheckDocumentDates(const GOVCheckDocumentDates& other);
    ~GOVCheckDocumentDates() override;

    // Whether the date of the key counts as present by the read source: 3 needs it in both
    // places, 4 in one of them. False for a source outside 0 to 4.
    static bool IsDatePresent(GODocument& document, const char* key, int32_t readFrom);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetReadFrom() const { return mReadFrom; }

private:
    int32_t mReadFrom;
};

void CreateCheckDocumentDates(GOVisitorRegistration& registration);
