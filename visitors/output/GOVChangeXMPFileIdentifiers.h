#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GBuffer;
class GOVisitorRegistration;

// Writes a fresh set of XMP file identifiers: xmpMM:DocumentID a new "uuid:" identifier,
// xmpMM:VersionID "0" and xmpMM:RenditionClass "Default".
class GOVChangeXMPFileIdentifiers : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4409;

    GOVChangeXMPFileIdentifiers();
    GOVChangeXMPFileIdentifiers(const GOVChangeXMPFileIdentifiers& other);
    ~GOVChangeXMPFileIdentifiers() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    // "uuid:" and a new time-based identifier as 8-4-4-4-12 lower-case hexadecimal digits.
    static GBuffer MakeDocumentID();
};

void CreateChangeXMPFileIdentifiers(GOVisitorRegistration& registration);
