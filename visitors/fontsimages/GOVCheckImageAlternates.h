#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the image XObjects that its select visitor (the alternates select with the same
// flag) leaves selected, and marks the PDF/X compliance flag.
class GOVCheckImageAlternates : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3127;
    enum : int32_t { kDefaultForPrintOnlyTag = 1 };

    explicit GOVCheckImageAlternates(bool defaultForPrintOnly);
    GOVCheckImageAlternates(const GOVCheckImageAlternates& other);
    ~GOVCheckImageAlternates() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // Attaches a new select visitor with the flag read.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckImage(GOImage* image) override;

    bool GetDefaultForPrintOnly() const { return mDefaultForPrintOnly; }

private:
    bool mDefaultForPrintOnly;
};

void CreateCheckImageAlternates(GOVisitorRegistration& registration);
