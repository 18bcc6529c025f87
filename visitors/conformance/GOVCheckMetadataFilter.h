#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports, with their number, the XML metadata streams reachable from the catalog that carry a
// /Filter entry (an empty array too).
class GOVCheckMetadataFilter : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4384;

    GOVCheckMetadataFilter();
    GOVCheckMetadataFilter(const GOVCheckMetadataFilter& other);
    ~GOVCheckMetadataFilter() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateCheckMetadataFilter(GOVisitorRegistration& registration);
