#include "visitors/framework/GOVAddGraphicElementsAndRepeatSupport.h"

// The value-type codes are part of the stored data: a change here breaks saved action lists.
static_assert(GConcreteValueImp<GOVAddGraphicElementsAndRepeatSupport::RepeatMode>::kType == 1040,
              "repeat mode code");
static_assert(GConcreteValueImp<GOVAddGraphicElementsAndRepeatSupport::DistanceType>::kType == 1038,
              "distance type code");
static_assert(
    GConcreteValueImp<GOVAddGraphicElementsAndRepeatSupport::DistanceBetweenType>::kType == 1039,
    "distance between type code");
