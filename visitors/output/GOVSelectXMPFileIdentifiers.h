#pragma once

#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the document when it has no XMP metadata or when its metadata lacks any of
// xmpMM:VersionID, xmpMM:DocumentID and xmpMM:RenditionClass.
class GOVSelectXMPFileIdentifiers : public GOVDocumentSelect {
public:
    static constexpr int32_t kVisitorID = 4410;

    GOVSelectXMPFileIdentifiers();
    GOVSelectXMPFileIdentifiers(const GOVSelectXMPFileIdentifiers& other);
    ~GOVSelectXMPFileIdentifiers() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool DecideDocument(GODocument* document) override;

private:
    // Whether the document was selected at its visit: metadata lacking an identifier.
    bool HasMissingIdentifier(GODocument* document) const;

    bool mSelected = false;
};

void CreateSelectXMPFileIdentifiers(GOVisitorRegistration& registration);
