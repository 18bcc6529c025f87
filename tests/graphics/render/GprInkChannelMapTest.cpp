/*
 * Checks how an ink map turns spot, process and mixed colour spaces into process and spot
 * channels. A fixture builds named inks over CMYK plus an RGB and a CMYK raster space, and each
 * test gathers some of these into a map and queries it. The tests cover the order and codes of the
 * inks, single colours against the batch form, tint transforms and row lengths that do not fit,
 * and the references held by the caches. Spot channels follow the map's sorted order, not the
 * order in which spaces are handed to it.
 */
#include "graphics/render/GprInkChannelMap.h"

#include "core/text/GString.h"
#include "graphics/render/GprChannelValues.h"
#include "graphics/render/GprDoubleArray.h"
#include "tests/graphics/render/InkTestSupport.h"

namespace gprinkchannelmaptest {

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using inktestsupport::InkTest;

class GprInkChannelMapTest : public InkTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, so that whatever it prepares exists before the spaces
        // below are built.
        InkTest::SetUp();
        mOrange = CMYKSpot("Orange", 0, 0.5, 1, 0);
        mGreen = CMYKSpot("Green", 1, 0, 1, 0);
        mPurple = CMYKSpot("Purple", 0.5, 1, 0, 0);
        mRGB = GprProcessSpace(DeviceSpace("DeviceRGB"));
        mCMYK = GprProcessSpace(DeviceSpace("DeviceCMYK"));
    }
    static std::vector<std::string> SpotNames(const GprInkChannelMap& map) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < map.GetSpotCount(); ++i) {
            const GBuffer& name = map.GetSpotInk(i).GetName();
            // The length is passed explicitly, so the string does not depend on a terminator in
            // the buffer.
            out.emplace_back(name.Data(), name.Length());
        }
        return out;
    }

    // Type 0 demands the very space object of the raster, compared by pointer. Any other type
    // compares only the kind of space, since a colour that falls back to CMYK on an RGB raster has
    // no object here to compare with.
    static void ExpectValueSpace(int32_t type, const GprProcessSpace& raster,
                                 const GprProcessSpace& valueSpace) {
        if (type == 0)
            EXPECT_EQ(raster.GetSpace(), valueSpace.GetSpace());
        else
            EXPECT_EQ(type, valueSpace.GetSpace()->GetType());
    }

    GOColorSpaceResource* mOrange = nullptr;
    GOColorSpaceResource* mGreen = nullptr;
    GOColorSpaceResource* mPurple = nullptr;
    GprProcessSpace mRGB;
    GprProcessSpace mCMYK;
};

// One ink per spot name, sorted by the names' UTF-16 forms (upper case before lower, a prefix
// before the names it starts); process names, "None" and "All" are no inks.
TEST_F(GprInkChannelMapTest, GatheredSpacesGiveSortedSpotInks) {
    GSharedObject<GprInkChannelMap> map = InkMap(
        {mOrange, CMYKSpot("Black", 0, 0, 0, 1), DeviceNWith({"Cyan", "Green", "apple"}, "{ 0 }"),
         CMYKSpot("Oran", 0, 0.4, 1, 0), CMYKSpot("Orange", 0, 0.6, 1, 0),
         CMYKSpot("None", 0, 0, 0, 0), CMYKSpot("All", 1, 1, 1, 1)});
    // Seven spaces name nine colorants, and four inks remain: Black, Cyan, None and All drop out
    // and the second Orange merges with the first. "G" (0x47) sorts before "O" (0x4F) and "a"
    // (0x61).
    EXPECT_EQ(std::vector<std::string>({"Green", "Oran", "Orange", "apple"}), SpotNames(*map));
    EXPECT_EQ(std::vector<double>({0, 0, 0, 0}), Values(map->GetZeroSpotValues()));
    // The first occurrence of Orange stays: the second is not preferred to it.
    EXPECT_EQ(mOrange, map->GetSpotInk(2).GetSpace());

    // Codes 0 to 3 are the process inks in CMYK order, and a spot has 4 plus its index in the
    // sorted list, so Orange at index 2 gives 6. Negative codes are None (-1), All (-2) and a name
    // the map does not hold (-3). Lookup is case-sensitive: "orange" is unknown.
    const struct {
        const char* name;
        int32_t code;
    } codes[] = {{"None", -1},  {"All", -2},    {"Cyan", 0},   {"Magenta", 1},
                 {"Yellow", 2}, {"Black", 3},   {"Green", 4},  {"Orange", 6},
                 {"apple", 7},  {"Purple", -3}, {"orange", -3}};
    for (const auto& c : codes)
        EXPECT_EQ(c.code, map->GetColorantCode(GBuffer(c.name))) << c.name;

    // A map without spots still knows the process names, because their codes do not come from
    // gathered spaces.
    GprInkChannelMap empty;
    EXPECT_EQ(0, empty.GetSpotCount());
    EXPECT_EQ(-3, empty.GetColorantCode(GBuffer("Orange")));
    EXPECT_EQ(0, empty.GetColorantCode(GBuffer("Cyan")));
}

