#include "visitors/output/GOVElementGroup.h"

#include "model/GOImageInterface.h"
#include "model/GOObject.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPath.h"
#include "model/GOText.h"

bool GOVIsInElementGroup(const GOObject& object, int32_t group) {
    static const GOObjectKindSet kTextAndPaths =
        GOObjectKindSet(GOText::kKind) | GOObjectKindSet(GOPath::kKind);
    static const GOObjectKindSet kImages(GOImageInterface::kKind);
    switch (group) {
    case 0:
        return true;
    case 1:
        return object.GetKindSet().Intersects(kTextAndPaths);
    case 2:
        return object.GetKindSet().Intersects(kImages);
    default:
        return false;
    }
}
