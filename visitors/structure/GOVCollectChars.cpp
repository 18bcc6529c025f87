#include "visitors/structure/GOVCollectChars.h"

#include "model/GOObjectKindSet.h"

GOVCollectChars::GOVCollectChars(GTable<TextRecord>* records) : mRecords(records) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
}

GOVCollectChars::~GOVCollectChars() = default;
