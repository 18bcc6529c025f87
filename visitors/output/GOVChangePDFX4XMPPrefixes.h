#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Writes the document's XMP metadata back with the customary prefixes of the PDF/X-4 name
// spaces (Dublin Core, Adobe PDF, XMP basic, XMP Media Management, PDF/X identification).
class GOVChangePDFX4XMPPrefixes : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4412;

    GOVChangePDFX4XMPPrefixes();
    GOVChangePDFX4XMPPrefixes(const GOVChangePDFX4XMPPrefixes& other);
    ~GOVChangePDFX4XMPPrefixes() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // 0 without XMP metadata; otherwise the packet is written back and the answer is 3.
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;
};

void CreateChangePDFX4XMPPrefixes(GOVisitorRegistration& registration);
