#pragma once

#include "model/GOSelectable.h"
#include "visitors/framework/GOVSelectStackAction.h"

#include <cstdint>

// The selection operators: each combines or rearranges the top entries of the selection stack
// of every object offered, so that an action list builds selections as expressions in reverse
// Polish order. The visitor id is the whole configuration: it names the operator.
class GOVSelectOperator : public GOVSelectStackAction {
public:
    enum Code : int32_t {
        kSelectAll = 1,
        kClear = 2,
        kOr = 3,
        kAnd = 4,
        kNot = 5,
        kXor = 6,
        kRemoveTop = 7,
        kDuplicateTop = 8,
    };

    // A code outside 1..8 gives an operator that does nothing and names itself "Unknown action".
    explicit GOVSelectOperator(int32_t code);
    ~GOVSelectOperator() override;

    int32_t GetCode() const { return mCode; }
    // Applies the operation of the code to the object's selection stack; false, with the stack
    // unchanged, for a code outside 1..8.
    static bool ApplyCode(GOSelectable& object, int32_t code);

    // A new operator of the same code, with the logging state and settings of a new object.
    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    int32_t OperandCount() const override;
    int32_t StackLevelChange() const override;
    // The code comes from the visitor id that the header has read; an id of no operator keeps
    // the code.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void WriteSettings(const GOTaggedRecord& record) const override;

    // The operator's stack operation on the object.
    void VisitObject(GOObject* object) override;

    // NOT leaves a sub-path alone that is not selected while its path is: a selected path
    // counts for all its sub-paths, so inverting the sub-path on its own would select it.
    void VisitSubPath(GOSubPath* subPath) override;

private:
    void SetCode(int32_t code);

    int32_t mCode;
};

// Registers the eight operators, for the registration of the visitor kit.
void CreateSelectOperators();

// Defined here so that a combined run, which applies several codes to every object, inlines it.
inline bool GOVSelectOperator::ApplyCode(GOSelectable& object, int32_t code) {
    switch (code) {
    case kSelectAll:
        object.PushSelection(true);
        return true;
    case kClear:
        object.PushSelection(false);
        return true;
    case kOr:
        object.PopOr();
        return true;
    case kAnd:
        object.PopAnd();
        return true;
    case kNot:
        object.Invert();
        return true;
    case kXor:
        object.PopXor();
        return true;
    case kRemoveTop:
        object.Pop();
        return true;
    case kDuplicateTop:
        object.DuplicateTop();
        return true;
    default:
        return false;
    }
}
