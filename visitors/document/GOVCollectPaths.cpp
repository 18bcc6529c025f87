/*
 * Records the paths a walk visits, in visiting order, in a table the caller owns.
 */
#include "visitors/document/GOVCollectPaths.h"

#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"

GOVCollectPaths::GOVCollectPaths(GTable<GOVCollectedPath>* paths) : mPaths(paths) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
}

GOVCollectPaths::~GOVCollectPaths() = default;

void GOVCollectPaths::VisitPath(GOPath* path) {
    // The matrix is taken during the visit because the top of the context stack changes as the
    // walk moves on. The path is kept as a bare pointer.
    mPaths->Append(GOVCollectedPath{path, GOContextStack::TopContentMatrix()});
}

GOProcessingStrategy& GOVCollectPaths::GetProcessingStrategy() {
    return mStrategy;
}

GExceptionHandler& GOVCollectPaths::GetExceptionHandler() {
    return mHandler;
}
