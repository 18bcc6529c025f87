/*
 * Gives control actions neutral answers, with no operands, no modification and a validation that
 * always passes and leaves the reason untouched, so a derived action overrides just what differs.
 */
#include "visitors/framework/GOVSettings.h"

GOVSettings::GOVSettings() = default;

GOVSettings::GOVSettings(const GOVSettings& other)
    : GOVisitorBase(other), mStrategy(other.mStrategy) {}

GOVSettings::~GOVSettings() = default;

int32_t GOVSettings::GetKind() const {
    return kControl;
}

int32_t GOVSettings::OperandCount() const {
    return 0;
}

int32_t GOVSettings::ModificationFlags() const {
    return 0;
}

bool GOVSettings::ModifiesDocument() const {
    return false;
}

bool GOVSettings::Validate(GString&) const {
    return true;
}

int32_t GOVSettings::GetCategory() const {
    return 0;
}

GOProcessingStrategy& GOVSettings::GetProcessingStrategy() {
    // Hands out the member itself, so kinds added through the reference stay.
    return mStrategy;
}
