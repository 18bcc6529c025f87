#pragma once

#include "visitors/conformance/GOVDocumentVersionCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Counts the missing or wrong PDF/A schema descriptions of every XML metadata stream of the
// file ("Version": the PDF/A standard code, 6 PDF/A-1, any other the later rules) and reports
// their number once.
class GOVCheckPDFAXMPSchemas : public GOVDocumentVersionCheck,
                               public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4613;

    explicit GOVCheckPDFAXMPSchemas(int32_t standard);
    GOVCheckPDFAXMPSchemas(const GOVCheckPDFAXMPSchemas& other);
    ~GOVCheckPDFAXMPSchemas() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void EndOfDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetStandard() const { return GetVersionSetting(); }
};

void CreateCheckPDFAXMPSchemas(GOVisitorRegistration& registration);
