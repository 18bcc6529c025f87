#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports each annotation whose chosen flags are not all on (required) or not all off.
class GOVCheckAnnotFlags : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4605;
    enum : int32_t { kMaskTag = 1, kRequiredTag = 2 };

    // Bit k of the mask stands for the annotation flag 2^k (Invisible 1 ... LockedContents 512).
    GOVCheckAnnotFlags(int32_t mask, bool required);
    GOVCheckAnnotFlags(const GOVCheckAnnotFlags& other);
    ~GOVCheckAnnotFlags() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Version 2 when the mask holds LockedContents, else 1.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Each of the ten flag keys sets or clears its bit (a missing key clears it).
    void LoadSettings() override;
    void CheckAnnotation(GOAnnotation* annotation) override;
    void ConfigurationCreated() override;

    int32_t GetMask() const { return mMask; }
    bool GetRequired() const { return mRequired; }

    // The setting key of a flag value (1, 2, 4 ... 512); empty for any other value.
    static GBuffer AnnotFlagSettingKey(int32_t flag);
    // The message id of a flag value's name; that of "UnknownFlag" for any other value.
    static int32_t AnnotFlagNameID(int32_t flag);

private:
    int32_t mMask;
    bool mRequired;
};

void CreateCheckAnnotFlags(GOVisitorRegistration& registration);
