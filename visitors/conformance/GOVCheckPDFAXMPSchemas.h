#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Counts the missing or wrong PDF/A schema descriptions of every XML metadata stream of the
// file ("Version": the PDF/A standard code, 6 PDF/A-1, any other the later rules) and reports
// their number once.
class GOVCheckPDFAXMPSchemas : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4613;
    enum : int32_t { kVersionTag = 1 };

    explicit GOVCheckPDFAXMPSchemas(int32_t standard);
    GOVCheckPDFAXMPSchemas(const GOVCheckPDFAXMPSchemas& other);
    ~GOVCheckPDFAXMPSchemas() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void EndOfDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetStandard() const { return mStandard; }

private:
    int32_t mStandard;
};

void CreateCheckPDFAXMPSchemas(GOVisitorRegistration& registration);
