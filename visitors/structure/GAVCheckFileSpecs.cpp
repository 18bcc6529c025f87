/*
 * Sorts each file specification by its FS and EF entries and raises one counter when both match
 * the modes fixed at construction.
 */
#include "visitors/structure/GAVCheckFileSpecs.h"

#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/structure/GAVFileSpecHelpers.h"

GAVCheckFileSpecs::GAVCheckFileSpecs(int32_t urlMode, int32_t embeddingMode)
    : mURLMode(urlMode), mEmbeddingMode(embeddingMode), mCount(0) {}

GAVCheckFileSpecs::~GAVCheckFileSpecs() = default;

void GAVCheckFileSpecs::VisitDict(const GADict& dict) {
    if (!IsFileSpecDict(dict))
        return;
    const GAObject system = dict.Get(GName("FS"));
    const bool isURL = system.GetType() == GAObjectImp::kName && GAName(system).EqualsChars("URL");
    // This leaves unless the kind matches: mode 0 goes on without a URL, mode 1 with one, and mode
    // 2 fails both halves.
    if ((mURLMode != 0 || isURL) && (mURLMode != 1 || !isURL))
        return;
    const bool embedded = dict.HasKey(GName("EF"));
    if ((mEmbeddingMode == 0 && embedded) || (mEmbeddingMode == 1 && !embedded) ||
        mEmbeddingMode == 2)
        ++mCount;
}
