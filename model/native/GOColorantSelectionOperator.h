#pragma once

#include <cstdint>
#include <memory>

class GBuffer;
class GOSelectable;

// One recorded step of a page's selection: performs the step for one colorant on a bit stack.
// Owned by the program step that holds it.
class GOColorantSelectionOperator {
public:
    GOColorantSelectionOperator() = default;
    GOColorantSelectionOperator(const GOColorantSelectionOperator&) = delete;
    GOColorantSelectionOperator& operator=(const GOColorantSelectionOperator&) = delete;
    virtual ~GOColorantSelectionOperator() = default;

    virtual std::unique_ptr<GOColorantSelectionOperator> Clone() const = 0;
    // Performs the step for the colorant on the stack (top at bit 0).
    virtual void Apply(const GBuffer& name, GOSelectable& stack) const = 0;
    // How many whole preceding expressions the result depends on.
    virtual int32_t GetOperandCount() const = 0;
    // How many stack values the step removes before it leaves its one result.
    virtual int32_t GetPopCount() const = 0;
};
