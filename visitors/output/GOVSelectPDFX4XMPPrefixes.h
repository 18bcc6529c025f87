#pragma once

#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the document when its XMP packet declares one of the PDF/X-4 name spaces on an
// rdf:Description element with another prefix than its customary one.
class GOVSelectPDFX4XMPPrefixes : public GOVDocumentSelect {
public:
    static constexpr int32_t kVisitorID = 4413;

    GOVSelectPDFX4XMPPrefixes();
    GOVSelectPDFX4XMPPrefixes(const GOVSelectPDFX4XMPPrefixes& other);
    ~GOVSelectPDFX4XMPPrefixes() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool DecideDocument(GODocument* document) override;
};

void CreateSelectPDFX4XMPPrefixes(GOVisitorRegistration& registration);
