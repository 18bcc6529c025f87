#include "pdf/objects/GACloneStrategyPageDictsLimited.h"

#include "pdf/objects/GADict.h"
#include "pdf/objects/GAHandleFunctions.h"

GACloneStrategyPageDictsLimited::~GACloneStrategyPageDictsLimited() = default;

int32_t GACloneStrategyPageDictsLimited::EntryAction(const GName&, const GAObject& value) {
    return ElementAction(value);
}

int32_t GACloneStrategyPageDictsLimited::ElementAction(const GAObject& value) {
    GAObject page = value;
    if (!IsPageObject(page)) {
        if (value.GetType() != GAObjectImp::kDict)
            return kCopy;
        static const GName kP("P");
        page = GADict(value).Get(kP);
        if (!IsPageObject(page))
            return kCopy;
    }
    return GetCopyMap().Find(GAPinnedObject(page)) ? kCopy : kOmit;
}
