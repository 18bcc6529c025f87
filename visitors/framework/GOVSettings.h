#pragma once

#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>

// The base of the control actions: they change how the actions after them in a list run (the
// report context, colour management, compression, page-box and rounding rules, splitting the
// list) rather than the document. They do their work in the run hooks or in the few visit
// operations they override; every other operation keeps the default forwarding. Neutral for the
// selection stack: they work on no entry.
class GOVSettings : public GOVisitorBase {
public:
    // A strategy that wants no kinds: each control action adds what it needs.
    GOVSettings();
    // Copies the base and the strategy's kinds and options; the visitor base gives the copy a
    // handler of its own.
    GOVSettings(const GOVSettings& other);
    ~GOVSettings() override;

    int32_t GetKind() const override;
    int32_t OperandCount() const override;
    int32_t ModificationFlags() const override;
    bool ModifiesDocument() const override;
    bool Validate(GString& why) const override;
    int32_t GetCategory() const override;
    GOProcessingStrategy& GetProcessingStrategy() override;

private:
    GOProcessingStrategyDefault mStrategy;
};
