#pragma once

#include "variables/GvVariableChecker.h"

// Checks every variable: a result type that the plug-in of its source type does not allow is a
// fault. A source type without plug-in passes.
class GvvSharedChecker : public GvVariableChecker {
public:
    int32_t Check(const GvVariableSet& set, const GvVariable& variable, GString& message) override;
    int32_t GetSupportedVersion() const override;
};
