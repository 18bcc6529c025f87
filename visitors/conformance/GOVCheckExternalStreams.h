#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the document, with their number, when streams reachable from the catalog take their
// data from external files.
class GOVCheckExternalStreams : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4319;

    GOVCheckExternalStreams();
    GOVCheckExternalStreams(const GOVCheckExternalStreams& other);
    ~GOVCheckExternalStreams() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateCheckExternalStreams(GOVisitorRegistration& registration);
