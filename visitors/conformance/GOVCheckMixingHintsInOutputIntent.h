#pragma once

#include "visitors/conformance/GOVOutputIntentKeyCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// "Check Mixing Hints in Output Intent": reports output intents with MixingHints, of the
// document and of its pages.
class GOVCheckMixingHintsInOutputIntent : public GOVOutputIntentKeyCheck {
public:
    static constexpr int32_t kVisitorID = 4941;

    GOVCheckMixingHintsInOutputIntent();
    GOVCheckMixingHintsInOutputIntent(const GOVCheckMixingHintsInOutputIntent& other);
    ~GOVCheckMixingHintsInOutputIntent() override;

    GOVisitorBase* Clone() const override;
};

void CreateCheckMixingHintsInOutputIntent(GOVisitorRegistration& registration);
