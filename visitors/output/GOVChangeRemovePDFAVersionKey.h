#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes a document's PDF/A claim, the part and conformance of the PDF/A identification
// schema (and their /Info keys), when its XMP metadata holds a part.
class GOVChangeRemovePDFAVersionKey : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4799;

    GOVChangeRemovePDFAVersionKey();
    GOVChangeRemovePDFAVersionKey(const GOVChangeRemovePDFAVersionKey& other);
    ~GOVChangeRemovePDFAVersionKey() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateChangeRemovePDFAVersionKey(GOVisitorRegistration& registration);
