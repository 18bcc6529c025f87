#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Adds the missing PDF/A extension-schema descriptions to every XML metadata stream of the file
// and to the document's own metadata ("Version": the PDF/A standard code, 6 PDF/A-1, any other
// the later rules); one report per run.
class GOVChangePDFAXMPSchemas : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4741;
    enum : int32_t { kVersionTag = 1 };

    explicit GOVChangePDFAXMPSchemas(int32_t standard);
    GOVChangePDFAXMPSchemas(const GOVChangePDFAXMPSchemas& other);
    ~GOVChangePDFAXMPSchemas() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Code 6 lists version 1, any other code version 2.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t EndOfDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetStandard() const { return mStandard; }

private:
    int32_t mStandard;
};

void CreateChangePDFAXMPSchemas(GOVisitorRegistration& registration);
