#pragma once

#include "pdf/objects/GAVisitor.h"

#include <cstdint>

// Counts the streams of a walk whose data lives in another file (IsExternalStream).
class GAVCheckExternalStreams : public GAVisitor {
public:
    GAVCheckExternalStreams();
    ~GAVCheckExternalStreams() override;

    void VisitStream(const GAStream& stream) override;

    int32_t GetCount() const { return mCount; }

private:
    int32_t mCount;
};
