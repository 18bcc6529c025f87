#pragma once

#include "variables/GvException.h"
#include "variables/GvOperator.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvResultValue.h"

#include <string>
#include <vector>

namespace vtest {

class NoEnvironment : public GvEnvironment {
public:
    GName GetEnvironmentType() const override { return GName("com.ostrivo.environment.default"); }
    GAutoPtr<GvEnvironment> Clone() const override {
        return GAutoPtr<GvEnvironment>(new NoEnvironment());
    }
    void Enter() override {}
    void Leave() override {}
};

// An operand given as a value, or one whose evaluation fails (to show it is never asked for).
struct Operand {
    Operand(const GvResultValue& value) : value(value) {}
    Operand(const GvValue& value) : value(value) {}
    Operand(const char* text) : value(GvValue(text)) {}
    Operand(const GString& text) : value(GvValue(text)) {}
    Operand(double number) : value(GvValue(number)) {}
    Operand(int number) : value(GvValue(int32_t(number))) {}
    Operand(bool flag) : value(GvValue(flag)) {}
    static Operand Failing() {
        Operand operand{GvValue()};
        operand.fails = true;
        return operand;
    }
    GvResultValue value;
    bool fails = false;
};

// Operands handed out lazily, counting how often each was asked for.
class ListArguments : public GvArguments {
public:
    explicit ListArguments(const std::vector<Operand>& operands)
        : mOperands(operands), mAsked(operands.size(), 0) {}
    int32_t GetCount() const override { return int32_t(mOperands.size()); }
    GvResultValue& Evaluate(GvResultValue& result, int32_t index) override {
        ++mAsked.at(size_t(index));
        if (mOperands.at(size_t(index)).fails)
            throw GvException(kFailingOperandError);
        result = mOperands[size_t(index)].value;
        return result;
    }
    int32_t Asked(size_t index) const { return mAsked.at(index); }

    static constexpr int32_t kFailingOperandError = 4380108;

private:
    std::vector<Operand> mOperands;
    std::vector<int32_t> mAsked;
};

inline GvResultValue RunOperator(const GName& id, const std::vector<Operand>& operands) {
    GAutoPtr<GvOperator> op = CreateOperator(id);
    NoEnvironment environment;
    ListArguments arguments(operands);
    GvResultValue result;
    op->Evaluate(result, environment, arguments);
    return result;
}

} // namespace vtest