// Separation and DeviceN colours on the channels, with the channels they paint.
TEST_F(GprInkChannelMapTest, ColoursReachTheirChannels) {
    // Sorting puts Green at spot index 0 and Orange at 1, so the spot columns below read {Green,
    // Orange}.
    GSharedObject<GprInkChannelMap> map = InkMap({mOrange, mGreen});
    GOColorSpaceResource* none = CMYKSpot("None", 0, 0, 0, 1);
    GOColorSpaceResource* all = CMYKSpot("All", 1, 1, 1, 1);
    GOColorSpaceResource* cyan = CMYKSpot("Cyan", 1, 0, 0, 0);
    GOColorSpaceResource* cyanGreen = DeviceNWith({"Cyan", "Green"}, "{ 0 0 }");
    // Purple is no ink of the map: through the tint transform, (p, o) -> (0.5 p, p, 0, 0).
    GOColorSpaceResource* purpleOrange =
        DeviceNWith({"Purple", "Orange"}, "{ pop dup 0.5 mul exch 0 0 }");
    const int32_t kCMYK = GOColorSpaceResource::kDeviceCMYK;
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        std::initializer_list<double> tints;
        const GprProcessSpace* raster;
        int32_t valueType; // the raster's own space when 0
        // Values are in the value space, so "no ink" is 1 on RGB but 0 on CMYK, and All at 0.3
        // gives 1 - 0.3 = 0.7 on RGB. A process colorant or an unknown spot moves the values to
        // CMYK even on an RGB raster, which makes both process lists four long.
        std::vector<double> process;
        std::vector<double> spots;
        std::vector<int> processMask;
        // The mask follows the colorants named, not the values: beside the unknown Purple, Orange
        // is marked as painted although its value is 0, because the whole colour went through the
        // tint transform into the process channels.
        std::vector<int> spotMask;
    } cases[] = {
        {"None on RGB", none, {0.6}, &mRGB, 0, {1, 1, 1}, {0, 0}, {0, 0, 0}, {0, 0}},
        {"None on CMYK", none, {0.6}, &mCMYK, 0, {0, 0, 0, 0}, {0, 0}, {0, 0, 0, 0}, {0, 0}},
        {"All on RGB", all, {0.3}, &mRGB, 0, {0.7, 0.7, 0.7}, {0.3, 0.3}, {1, 1, 1}, {1, 1}},
        {"All on CMYK",
         all,
         {0.3},
         &mCMYK,
         0,
         {0.3, 0.3, 0.3, 0.3},
         {0.3, 0.3},
         {1, 1, 1, 1},
         {1, 1}},
        {"Cyan on RGB", cyan, {0.4}, &mRGB, kCMYK, {0.4, 0, 0, 0}, {0, 0}, {1, 0, 0, 0}, {0, 0}},
        {"Cyan on CMYK", cyan, {0.4}, &mCMYK, 0, {0.4, 0, 0, 0}, {0, 0}, {1, 0, 0, 0}, {0, 0}},
        {"spot on RGB", mOrange, {0.8}, &mRGB, 0, {1, 1, 1}, {0, 0.8}, {0, 0, 0}, {0, 1}},
        {"unknown spot",
         mPurple,
         {0.5},
         &mRGB,
         kCMYK,
         {0.25, 0.5, 0, 0},
         {0, 0},
         {1, 1, 1, 1},
         {0, 0}},
        {"Cyan and a spot on RGB",
         cyanGreen,
         {0.2, 0.9},
         &mRGB,
         kCMYK,
         {0.2, 0, 0, 0},
         {0.9, 0},
         {1, 0, 0, 0},
         {1, 0}},
        {"a spot beside an unknown one",
         purpleOrange,
         {0.6, 0.3},
         &mRGB,
         kCMYK,
         {0.3, 0.6, 0, 0},
         {0, 0},
         {1, 1, 1, 1},
         {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GOColorNValue> value(objectcolourtest::NValue(c.tints));
        GprChannelValues channels;
        GprProcessSpace valueSpace;
        // Single colours have one entry point per kind of space, while the mask and batch calls
        // further down take both kinds.
        if (c.space->GetType() == GOColorSpaceResource::kSeparation)
            map->SeparationToChannels(*value, *c.space, *c.raster, channels, valueSpace);
        else
            map->DeviceNToChannels(*value, *c.space, *c.raster, channels, valueSpace);
        ExpectValueSpace(c.valueType, *c.raster, valueSpace);
        EXPECT_EQ(c.process, Values(channels.mProcessValues));
        EXPECT_EQ(c.spots, Values(channels.mSpotValues));
        GTable<uint8_t> processMask;
        GTable<uint8_t> spotMask;
        map->GetPaintedChannels(*c.space, *c.raster, processMask, spotMask, valueSpace);
        ExpectValueSpace(c.valueType, *c.raster, valueSpace);
        EXPECT_EQ(c.processMask, Bytes(processMask));
        EXPECT_EQ(c.spotMask, Bytes(spotMask));

        // The batch form gives the same channels for every sample.
        GprDoubleArray samples;
        const int32_t n = int32_t(c.tints.size());
        // Two copies of the colour lie back to back, so tints {0.2, 0.9} become 0.2, 0.9, 0.2,
        // 0.9.
        samples.Resize(2 * n);
        int32_t at = 0;
        for (int32_t s = 0; s < 2; ++s)
            for (double t : c.tints)
                samples[at++] = t;
        GprDoubleArray process;
        GprDoubleArray spots;
        map->SamplesToChannels(samples, *c.space, *c.raster, process, spots, valueSpace);
        ExpectValueSpace(c.valueType, *c.raster, valueSpace);
        // The counts are asserted because the loops below index by them; a mismatch ends the whole
        // test, later cases included.
        ASSERT_EQ(int32_t(2 * c.process.size()), process.GetCount());
        ASSERT_EQ(int32_t(2 * c.spots.size()), spots.GetCount());
        for (int32_t s = 0; s < 2; ++s) {
            for (size_t k = 0; k < c.process.size(); ++k)
                EXPECT_EQ(c.process[k], process[int32_t(s * c.process.size() + k)]) << s << k;
            for (size_t k = 0; k < c.spots.size(); ++k)
                EXPECT_EQ(c.spots[k], spots[int32_t(s * c.spots.size() + k)]) << s << k;
        }
    }
}

// A tint transform that gives fewer outputs than its range ends with the function's exception,
// and a row ending in a partial sample leaves that sample out.
TEST_F(GprInkChannelMapTest, ShortTintTransformsAndPartialSamplesStayInBounds) {
    GSharedObject<GprInkChannelMap> map = InkMap({mOrange});
    // The empty procedure leaves just the two tints as results, where DeviceCMYK needs four.
    GOColorSpaceResource* shortTint = DeviceNWith({"Purple", "Teal"}, "{ }");
    std::unique_ptr<GOColorNValue> value(objectcolourtest::NValue({0.3, 0.6}));
    GprChannelValues channels;
    GprProcessSpace valueSpace;
    EXPECT_THROW(map->DeviceNToChannels(*value, *shortTint, mRGB, channels, valueSpace),
                 GException);

    // Two unknown colorants over DeviceCMYK: (p, t) -> (p, t, 0, 0).
    GOColorSpaceResource* unknown = DeviceNWith({"Purple", "Teal"}, "{ 0 0 }");
    GprDoubleArray samples;
    // Five values at two colorants each make two whole samples; the fifth, 0.5, has no partner.
    // That gives 2 * 4 process values and 2 * 1 spot values.
    samples.Resize(5);
    for (int32_t i = 0; i < 5; ++i)
        samples[i] = 0.1 * (i + 1);
    GprDoubleArray process;
    GprDoubleArray spots;
    map->SamplesToChannels(samples, *unknown, mRGB, process, spots, valueSpace);
    EXPECT_EQ(GOColorSpaceResource::kDeviceCMYK, valueSpace.GetSpace()->GetType());
    ASSERT_EQ(8, process.GetCount());
    ASSERT_EQ(2, spots.GetCount());
    const double expected[] = {0.1, 0.2, 0, 0, 0.3, 0.4, 0, 0};
    // A tolerance is needed because 0.1 * 3 is not exactly 0.3 in binary floating point.
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_NEAR(expected[i], process[i], 1e-12) << i;
    EXPECT_EQ(0.0, spots[0]);
    EXPECT_EQ(0.0, spots[1]);
}

// Each answer is kept under its space and holds a reference on it: the key's address cannot be
// freed and reused by another space while the map lives.
TEST_F(GprInkChannelMapTest, CachesHoldTheirKeys) {
    GSharedObject<GprInkChannelMap> map = InkMap({mOrange});
    GOColorSpaceResource* deviceN = DeviceNWith({"Cyan", "Orange"}, "{ 0 0 }");
    // Both counts are read before the first lookup, as the later checks measure what the caches
    // add to them.
    const int32_t separationRefs = mGreen->GetRefCount();
    const int32_t deviceNRefs = deviceN->GetRefCount();
    EXPECT_EQ(-3, map->GetSeparationCode(*mGreen));
    // The repeated lookup must hit the cache, so there is one entry and one added reference. An
    // unknown ink's -3 is cached like any other answer.
    EXPECT_EQ(-3, map->GetSeparationCode(*mGreen));
    EXPECT_EQ(1, map->GetSeparationCacheCount());
    EXPECT_EQ(separationRefs + 1, mGreen->GetRefCount());
    const GprInkChannelMap::CodeList& list = map->GetCodeList(*deviceN);
    // Codes keep the colorant order of the space: Cyan is 0, and Orange, the map's only spot, is 4
    // + 0.
    EXPECT_EQ(std::vector<int>({0, 4}), Bytes(list.mCodes));
    EXPECT_TRUE(list.mHasProcess);
    EXPECT_FALSE(list.mHasUnknownSpot);
    map->GetCodeList(*deviceN);
    EXPECT_EQ(1, map->GetCodeListCacheCount());
    EXPECT_EQ(deviceNRefs + 1, deviceN->GetRefCount());
    // Dropping the handle destroys the map, and its caches give back their references. The list
    // obtained above must not be read after this.
    map = GSharedObject<GprInkChannelMap>();
    EXPECT_EQ(separationRefs, mGreen->GetRefCount());
    EXPECT_EQ(deviceNRefs, deviceN->GetRefCount());
}

} // namespace gprinkchannelmaptest
