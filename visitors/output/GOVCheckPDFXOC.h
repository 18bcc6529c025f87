#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Judges the layer configurations against a PDF/X version: it runs no hooks of its own but
// stands in the run list as the optional-content check with the tests the version asks for,
// sharing this check's severity, report mode and PDF/X state.
class GOVCheckPDFXOC : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4399;
    enum : int32_t { kVersionTag = 1 };

    explicit GOVCheckPDFXOC(int32_t versionCode);
    GOVCheckPDFXOC(const GOVCheckPDFXOC& other);
    ~GOVCheckPDFXOC() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // 2450 for a "PDFXVersion" that is not a long; a long other than 4, 5, 8 or 9 is ignored.
    void LoadSettings() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

    int32_t GetVersionCode() const { return mVersionCode; }
    // The optional-content tests of the code ("ChecksToPerform").
    static int32_t ChecksOfVersion(int32_t versionCode);
    static bool IsAcceptedCode(int32_t versionCode);

private:
    int32_t mVersionCode;
};

void CreateCheckPDFXOC(GOVisitorRegistration& registration);
