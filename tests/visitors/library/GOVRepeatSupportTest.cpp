// The repeat routines of the visitors that add graphic elements: how many copies fit and where,
// with the cases worked by hand from the rules (region 100, object 20, distance 10 and so on),
// the checks of a repeat group, the limit on copies and the five settings of a direction.
#include "visitors/framework/GOVAddGraphicElementsAndRepeatSupport.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace govrepeatsupporttest {

using Support = GOVAddGraphicElementsAndRepeatSupport;
using Record = Support::RepeatRecord;

// Registers the message texts once for the whole suite, since the validation test compares
// messages with their English wording.
class GOVRepeatSupportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GOVLibraryMessageTables(); }
};

// Builds one direction's repeat settings. The defaults describe plain copies: not distributed, a
// minimum distance measured between edges, and a fixed number of 1, which the kFillRegion cases
// show to be without effect on filling.
Record RepeatOf(Support::RepeatType type, double distance, bool distribute = false,
                Support::DistanceType distanceType = Support::kMinimumDistance,
                Support::DistanceBetweenType between = Support::kBetweenEdges, int32_t fixed = 1) {
    Record r;
    r.repeatType = type;
    r.distance = distance;
    r.distribute = distribute;
    r.distanceType = distanceType;
    r.betweenType = between;
    r.fixedNumber = fixed;
    return r;
}

