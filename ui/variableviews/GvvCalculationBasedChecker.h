#pragma once

#include "variables/GvVariableChecker.h"

// Checks a calculation-based variable: a graph that has no calculation text (a calculation that
// did not read, kept as its save-impossible node) is a syntax error.
class GvvCalculationBasedChecker : public GvVariableChecker {
public:
    int32_t Check(const GvVariableSet& set, const GvVariable& variable, GString& message) override;
    int32_t GetSupportedVersion() const override;
};
