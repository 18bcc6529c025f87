#pragma once

#include "pdf/objects/GAVisitor.h"

// Whether the objects of a walk are stored in object streams, or listed in a cross-reference
// stream (the candidate flag). Once a compressed object is found nothing more is looked at.
class GAVCheckObjectCompression : public GAVisitor {
public:
    GAVCheckObjectCompression();
    ~GAVCheckObjectCompression() override;

    void VisitObject(const GAObject& object) override;

    bool FoundCompressedObject() const { return mCompressed; }
    bool FoundCandidate() const { return mCandidate; }

private:
    bool mCompressed;
    bool mCandidate;
};
