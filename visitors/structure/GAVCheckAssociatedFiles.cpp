#include "visitors/structure/GAVCheckAssociatedFiles.h"

#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"

GAVCheckAssociatedFiles::GAVCheckAssociatedFiles() : mCount(0) {}

GAVCheckAssociatedFiles::~GAVCheckAssociatedFiles() = default;

void GAVCheckAssociatedFiles::VisitDict(const GADict& dict) {
    const GAObject files = dict.Get(GName("AF"));
    if (files.GetType() == GAObjectImp::kArray)
        mCount += GAArray(files).GetCount();
}
