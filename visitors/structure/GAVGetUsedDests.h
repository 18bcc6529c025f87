#pragma once

#include "core/containers/GSet.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GAVisitor.h"

// Collects the named destinations something in the document refers to: a "Dest" entry, or the
// "D" of a GoTo or GoToR action. A name refers to the catalog's /Dests dictionary, a string to
// the destination name tree of /Names; explicit destination arrays name nothing.
class GAVGetUsedDests : public GAVisitor {
public:
    GAVGetUsedDests();
    ~GAVGetUsedDests() override;

    void VisitDict(const GADict& dict) override;

    const GSet<GName>& GetUsedNames() const { return mNames; }
    const GSet<GBuffer>& GetUsedStrings() const { return mStrings; }

private:
    void Collect(const GAObject& destination);

    GSet<GName> mNames;
    GSet<GBuffer> mStrings;
};
