/*
 * Sorts page objects into numbered groups by their kind and reports a group by a message on the
 * visitor's own record. Both functions read the same group numbers, so a new group needs a branch
 * in each of them.
 */
#include "visitors/output/GOVElementGroup.h"

#include "core/text/GName.h"
#include "model/GOObject.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "report/database/GrDefaultLogging.h"

bool GOVIsInElementGroup(const GOObject& object, int32_t group) {
    // The sets are built on the first call and then kept, so a test per object costs one
    // intersection.
    static const GOObjectKindSet kTextAndPaths =
        GOObjectKindSet(GOText::kKind) | GOObjectKindSet(GOPath::kKind);
    static const GOObjectKindSet kImages(GOImageInterface::kKind);
    switch (group) {
    // Group 0 accepts the object without looking at its kind, so kinds outside the two sets, such
    // as shadings, pass here as well.
    case 0:
        return true;
    case 1:
        return object.GetKindSet().Intersects(kTextAndPaths);
    case 2:
        return object.GetKindSet().Intersects(kImages);
    // An unknown number, a negative one included, matches no object instead of falling back to
    // every element.
    default:
        return false;
    }
}

void GOVReportElementGroup(GrDefaultLogging& logging, int32_t group) {
    static const GName kObjectType("ObjectType");
    const int32_t kTextAndLineArtMessage = 4309550;
    const int32_t kImageMessage = 4309404;
    // Group 0 matches every object in the test above but has no message here, so nothing is logged
    // for it.
    if (group == 1)
        logging.LogOwnStringIDNoInstance(kObjectType, kTextAndLineArtMessage);
    else if (group == 2)
        logging.LogOwnStringIDNoInstance(kObjectType, kImageMessage);
}
