#pragma once

#include "pdf/objects/GAVisitor.h"
#include "visitors/document/GAVReplacementMap.h"

// Makes the external streams of a walk internal: for each stream whose file specification names
// a file inside the document's folder (ResolveExternalFile), a new stream of the document holds
// the file's bytes as they are, FFilter and FDecodeParms become Filter and DecodeParms, and F is
// gone. The pair enters the replacement map for the replacement pass (GAVReplaceObjects); a
// stream whose file is not found stays as it was.
class GAVChangeExternalStreams : public GAVisitor {
public:
    GAVChangeExternalStreams();
    ~GAVChangeExternalStreams() override;

    void VisitStream(const GAStream& stream) override;

    const GAVReplacementMap& GetReplacements() const { return mReplacements; }

private:
    GAVReplacementMap mReplacements;
};
