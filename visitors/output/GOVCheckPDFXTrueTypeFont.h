#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GOVSelectPDFXTrueTypeFont;

// Reports every text set in a TrueType font whose encoding the chosen PDF/X version does not
// allow; the font itself is judged by the select visitor, which holds the version code.
class GOVCheckPDFXTrueTypeFont : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4379;
    enum : int32_t { kVersionTag = 1 };

    explicit GOVCheckPDFXTrueTypeFont(int32_t versionCode);
    GOVCheckPDFXTrueTypeFont(const GOVCheckPDFXTrueTypeFont& other);
    ~GOVCheckPDFXTrueTypeFont() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;

    int32_t GetVersionCode() const;

private:
    // Replaces the select visitor by one for the code.
    void AttachSelect(int32_t versionCode);
    GOVSelectPDFXTrueTypeFont* Select() const;
};

void CreateCheckPDFXTrueTypeFont(GOVisitorRegistration& registration);
