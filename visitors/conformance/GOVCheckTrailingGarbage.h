#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GBuffer;
class GOVisitorRegistration;

// Reports a document whose file does not end with "%%EOF" and at most one end-of-line marker
// within its last ten bytes. Files of ten bytes or less are never reported. No settings.
class GOVCheckTrailingGarbage : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4727;
    static constexpr int32_t kTailBytes = 10;

    GOVCheckTrailingGarbage();
    GOVCheckTrailingGarbage(const GOVCheckTrailingGarbage& other);
    ~GOVCheckTrailingGarbage() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    // Whether the last bytes of a file hold garbage after its end-of-file marker.
    static bool HasTrailingGarbage(const GBuffer& tail);
};

void CreateCheckTrailingGarbage(GOVisitorRegistration& registration);
