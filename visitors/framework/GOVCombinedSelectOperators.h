#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <cstdint>

// A run of selection operators applied in one walk: each object offered gets the operators'
// stack operations one after another, which is what the operators would have left behind had
// each walked the whole document on its own. Only a prepared run list makes one; it has no
// visitor id and is never stored.
//
// It shares the plain operator's forwarding of every object kind to VisitObject; as an operator
// of its own it has code 0, so nothing of the plain operator's per-code handling applies.
class GOVCombinedSelectOperators : public GOVSelectOperator {
public:
    // Starts the run with the first operator's code.
    explicit GOVCombinedSelectOperators(const GOVSelectOperator& first);
    ~GOVCombinedSelectOperators() override;

    void Append(const GOVSelectOperator& next);
    const GTable<int32_t>& GetCodes() const { return mCodes; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    // The run as a whole neither needs entries nor changes the stack depth it is counted with.
    int32_t OperandCount() const override;
    int32_t StackLevelChange() const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    void VisitObject(GOObject* object) override;

private:
    GOVCombinedSelectOperators(const GOVCombinedSelectOperators& other);

    GTable<int32_t> mCodes;
};