// Status 0 means that the offsets are valid. In these cases 1 stands for a request that places
// nothing, such as an object larger than the region, a count of 0 or too many copies, and 2 for
// copies that would overlap. With 1 and 2 the table stays empty.
TEST_F(GOVRepeatSupportTest, OffsetsFollowTheRepeatKindDistanceAndRegion) {
    const auto kMax = Support::kMaximumDistance;
    const auto kCentres = Support::kBetweenCenters;
    struct Case {
        const char* what;
        // Lengths along one direction; the routine knows nothing of the other direction.
        double object, region;
        Record record;
        int32_t status;
        std::vector<double> offsets;
    };
    // Four copies of 20 use 80 of the 100, which leaves 20 for three gaps. The offsets become 0,
    // 26.67, 53.33 and 80, so the last copy ends at the region's edge.
    const double third = 20.0 / 3;
    // Distributing three copies of 20 leaves 40 for two gaps, hence steps of 40. With object 40,
    // two copies leave a gap of 20, above the maximum of 10, but a third would need 120 of 100:
    // status 2. A fixed number spread over the region steps by (100 - 40) / 3 = 20 for four copies
    // of 40; these overlap and still give status 0. Centres 1e-300 apart would mean about 1e302
    // copies, more than an int32_t can count.
    const Case cases[] = {
        {"no repeat: one copy", 20, 100, RepeatOf(Support::kNoRepeat, 10), 0, {0}},
        {"region 100, object 20, distance 10: truncate(110 / 30) copies",
         20,
         100,
         RepeatOf(Support::kFillRegion, 10),
         0,
         {0, 30, 60}},
        {"the same distributed: the gap grows to 20",
         20,
         100,
         RepeatOf(Support::kFillRegion, 10, true),
         0,
         {0, 40, 80}},
        {"distributed at a maximum distance: a fourth copy, gaps of 20 / 3",
         20,
         100,
         RepeatOf(Support::kFillRegion, 10, true, kMax),
         0,
         {0, 20 + third, 40 + 2 * third, 80}},
        {"a fourth copy that does not fit: overlap",
         40,
         100,
         RepeatOf(Support::kFillRegion, 10, true, kMax),
         2,
         {}},
        {"a region smaller than the object", 20, 10, RepeatOf(Support::kFillRegion, 10), 1, {}},
        {"a fixed number stepping by distance and size past the region",
         20,
         50,
         RepeatOf(Support::kFixedNumber, 5, false, Support::kMinimumDistance,
                  Support::kBetweenEdges, 3),
         0,
         {0, 25, 50}},
        {"a fixed number 30 apart between centres",
         20,
         50,
         RepeatOf(Support::kFixedNumber, 30, false, Support::kMinimumDistance, kCentres, 3),
         0,
         {0, 30, 60}},
        {"a fixed number spread over the region",
         20,
         100,
         RepeatOf(Support::kFixedNumber, 5, true, Support::kMinimumDistance, Support::kBetweenEdges,
                  3),
         0,
         {0, 40, 80}},
        {"a fixed number spread until the copies overlap",
         40,
         100,
         RepeatOf(Support::kFixedNumber, 5, true, Support::kMinimumDistance, Support::kBetweenEdges,
                  4),
         0,
         {0, 20, 40, 60}},
        {"a fixed number of 0",
         20,
         100,
         RepeatOf(Support::kFixedNumber, 5, false, Support::kMinimumDistance,
                  Support::kBetweenEdges, 0),
         1,
         {}},
        // More copies than one placement may make: nothing, status 1.
        {"a stored fixed number of 2^20 + 1",
         20,
         100,
         RepeatOf(Support::kFixedNumber, 5, false, Support::kMinimumDistance,
                  Support::kBetweenEdges, (1 << 20) + 1),
         1,
         {}},
        {"a tiny distance between centres of a thin object",
         0,
         100,
         RepeatOf(Support::kFillRegion, 1e-300, false, Support::kMinimumDistance, kCentres),
         1,
         {}},
        {"an unbounded region", 20, HUGE_VAL, RepeatOf(Support::kFillRegion, 10), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GTable<double> offsets;
        // Must be 0 again for every case, because a status other than 0 on entry keeps the routine
        // from placing anything.
        int32_t status = 0;
        Support::ComputeRepeatOffsets(c.object, c.region, c.record, offsets, status);
        EXPECT_EQ(status, c.status);
        // Fatal, since the loop below uses the same index for the expected values and would read
        // past their end if there were more offsets.
        ASSERT_EQ(offsets.GetCount(), int32_t(c.offsets.size()));
        // Compared with a tolerance because gaps such as 20 / 3 have no exact double.
        for (int32_t i = 0; i < offsets.GetCount(); ++i)
            EXPECT_NEAR(offsets[i], c.offsets[size_t(i)], 1e-9) << i;
    }
}

TEST_F(GOVRepeatSupportTest, AFixedNumberAtTheLimitIsStillPlacedAndAStatusAlreadySetStops) {
    GTable<double> offsets;
    int32_t status = 0;
    // 2^20 = 1048576 is the largest number still placed; the table above shows one more being
    // refused. The copies step by 1 and run far past the region of 10, which does not limit a
    // fixed number without distribution.
    Support::ComputeRepeatOffsets(1, 10,
                                  RepeatOf(Support::kFixedNumber, 0, false,
                                           Support::kMinimumDistance, Support::kBetweenEdges,
                                           1 << 20),
                                  offsets, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(offsets.GetCount(), 1 << 20);
    GTable<double> none;
    // The status goes in as well as out. A 2 from an earlier call is kept, and not even the single
    // copy of kNoRepeat is added, so calls can be chained and checked once at the end.
    status = 2;
    Support::ComputeRepeatOffsets(20, 100, RepeatOf(Support::kNoRepeat, 10), none, status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(GOVRepeatSupportTest, PositionsPairEveryColumnWithEveryRowColumnsOutside) {
    GTable<GMatrix> positions;
    int32_t status = 0;
    // Two columns 30 apart, three rows 15 apart.
    Support::ComputeRepeatPositions(
        GRectBase<double>(0, 0, 20, 10), GRectBase<double>(0, 0, 50, 50),
        RepeatOf(Support::kFillRegion, 10), RepeatOf(Support::kFillRegion, 5), positions, status);
    // Columns: truncate((50 + 10) / (20 + 10)) = 2, at 0 and 30. Rows: truncate((50 + 5) / (10 +
    // 5)) = 3, at 0, 15 and 30. That makes 2 * 3 = 6 positions.
    ASSERT_EQ(status, 0);
    // Each pair is x, then y. All rows of one column come before the next column, and a caller
    // that counts through the positions depends on this order.
    const double expected[][2] = {{0, 0}, {0, 15}, {0, 30}, {30, 0}, {30, 15}, {30, 30}};
    ASSERT_EQ(positions.GetCount(), 6);
    for (int32_t i = 0; i < 6; ++i) {
        // mE and mF carry the shift of the copy; the factors mA and mD stay 1, so copies are moved
        // but not scaled.
        EXPECT_EQ(positions[i].mE, expected[i][0]) << i;
        EXPECT_EQ(positions[i].mF, expected[i][1]) << i;
        EXPECT_EQ(positions[i].mA, 1);
        EXPECT_EQ(positions[i].mD, 1);
    }
    // 2^11 columns by 2^10 rows are more copies than a placement makes.
    GTable<GMatrix> tooMany;
    status = 0;
    // Either number alone is within the limit of 2^20, but together they make 2^21 positions. The
    // limit therefore has to hold for the product and not just for each direction.
    const Record columns = RepeatOf(Support::kFixedNumber, 0, false, Support::kMinimumDistance,
                                    Support::kBetweenEdges, 1 << 11);
    const Record rows = RepeatOf(Support::kFixedNumber, 0, false, Support::kMinimumDistance,
                                 Support::kBetweenEdges, 1 << 10);
    Support::ComputeRepeatPositions(GRectBase<double>(0, 0, 1, 1), GRectBase<double>(0, 0, 10, 10),
                                    columns, rows, tooMany, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(tooMany.GetCount(), 0);
    // A failing direction leaves the other unasked and adds nothing.
    GTable<GMatrix> none;
    status = 0;
    // An object 20 wide does not fit a region 10 wide, so the columns fail with status 1. The rows
    // alone would have given one copy, yet the table must stay empty.
    Support::ComputeRepeatPositions(
        GRectBase<double>(0, 0, 20, 20), GRectBase<double>(0, 0, 10, 100),
        RepeatOf(Support::kFillRegion, 10), RepeatOf(Support::kNoRepeat, 0), none, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(none.GetCount(), 0);
}

// The corner rule applies only when there is more than one copy and the object is moved to a
// corner; without either, differing anchors are accepted. The distance rule is checked for both
// directions.
TEST_F(GOVRepeatSupportTest, ValidationWantsOneCornerAndADistanceBetweenCentresAboveZero) {
    // The expected texts keep their %1: validation returns the message with the line number still
    // to be filled in.
    const std::string corner = "Line %1: When adding multiple copies, the same corner should be "
                               "used to position the graphic elements in the region.";
    const std::string distance =
        "Line %1: When adding multiple copies, the distance between centers should be larger "
        "than 0.";
    const Record none = RepeatOf(Support::kNoRepeat, 0);
    const Record fill = RepeatOf(Support::kFillRegion, 10);
    // At 0 between centres all copies would lie on top of each other. At 0 between edges they
    // still step by their own size, which is why only this way of measuring is refused.
    const Record centresAtZero = RepeatOf(Support::kFillRegion, 0, false, Support::kMinimumDistance,
                                          Support::kBetweenCenters);
    struct Case {
        const char* what;
        Record horizontal, vertical;
        bool moveToCorner;
        int32_t blockAnchor, regionAnchor;
        // Null marks a case that must be valid; otherwise it points to the one message expected.
        const std::string* message;
    };
    const Case cases[] = {
        {"one copy from different corners", none, none, true, 1, 4, nullptr},
        {"copies from different corners", fill, none, true, 1, 4, &corner},
        {"copies from one corner", fill, fill, true, 3, 3, nullptr},
        {"copies without moving to a corner", none, fill, false, 1, 4, nullptr},
        {"columns at 0 between centres", centresAtZero, none, false, 0, 0, &distance},
        {"rows at 0 between centres", none, centresAtZero, false, 0, 0, &distance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GString message;
        const bool valid = Support::ValidateRepeat(c.horizontal, c.vertical, c.moveToCorner,
                                                   c.blockAnchor, c.regionAnchor, message);
        // The result and the message go together: a message is looked at only where validation is
        // expected to fail.
        EXPECT_EQ(valid, c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(GString::ToStdString(message, GUtf8EncodingGet()), *c.message);
        }
    }
}

TEST_F(GOVRepeatSupportTest, TheFiveSettingsRoundTripAndAWrongTypeStopsTheLoad) {
    // Five settings carry the six fields of a record, because the mode setting holds the repeat
    // type and the distribute flag as a pair.
    const GBuffer mode("HRepeat"), number("HNumber"), distance("HDistance"),
        distanceType("HDistanceType"), between("HBetween");
    // Serves here only as a holder of settings; its own operation is never run.
    GOVSelectOperator visitor(GOVSelectOperator::kSelectAll);
    // Differs from the published record below in every field, so a setting that was declared but
    // not published would come back with a visibly wrong value.
    Record defaults = RepeatOf(Support::kNoRepeat, 20);
    Support::DeclareRepeatSettings(visitor, mode, number, distance, distanceType, between,
                                   defaults);
    const Record set = RepeatOf(Support::kFillRegion, 12.5, true, Support::kMaximumDistance,
                                Support::kBetweenCenters, 7);
    Support::PublishRepeatSettings(visitor, mode, number, distance, distanceType, between, set);
    const auto* pair = GetValueAs<Support::RepeatMode>(visitor.GetSetting(mode).Get());
    // GetValueAs is used through a pointer that may be null, so the pair must be there before its
    // members are read.
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->first, Support::kFillRegion);
    EXPECT_TRUE(pair->second);
    Record read;
    Support::LoadRepeatSettings(visitor, mode, number, distance, distanceType, between, read);
    EXPECT_EQ(read.repeatType, Support::kFillRegion);
    EXPECT_TRUE(read.distribute);
    EXPECT_EQ(read.fixedNumber, 7);
    EXPECT_EQ(read.distance, 12.5);
    EXPECT_EQ(read.distanceType, Support::kMaximumDistance);
    EXPECT_EQ(read.betweenType, Support::kBetweenCenters);

    // The distance as a long: the load stops there, the types after it stay unread.
    visitor.SetSetting(distance, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    Record partial;
    // Caught by hand and not with EXPECT_THROW, because the error id and the state of the record
    // afterwards are checked too.
    try {
        Support::LoadRepeatSettings(visitor, mode, number, distance, distanceType, between,
                                    partial);
        ADD_FAILURE() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), GException::kGeneral);
    }
    // The load is not all or nothing. The number, read before the distance, already has its stored
    // 7, while the distance type keeps the record's initial kMinimumDistance although the visitor
    // holds kMaximumDistance. After an exception the record is thus a mixture and not a usable
    // result.
    EXPECT_EQ(partial.fixedNumber, 7);
    EXPECT_EQ(partial.distanceType, Support::kMinimumDistance);
}

} // namespace govrepeatsupporttest
