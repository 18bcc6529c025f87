#pragma once

#include "core/memory/GConcreteValueImp.h"

#include <cstdint>
#include <utility>

class GBuffer;
class GMatrix;
class GOVisitorBase;
class GString;
template <class T>
class GRectBase;
template <class T>
class GTable;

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

    // The repeat settings of one direction: the horizontal record describes columns, the
    // vertical one rows.
    struct RepeatRecord {
        RepeatType repeatType = kNoRepeat;
        int32_t fixedNumber = 1;
        DistanceType distanceType = kMinimumDistance;
        DistanceBetweenType betweenType = kBetweenEdges;
        double distance = 0;
        bool distribute = false;
    };

    // Placement statuses.
    enum Status : int32_t {
        kPlaced = 0,
        // No copy fits, or more copies than kMaxCopies were asked for.
        kNoCopyFits = 1,
        kCopiesOverlap = 2,
        kNothingPlaced = 3,
    };
    // The most copies one placement makes: a stored fixed number or a tiny distance between
    // centres could ask for billions.
    static constexpr int64_t kMaxCopies = int64_t(1) << 20;

    // The five settings of a direction, in this order: the pair of repeat type and distribute
    // flag, the fixed number, the distance, the distance type, the between type.
    static void DeclareRepeatSettings(GOVisitorBase& visitor, const GBuffer& modeKey,
                                      const GBuffer& numberKey, const GBuffer& distanceKey,
                                      const GBuffer& distanceTypeKey, const GBuffer& betweenKey,
                                      const RepeatRecord& record);
    static void PublishRepeatSettings(GOVisitorBase& visitor, const GBuffer& modeKey,
                                      const GBuffer& numberKey, const GBuffer& distanceKey,
                                      const GBuffer& distanceTypeKey, const GBuffer& betweenKey,
                                      const RepeatRecord& record);
    // Reads the five settings in the same order; the first of another value type throws
    // GSimpleException 2450, leaving the rest of the record as it was.
    static void LoadRepeatSettings(const GOVisitorBase& visitor, const GBuffer& modeKey,
                                   const GBuffer& numberKey, const GBuffer& distanceKey,
                                   const GBuffer& distanceTypeKey, const GBuffer& betweenKey,
                                   RepeatRecord& record);

    // False, with the text of the fault (its %1 the action's line, left to the caller), when
    // copies would be placed from different corners of block and region, or a region is filled
    // at a distance between centres that is not above 0.
    static bool ValidateRepeat(const RepeatRecord& horizontal, const RepeatRecord& vertical,
                               bool moveToCorner, int32_t blockAnchor, int32_t regionAnchor,
                               GString& message);

    // The offsets of the copies along one direction for an object of size a in a region of size
    // b, appended to offsets; status goes to 1 (none fits, or too many) or 2 (copies would
    // overlap under a maximum distance), and nothing is appended unless it stays 0.
    static void ComputeRepeatOffsets(double objectSize, double regionSize,
                                     const RepeatRecord& record, GTable<double>& offsets,
                                     int32_t& status);
    // One translation per copy, the horizontal offset in the outer loop; nothing unless the
    // status stays 0, and status 1 when the copies of both directions together would be more
    // than kMaxCopies.
    static void ComputeRepeatPositions(const GRectBase<double>& objectBox,
                                       const GRectBase<double>& region,
                                       const RepeatRecord& horizontal, const RepeatRecord& vertical,
                                       GTable<GMatrix>& positions, int32_t& status);
};

// Stored data and panes know these numbers.
QZV_VALUE_TYPE_CODE(1040, GOVAddGraphicElementsAndRepeatSupport::RepeatMode);
QZV_VALUE_TYPE_CODE(1038, GOVAddGraphicElementsAndRepeatSupport::DistanceType);
QZV_VALUE_TYPE_CODE(1039, GOVAddGraphicElementsAndRepeatSupport::DistanceBetweenType);
