#pragma once

#include "pdf/objects/GAVisitor.h"

#include <cstdint>

// Removes every AF entry of a walk, whatever its kind, and totals the elements of the removed
// arrays. The removed specifications are not walked from there.
class GAVRemoveAssociatedFiles : public GAVisitor {
public:
    GAVRemoveAssociatedFiles();
    ~GAVRemoveAssociatedFiles() override;

    void VisitDict(const GADict& dict) override;

    int32_t GetTotal() const { return mTotal; }

private:
    int32_t mTotal;
};
