#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports, once per document, an XFA form in the interactive form and, when asked, the
// catalog's NeedsRendering entry.
class GOVCheckXFAForm : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4394;
    enum : int32_t { kLogNeedsRenderingTag = 1 };

    explicit GOVCheckXFAForm(bool logNeedsRendering);
    GOVCheckXFAForm(const GOVCheckXFAForm& other);
    ~GOVCheckXFAForm() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Version 2 with the tag when NeedsRendering is logged, else version 1 alone.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    bool GetLogNeedsRendering() const { return mLogNeedsRendering; }
    GrRecordConfiguration* GetXFAConfiguration() const { return mXFA; }
    GrRecordConfiguration* GetNeedsRenderingConfiguration() const { return mNeedsRendering; }

private:
    void Report(GrRecordConfiguration* configuration);

    bool mLogNeedsRendering;
    // Owned by the report database.
    GrRecordConfiguration* mXFA;
    GrRecordConfiguration* mNeedsRendering;
};

void CreateCheckXFAForm(GOVisitorRegistration& registration);
