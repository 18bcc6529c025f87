#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Repairs creation and modification dates written with the five-digit year of old software
// (19100 for 2000): the date is read as the year it meant and written again in both places.
class GOVChangePDFInfoDate : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2072;

    GOVChangePDFInfoDate();
    GOVChangePDFInfoDate(const GOVChangePDFInfoDate& other);
    ~GOVChangePDFInfoDate() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeDocument(GODocument* document) override;
    // The repaired dates become the constants "RequiredCreationDate" and
    // "RequiredModificationDate" (empty before the first repair).
    void ConfigurationCreated() override;

    const GBuffer& GetRepairedCreationDate() const { return mRepairedCreation; }
    const GBuffer& GetRepairedModDate() const { return mRepairedModification; }
    bool WasCreationDateRepaired() const { return mCreationRepaired; }
    bool WasModDateRepaired() const { return mModificationRepaired; }

private:
    // The date of the key as found, and repaired when it has the five-digit year.
    static bool RepairDate(GODocument& document, const char* key, GBuffer& found,
                           GBuffer& repaired);

    GBuffer mRepairedCreation;
    GBuffer mRepairedModification;
    GBuffer mFoundCreation;
    GBuffer mFoundModification;
    bool mCreationRepaired;
    bool mModificationRepaired;
};

void CreateChangePDFInfoDate(GOVisitorRegistration& registration);
