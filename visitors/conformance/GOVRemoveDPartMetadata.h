#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes the document-part hierarchy: /DPart of the pages and /DPartRoot of the catalog.
class GOVRemoveDPartMetadata : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4942;

    GOVRemoveDPartMetadata();
    GOVRemoveDPartMetadata(const GOVRemoveDPartMetadata& other);
    ~GOVRemoveDPartMetadata() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateRemoveDPartMetadata(GOVisitorRegistration& registration);
