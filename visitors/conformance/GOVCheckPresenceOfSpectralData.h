#pragma once

#include "visitors/conformance/GOVOutputIntentKeyCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// "Check Spectral Data in Output Intent": reports output intents with SpectralData, of the
// document and of its pages.
class GOVCheckPresenceOfSpectralData : public GOVOutputIntentKeyCheck {
public:
    static constexpr int32_t kVisitorID = 4944;

    GOVCheckPresenceOfSpectralData();
    GOVCheckPresenceOfSpectralData(const GOVCheckPresenceOfSpectralData& other);
    ~GOVCheckPresenceOfSpectralData() override;

    GOVisitorBase* Clone() const override;
};

void CreateCheckPresenceOfSpectralData(GOVisitorRegistration& registration);
