#pragma once

#include "pdf/objects/GAVisitor.h"

#include <cstdint>

// Counts the file specifications of a walk by kind (URL mode 0: not a URL specification, 1: a
// URL one) and embedding (0: with EF, 1: without, 2: either); another mode counts nothing.
class GAVCheckFileSpecs : public GAVisitor {
public:
    GAVCheckFileSpecs(int32_t urlMode, int32_t embeddingMode);
    ~GAVCheckFileSpecs() override;

    void VisitDict(const GADict& dict) override;

    int32_t GetCount() const { return mCount; }

private:
    int32_t mURLMode;
    int32_t mEmbeddingMode;
    int32_t mCount;
};
