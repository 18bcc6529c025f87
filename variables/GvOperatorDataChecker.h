#pragma once

#include "variables/GvVariableChecker.h"

// Reports a variable whose graph holds an operator that did not understand the data it was read
// with (a newer version of its settings). Such a variable still evaluates as far as it can; the
// message warns that saving may drop those settings.
class GvOperatorDataChecker : public GvVariableChecker {
public:
    GvOperatorDataChecker();
    ~GvOperatorDataChecker() override;

    // Fills the message with 4380300 and answers 1 for such a variable.
    int32_t Check(const GvVariableSet& set, const GvVariable& variable, GString& message) override;
    int32_t GetSupportedVersion() const override;
};
