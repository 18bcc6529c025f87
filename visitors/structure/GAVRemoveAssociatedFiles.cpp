#include "visitors/structure/GAVRemoveAssociatedFiles.h"

#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"

GAVRemoveAssociatedFiles::GAVRemoveAssociatedFiles() : mTotal(0) {}

GAVRemoveAssociatedFiles::~GAVRemoveAssociatedFiles() = default;

void GAVRemoveAssociatedFiles::VisitDict(const GADict& dict) {
    static const GName kAF("AF");
    if (!dict.HasKey(kAF))
        return;
    const GAObject files = dict.Get(kAF);
    if (files.GetType() == GAObjectImp::kArray)
        mTotal += GAArray(files).GetCount();
    dict.Remove(kAF);
}
