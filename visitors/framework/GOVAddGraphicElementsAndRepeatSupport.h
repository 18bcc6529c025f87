#pragma once

#include "core/memory/GConcreteValueImp.h"

#include <cstdint>
#include <utility>

// The placement and repeat routines of the visitors that add graphic elements to pages. The
// settings of a repeat group keep their kinds as values of the types below; the routines
// themselves come with the marks family.
class GOVAddGraphicElementsAndRepeatSupport {
public:
    // How often the elements are repeated along one axis.
    enum RepeatType : int32_t {
        kNoRepeat = 0,
        kFixedNumber = 1,
        kFillRegion = 2,
    };

    // Whether the distance is the least or the greatest one allowed when distributing.
    enum DistanceType : int32_t {
        kMinimumDistance = 0,
        kMaximumDistance = 1,
    };

    // What the distance is measured between.
    enum DistanceBetweenType : int32_t {
        kBetweenEdges = 0,
        kBetweenCenters = 1,
    };

    // The repeat kind with its flag: false repeats at the distance, true distributes the copies.
    using RepeatMode = std::pair<RepeatType, bool>;
};

// Stored data and panes know these numbers.
QZV_VALUE_TYPE_CODE(1040, GOVAddGraphicElementsAndRepeatSupport::RepeatMode);
QZV_VALUE_TYPE_CODE(1038, GOVAddGraphicElementsAndRepeatSupport::DistanceType);
QZV_VALUE_TYPE_CODE(1039, GOVAddGraphicElementsAndRepeatSupport::DistanceBetweenType);
