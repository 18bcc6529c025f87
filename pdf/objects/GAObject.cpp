#include "pdf/objects/GAObject.h"

#include "pdf/objects/GADefaultEquivStrategy.h"
#include "pdf/objects/GADoc.h"

bool GAObject::IsEquivalent(const GAObject& other) const {
    GADefaultEquivStrategy strategy;
    return mImp->IsEquivalent(other, strategy);
}

GADoc GAObject::GetDoc() const {
    return mImp->GetDoc();
}
