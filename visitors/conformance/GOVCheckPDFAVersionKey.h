#pragma once

#include "visitors/conformance/GOVDocumentVersionCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports a document whose XMP pdfaid:part and pdfaid:conformance do not name the PDF/A
// version ("Version": 0 PDF/A-1a, 1 -1b, 2 -2a, 3 -2b, 4 -2u), compared case-sensitively.
class GOVCheckPDFAVersionKey : public GOVDocumentVersionCheck {
public:
    static constexpr int32_t kVisitorID = 4750;

    explicit GOVCheckPDFAVersionKey(int32_t version);
    GOVCheckPDFAVersionKey(const GOVCheckPDFAVersionKey& other);
    ~GOVCheckPDFAVersionKey() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void EndOfDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    // Whether the document's identification is the version's pair; false for a version outside
    // 0 to 4.
    static bool HasPDFAIdentification(GODocument& document, int32_t version);

    int32_t GetPDFAVersion() const { return GetVersionSetting(); }
};

void CreateCheckPDFAVersionKey(GOVisitorRegistration& registration);
