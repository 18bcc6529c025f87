#pragma once

#include "pdf/objects/GAVisitor.h"

// Removes the /Metadata entry of every dictionary of a walk whose value is an XML metadata
// stream; a /Metadata entry of another kind stays. The removed stream is not walked.
class GAVRemoveMetadataStreams : public GAVisitor {
public:
    GAVRemoveMetadataStreams();
    ~GAVRemoveMetadataStreams() override;

    void VisitDict(const GADict& dict) override;
};
