#include "pdf/objects/GAScratchDoc.h"

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocImp.h"

#include <cstdint>

namespace {

int32_t sScratchCount = 0;

GADoc& ScratchDoc() {
    static GADoc doc;
    return doc;
}

} // namespace

// Made by the first request rather than at start-up: creating a document costs more than the
// rest of the layer's start, and a process that only reads files never needs it.
GADoc GetSharedScratchDoc() {
    GADoc& doc = ScratchDoc();
    if (sScratchCount > 0 && !doc.IsValid())
        doc.CreateNew();
    return doc;
}

void InitializeScratchDoc() {
    ++sScratchCount;
}

void TerminateScratchDoc() {
    if (sScratchCount <= 0 || --sScratchCount > 0)
        return;
    GADoc& doc = ScratchDoc();
    if (doc.IsValid()) {
        doc.GetDocImp()->Close();
        doc.Reset();
    }
}
