// Colour specs converted between colour spaces: the process shortcut of Separation and DeviceN
// colours, single-colorant targets by lightness, uncoloured patterns, missing profiles, and
// ICC conversions compared with Little CMS's transicc.

#include "graphics/objectcolour/GOColorSpecConversion.h"

#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/objectcolour/GOConversionProfiles.h"
#include "model/GOException.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOTintValue.h"
#include "model/elements/GOUncoloredTilingColorSpace.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GORGBValue.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorspecconversiontest {

using namespace objectcolourtest;

// transicc computes in floating point, the engine through 16-bit transforms.
constexpr double kToolTolerance = 0.0005;
// The engine's 16-bit transform samples a profile's output tables on Little CMS's grid, which
// transicc evaluates exactly: into a table-based CMYK profile the two part by up to a 1000th.
constexpr double kTableOutputTolerance = 0.001;

TEST(GOColorSpecConversion, TintFromLightness) {
    struct Case {
        double lightness;
        double full;
        double tint;
    } const cases[] = {
        {70, 40, 0.5}, // a colour of L* 70 into a colorant of L* 40 at full tint
        {100, 40, 0},  // white needs no ink
        {20, 40, 1},   // darker than the full tint: limited to 1
        {50, 100, 0},  // a colorant that leaves paper white never gets ink
        {0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lightness << " over " << c.full);
        EXPECT_DOUBLE_EQ(c.tint, TintFromLightness(c.lightness, c.full));
    }
}

TEST(GOColorSpecConversion, MissingProfileErrorsByEngineKind) {
    struct Case {
        int32_t kind;
        int32_t id;
    } const cases[] = {{2, 1121011}, {3, 1121012},  {4, 1121013}, {8, 1121014},
                       {6, 1112023}, {12, 1112023}, {0, 1112023}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        try {
            RaiseMissingProfileError(c.kind);
            ADD_FAILURE() << "no exception";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(c.id, e.GetErrorId());
        }
    }
}

class GOColorSpecConversionTest : public ObjectColourTest {
protected:
    struct Converted {
        bool present = false;
        bool changed = false;
        std::vector<double> components;
        GOColorSpaceResource* space = nullptr;
    };

    Converted Convert(const GOColorSpec& source, GOColorSpaceResource& target, bool managed,
                      int32_t intent = 3, bool blackPoint = false) {
        GAutoPtr<GOColorSpec> out;
        Converted result;
        ConvertTintValueImp(out, result.changed, source, target, kGOConvertPath, managed, intent,
                            blackPoint, GTable<GFunction*>(), nullptr, nullptr);
        if (out.Get()) {
            result.present = true;
            result.components = ComponentsOf(*out);
            result.space = out->GetColorSpace();
        }
        return result;
    }

    GOColorSpec Tint(GOColorSpaceResource* space, double tint) {
        return GOColorSpec(space, std::make_unique<GOTintValue>(tint));
    }
    GOColorSpec Colour(GOColorSpaceResource* space, std::initializer_list<double> values) {
        return GOColorSpec(space, std::unique_ptr<GOColorValue>(NValue(values)));
    }
    GOColorSpaceResource* LabSpace() { return GOObjectFactory::CreateLabSpace(mPdf, false); }

    static void ExpectComponents(const std::vector<double>& expected,
                                 const std::vector<double>& actual, double tolerance) {
        ASSERT_EQ(expected.size(), actual.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(expected[i], actual[i], tolerance) << "component " << i;
    }
};

// Separation and DeviceN colours of process colorants become DeviceCMYK colours directly; the
// conversion counts as a change even into DeviceCMYK itself.
TEST_F(GOColorSpecConversionTest, ProcessColorantsBecomeCMYK) {
    Unmanaged();
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* cyan = CMYKSpot("Cyan", 1, 0, 0, 0);
    const Converted fromCyan = Convert(Tint(cyan, 0.4), *cmyk, false);
    ASSERT_TRUE(fromCyan.present);
    EXPECT_TRUE(fromCyan.changed);
    EXPECT_EQ(fromCyan.space, cmyk);
    ExpectComponents({0.4, 0, 0, 0}, fromCyan.components, 1e-12);

    GOColorSpaceResource* deviceN = DeviceN({"Magenta", "None", "Black"}, {}, false);
    const Converted fromDeviceN = Convert(Colour(deviceN, {0.2, 0.9, 0.5}), *cmyk, false);
    ASSERT_TRUE(fromDeviceN.present);
    EXPECT_TRUE(fromDeviceN.changed);
    ExpectComponents({0, 0.2, 0, 0.5}, fromDeviceN.components, 1e-12);
}

TEST_F(GOColorSpecConversionTest, SingleColorantTargetsWithoutReference) {
    Unmanaged();
    GOColorSpaceResource* spot = CMYKSpot("Orange", 0, 0.5, 1, 0);
    struct Case {
        const char* name;
        GOColorSpec source;
        double tint;
    } const cases[] = {
        {"gray 0.3", Colour(DeviceSpace("DeviceGray"), {0.3}), 0.7},
        {"white", Colour(DeviceSpace("DeviceRGB"), {1, 1, 1}), 0},
        {"black", Colour(DeviceSpace("DeviceRGB"), {0, 0, 0}), 1},
        {"no ink", Colour(DeviceSpace("DeviceCMYK"), {0, 0, 0, 0}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Converted result = Convert(c.source, *spot, false);
        ASSERT_TRUE(result.present);
        EXPECT_TRUE(result.changed);
        EXPECT_EQ(result.space, spot);
        ExpectComponents({c.tint}, result.components, 1e-9);
    }

    // The same space, or one of the same definition: an unchanged copy.
    GOColorSpaceResource* twin = CMYKSpot("Orange", 0, 0.5, 1, 0);
    ASSERT_NE(twin, spot);
    for (GOColorSpaceResource* target : {spot, twin}) {
        const Converted same = Convert(Tint(spot, 0.35), *target, false);
        ASSERT_TRUE(same.present);
        EXPECT_FALSE(same.changed);
        EXPECT_EQ(same.space, spot);
        ExpectComponents({0.35}, same.components, 0);
    }
}

TEST_F(GOColorSpecConversionTest, SingleColorantTargetsByLabLightness) {
    Unmanaged();
    const GSharedObject<GOColorSpaceResource> lab(LabSpace());
    struct Case {
        const char* name;
        double sourceL;
        double fullTintL;
        double tint;
    } const cases[] = {
        {"L* 70 into L* 40", 70, 40, 0.5},
        {"a colorant that leaves white", 70, 100, 0},
        {"darker than the full tint", 20, 40, 1},
        {"white", 100, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorSpaceResource* spot = LabSpot("Spot", c.fullTintL, 0, 0);
        GAutoPtr<GOColorSpec> out;
        bool changed = false;
        GOTintConversionSettings settings;
        settings.mObjectType = 1;
        ConvertToSingleColorant(out, &changed, Colour(lab.Get(), {c.sourceL, 0, 0}), *spot, lab,
                                settings);
        ASSERT_NE(out.Get(), nullptr);
        EXPECT_TRUE(changed);
        ExpectComponents({c.tint}, ComponentsOf(*out), 1e-6);
    }
    // Other targets are not single-colorant targets.
    GAutoPtr<GOColorSpec> out;
    bool changed = false;
    ConvertToSingleColorant(out, &changed, Colour(lab.Get(), {50, 0, 0}),
                            *DeviceSpace("DeviceGray"), lab, GOTintConversionSettings());
    EXPECT_EQ(out.Get(), nullptr);
    EXPECT_FALSE(changed);
}

TEST_F(GOColorSpecConversionTest, UncolouredPatternsKeepTheirPattern) {
    Unmanaged();
    GOColorSpaceResource* patternSpace =
        GOObjectFactory::CreatePatternSpace(mPdf, *DeviceSpace("DeviceCMYK"));
    GOColorSpaceResource* tiling =
        GOObjectFactory::Instance()->CreateUncoloredTilingSpace(patternSpace);
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const Converted result = Convert(Colour(tiling, {0, 0, 0, 0}), *rgb, false);
    ASSERT_TRUE(result.present);
    ASSERT_NE(result.space, nullptr);
    EXPECT_EQ(result.space->GetType(), GOColorSpaceResource::kUncoloredTilingPattern);
    EXPECT_EQ(result.space->GetBaseSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
    ExpectComponents({1, 1, 1}, result.components, 1e-9);

    // Into a Separation: the tint, in a pattern over the Separation.
    GOColorSpaceResource* spot = CMYKSpot("Orange", 0, 0.5, 1, 0);
    const Converted tint = Convert(Colour(tiling, {0, 0, 0, 1}), *spot, false);
    ASSERT_TRUE(tint.present);
    EXPECT_EQ(tint.space->GetType(), GOColorSpaceResource::kUncoloredTilingPattern);
    EXPECT_TRUE(tint.space->GetBaseSpace()->IsEquivalent(*spot));
    ExpectComponents({1}, tint.components, 1e-9);
}

TEST_F(GOColorSpecConversionTest, ColoursThatCannotBeConverted) {
    Unmanaged();
    static const uint8_t kLookup[6] = {0, 0, 0, 255, 255, 255};
    GOColorSpaceResource* indexed = GOObjectFactory::CreateIndexedSpace(
        mPdf, *DeviceSpace("DeviceRGB"), 1, GBuffer(kLookup, 6));
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    // An Indexed target has no engine space.
    EXPECT_FALSE(Convert(Colour(rgb, {1, 0, 0}), *indexed, false).present);
    // A colour without a value, and one without a space.
    EXPECT_FALSE(Convert(GOColorSpec(rgb), *DeviceSpace("DeviceGray"), false).present);
    EXPECT_FALSE(Convert(GOColorSpec(), *DeviceSpace("DeviceGray"), false).present);
    // An Indexed source goes through its palette.
    const Converted white = Convert(Colour(indexed, {1}), *DeviceSpace("DeviceGray"), false);
    ASSERT_TRUE(white.present);
    EXPECT_TRUE(white.changed);
    ExpectComponents({1}, white.components, 1e-9);
}

TEST_F(GOColorSpecConversionTest, MissingProfilesOfManagedConversions) {
    ManageColours();
    SetNoWorkingProfile(GCICCProfile::kKindRGB, true);
    SetNoWorkingProfile(GCICCProfile::kKindGray, false);
    struct Case {
        const char* name;
        GOColorSpec source;
        GOColorSpaceResource* target;
        int32_t id;
    } const cases[] = {
        {"RGB source", Colour(DeviceSpace("DeviceRGB"), {1, 0, 0}), DeviceSpace("DeviceCMYK"),
         1121012},
        {"gray target first", Colour(DeviceSpace("DeviceRGB"), {1, 0, 0}),
         DeviceSpace("DeviceGray"), 1121011},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Convert(c.source, *c.target, true);
            ADD_FAILURE() << "no exception";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(c.id, e.GetErrorId());
        }
    }
    // Without colour management the device formulas need no profile.
    EXPECT_TRUE(
        Convert(Colour(DeviceSpace("DeviceRGB"), {1, 0, 0}), *DeviceSpace("DeviceGray"), false)
            .present);
}

// ICC conversions through the working and embedded profiles give what transicc gives on the same
// profiles with the same intent and compensation.
TEST_F(GOColorSpecConversionTest, ICCConversionsAsTransiccGives) {
    ManageColours();
    const std::vector<std::vector<double>> cmykColours = {
        {0, 0, 0, 0}, {1, 0, 0, 0}, {0.2, 0.7, 0.1, 0.05}, {0.5, 0.5, 0.5, 0.5}, {0, 0, 0, 1}};
    const std::vector<std::vector<double>> rgbColours = {
        {1, 1, 1}, {1, 0, 0}, {0.2, 0.6, 0.9}, {0.5, 0.5, 0.5}, {0, 0, 0}};
    struct Case {
        const char* name;
        GOColorSpaceResource* source;
        GOColorSpaceResource* target;
        std::string sourceProfile;
        ToolSpace from;
        std::string targetProfile;
        ToolSpace to;
        int32_t intent;
        int toolIntent;
        bool blackPoint;
        const std::vector<std::vector<double>>* colours;
        double tolerance = kToolTolerance;
    } const cases[] = {
        {"working CMYK to working RGB, relative", DeviceSpace("DeviceCMYK"),
         DeviceSpace("DeviceRGB"), kCMYKProfile, ToolSpace::kCMYK, kRGBProfile, ToolSpace::kRGB, 3,
         1, false, &cmykColours},
        {"working CMYK to working RGB, perceptual with compensation", DeviceSpace("DeviceCMYK"),
         DeviceSpace("DeviceRGB"), kCMYKProfile, ToolSpace::kCMYK, kRGBProfile, ToolSpace::kRGB, 1,
         0, true, &cmykColours},
        {"embedded RGB to working CMYK, relative", ICCBased(kOtherRGBProfile, 3),
         DeviceSpace("DeviceCMYK"), kOtherRGBProfile, ToolSpace::kRGB, kCMYKProfile,
         ToolSpace::kCMYK, 3, 1, false, &rgbColours, kTableOutputTolerance},
        {"working RGB to embedded RGB, absolute", DeviceSpace("DeviceRGB"),
         ICCBased(kOtherRGBProfile, 3), kRGBProfile, ToolSpace::kRGB, kOtherRGBProfile,
         ToolSpace::kRGB, 4, 3, false, &rgbColours},
        {"working RGB to working gray, relative", DeviceSpace("DeviceRGB"),
         DeviceSpace("DeviceGray"), kRGBProfile, ToolSpace::kRGB, kGrayProfile, ToolSpace::kGray, 3,
         1, false, &rgbColours},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto expected = Transicc(c.sourceProfile, c.from, c.targetProfile, c.to, c.toolIntent,
                                       c.blackPoint, *c.colours);
        ASSERT_EQ(expected.size(), c.colours->size()) << "transicc";
        for (size_t i = 0; i < c.colours->size(); ++i) {
            SCOPED_TRACE(i);
            const std::vector<double>& v = (*c.colours)[i];
            GTable<double> table;
            for (double x : v)
                table.Append(x);
            const GOColorSpec source(c.source, std::make_unique<GOColorNValue>(table));
            const Converted result = Convert(source, *c.target, true, c.intent, c.blackPoint);
            ASSERT_TRUE(result.present);
            EXPECT_TRUE(result.changed);
            ExpectComponents(expected[i], result.components, c.tolerance);
        }
    }
}

// Colours converted one after the other follow every change of what decides their converter:
// the working profile, the intent, compensation and the installed engine.
TEST_F(GOColorSpecConversionTest, SuccessiveColoursFollowProfileIntentAndEngineChanges) {
    ManageColours();
    // CMYK tables sampled on Little CMS's 16-bit grid: within the table tolerance of transicc.
    const std::vector<std::vector<double>> colours = {{0.2, 0.7, 0.1, 0.05}, {0.5, 0.5, 0.5, 0.5}};
    struct Step {
        const char* name;
        std::string rgbProfile;
        int32_t intent;
        int toolIntent;
        bool blackPoint;
    } const steps[] = {
        {"sRGB, relative", kRGBProfile, 3, 1, false},
        {"Adobe RGB, relative", kOtherRGBProfile, 3, 1, false},
        {"sRGB, perceptual", kRGBProfile, 1, 0, false},
        {"sRGB, perceptual with compensation", kRGBProfile, 1, 0, true},
        {"sRGB, relative again", kRGBProfile, 3, 1, false},
    };
    std::vector<double> previous;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        SetWorkingProfile(GCICCProfile::kKindRGB, step.rgbProfile, true);
        const auto expected = Transicc(kCMYKProfile, ToolSpace::kCMYK, step.rgbProfile,
                                       ToolSpace::kRGB, step.toolIntent, step.blackPoint, colours);
        ASSERT_EQ(expected.size(), colours.size()) << "transicc";
        // Each step gives other colours than the one before, so a converter kept too long shows.
        if (!previous.empty()) {
            double largest = 0;
            for (size_t i = 0; i < 3; ++i)
                largest = std::max(largest, std::fabs(previous[i] - expected[0][i]));
            EXPECT_GT(largest, 0.005);
        }
        previous = expected[0];
        for (size_t i = 0; i < colours.size(); ++i) {
            SCOPED_TRACE(i);
            const GOColorSpec source(DeviceSpace("DeviceCMYK"),
                                     std::make_unique<GOCMYKValue>(colours[i][0], colours[i][1],
                                                                   colours[i][2], colours[i][3]));
            const Converted result =
                Convert(source, *DeviceSpace("DeviceRGB"), true, step.intent, step.blackPoint);
            ASSERT_TRUE(result.present);
            ExpectComponents(expected[i], result.components, kTableOutputTolerance);
            // A converter made afresh gives the very same colour.
            GCDefaultConverterFactory::Instance()->ReleaseCaches();
            const Converted fresh =
                Convert(source, *DeviceSpace("DeviceRGB"), true, step.intent, step.blackPoint);
            ASSERT_TRUE(fresh.present);
            EXPECT_EQ(result.components, fresh.components);
        }
    }
    // Without an engine the next colour fails as the first would; with the engine back it
    // converts again.
    const int32_t engineType = GCDefaultConverterFactory::Instance()->GetType();
    const GOColorSpec source(
        DeviceSpace("DeviceCMYK"),
        std::make_unique<GOCMYKValue>(colours[0][0], colours[0][1], colours[0][2], colours[0][3]));
    GCDefaultConverterFactory::SetConverterFactory(new GCUnavailableConverterFactory);
    try {
        Convert(source, *DeviceSpace("DeviceRGB"), true);
        ADD_FAILURE() << "no exception without an engine";
    } catch (const GCSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1200012);
    }
    Settings().SetEngineType(engineType);
    const Converted again = Convert(source, *DeviceSpace("DeviceRGB"), true);
    ASSERT_TRUE(again.present);
    const auto expected =
        Transicc(kCMYKProfile, ToolSpace::kCMYK, kRGBProfile, ToolSpace::kRGB, 1, false, colours);
    ASSERT_EQ(expected.size(), colours.size()) << "transicc";
    ExpectComponents(expected[0], again.components, kTableOutputTolerance);
}

// A device link of the settings for the pair replaces both profiles.
TEST_F(GOColorSpecConversionTest, DeviceLinksReplaceTheProfiles) {
    ManageColours();
    scratch::ScratchFolder folder;
    ASSERT_TRUE(InstallCMYKToRGBLink(folder.Path("cmyk-to-rgb.icc"))) << "linkicc";
    // No source profile is needed with the link.
    SetNoWorkingProfile(GCICCProfile::kKindCMYK, true);
    const std::vector<std::vector<double>> colours = {{0.2, 0.7, 0.1, 0.05}, {0, 0, 0, 1}};
    const auto expected =
        Transicc(kCMYKProfile, ToolSpace::kCMYK, kRGBProfile, ToolSpace::kRGB, 1, false, colours);
    ASSERT_EQ(expected.size(), colours.size());
    for (size_t i = 0; i < colours.size(); ++i) {
        GTable<double> table;
        for (double x : colours[i])
            table.Append(x);
        const GOColorSpec source(DeviceSpace("DeviceCMYK"), std::make_unique<GOColorNValue>(table));
        const Converted result = Convert(source, *DeviceSpace("DeviceRGB"), true, 3);
        ASSERT_TRUE(result.present);
        // A link made by the tool is sampled: a step of 8 bits.
        ExpectComponents(expected[i], result.components, 4.0e-3);
    }
}

// Device colours converted on two threads in turn, each refilling every kept route with
// conversions of other spaces and intents between the other's colours, give what one thread
// alone gives; the worker's routes go with it.
class DeviceTintThreadsTest : public GOColorSpecConversionTest {
protected:
    struct Route {
        const char* source;
        const char* target;
        int32_t intent;
    };
    struct Result {
        bool converted = false;
        std::vector<double> components;
        bool operator==(const Result& other) const {
            return converted == other.converted && components == other.components;
        }
    };
    // More conversions than routes are kept, so that every round refills every slot.
    static constexpr Route kRoutes[] = {
        {"DeviceCMYK", "DeviceRGB", 3},  {"DeviceCMYK", "DeviceRGB", 1},
        {"DeviceRGB", "DeviceCMYK", 3},  {"DeviceRGB", "DeviceCMYK", 1},
        {"DeviceGray", "DeviceCMYK", 3}, {"DeviceRGB", "DeviceGray", 3},
    };
    static constexpr size_t kRouteCount = sizeof(kRoutes) / sizeof(kRoutes[0]);

    GOColorSpec SourceColour(const char* space) {
        const std::string name = space;
        if (name == "DeviceCMYK")
            return GOColorSpec(DeviceSpace(space),
                               std::make_unique<GOCMYKValue>(0.2, 0.7, 0.1, 0.05));
        if (name == "DeviceRGB")
            return GOColorSpec(DeviceSpace(space), std::make_unique<GORGBValue>(0.2, 0.6, 0.9));
        return GOColorSpec(DeviceSpace(space), std::make_unique<GOTintValue>(0.35));
    }
    Result ConvertRoute(const Route& route) {
        const GOColorSpec source = SourceColour(route.source);
        double converted[4] = {};
        int32_t count = -1;
        Result result;
        result.converted =
            ConvertDeviceTintComponents(converted, count, source, *DeviceSpace(route.target),
                                        kGOConvertPath, route.intent, false);
        result.components.assign(converted, converted + std::max<int32_t>(count, 0));
        return result;
    }
};

TEST_F(DeviceTintThreadsTest, ThreadsInTurnGiveTheSingleThreadColours) {
    ManageColours();
    std::vector<Result> expected;
    for (const Route& route : kRoutes) {
        expected.push_back(ConvertRoute(route));
        EXPECT_TRUE(expected.back().converted) << route.source << " to " << route.target;
    }
    // The threads take turns, so that neither converts while the other does: the worker one
    // conversion, the main thread all the others, which refill every slot between two of the
    // worker's colours.
    std::mutex mutex;
    std::condition_variable turnChanged;
    bool workerTurn = false;
    constexpr int kRounds = 3;
    std::vector<Result> workerResults;
    std::thread worker([&] {
        for (int round = 0; round < kRounds; ++round) {
            for (size_t i = 0; i < kRouteCount; ++i) {
                std::unique_lock<std::mutex> lock(mutex);
                turnChanged.wait(lock, [&] { return workerTurn; });
                workerResults.push_back(ConvertRoute(kRoutes[i]));
                workerTurn = false;
                turnChanged.notify_all();
            }
        }
    });
    std::vector<std::pair<size_t, Result>> mainResults;
    for (int round = 0; round < kRounds; ++round) {
        for (size_t i = 0; i < kRouteCount; ++i) {
            std::unique_lock<std::mutex> lock(mutex);
            for (size_t j = 1; j < kRouteCount; ++j) {
                const size_t other = (i + j) % kRouteCount;
                mainResults.emplace_back(other, ConvertRoute(kRoutes[other]));
            }
            workerTurn = true;
            turnChanged.notify_all();
            turnChanged.wait(lock, [&] { return !workerTurn; });
        }
    }
    worker.join();
    ASSERT_EQ(workerResults.size(), kRounds * kRouteCount);
    for (size_t i = 0; i < workerResults.size(); ++i)
        EXPECT_TRUE(workerResults[i] == expected[i % kRouteCount]) << "worker colour " << i;
    for (size_t i = 0; i < mainResults.size(); ++i)
        EXPECT_TRUE(mainResults[i].second == expected[mainResults[i].first]) << "main colour " << i;
    // With the worker gone, its routes with it, this thread's colours are still the same.
    for (size_t i = 0; i < kRouteCount; ++i)
        EXPECT_TRUE(ConvertRoute(kRoutes[i]) == expected[i]) << "after the worker, route " << i;
}

// A colour converted on a thread's way out, after its kept routes have gone, takes the general
// way and gives the colour that way gives.
struct WayOutConversion {
    std::function<void()> mConvert;
    ~WayOutConversion() {
        if (mConvert)
            mConvert();
    }
};

TEST_F(DeviceTintThreadsTest, ColoursConvertedAfterTheRoutesHaveGone) {
    ManageColours();
    const Route& route = kRoutes[0];
    const GOColorSpec source = SourceColour(route.source);
    const Converted general =
        Convert(source, *DeviceSpace(route.target), true, route.intent, false);
    ASSERT_TRUE(general.present);
    bool ran = false;
    bool tookRoute = true;
    Converted wayOut;
    std::thread worker([&] {
        // Made before the thread's routes, so it goes after them.
        thread_local WayOutConversion late;
        late.mConvert = [&] {
            ran = true;
            double converted[4];
            int32_t count = 0;
            tookRoute =
                ConvertDeviceTintComponents(converted, count, source, *DeviceSpace(route.target),
                                            kGOConvertPath, route.intent, false);
            wayOut = Convert(source, *DeviceSpace(route.target), true, route.intent, false);
        };
        // The routes of this thread come to be here.
        EXPECT_TRUE(ConvertRoute(route).converted);
    });
    worker.join();
    ASSERT_TRUE(ran);
    EXPECT_FALSE(tookRoute);
    ASSERT_TRUE(wayOut.present);
    EXPECT_EQ(general.components, wayOut.components);
}

class ShadingNeedsConversionTest : public GOColorSpecConversionTest {
protected:
    GOShadingResource* Shading(GOColorSpaceResource* space) {
        const GADict dict(mPdf, GAObjectImp::kCreateIndirect);
        dict.Put("ShadingType", Number(2));
        // Device spaces are names: a direct object belongs to one container, so each shading
        // gets a name of its own.
        const GAObject object = space->GetPDFObject();
        if (object.IsDirect()) {
            GBuffer family;
            space->GetFamilyName(family);
            dict.Put("ColorSpace", GAName(mPdf, family, GAObjectImp::kCreateDirect));
        } else {
            dict.Put("ColorSpace", object);
        }
        dict.Put("Coords", Numbers({0, 0, 1, 0}));
        const GADict function(mPdf, GAObjectImp::kCreateDirect);
        function.Put("FunctionType", Number(2));
        function.Put("Domain", Numbers({0, 1}));
        function.Put("N", Number(1));
        dict.Put("Function", function);
        return dynamic_cast<GOShadingResource*>(
            GOObjectFactory::Instance()->GetShadingResource(dict));
    }
};

TEST_F(ShadingNeedsConversionTest, ByBaseSpaceKindAndProfiles) {
    ManageColours();
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* spot = CMYKSpot("Orange", 0, 0.5, 1, 0);
    static const uint8_t kLookup[8] = {0, 0, 0, 0, 0, 0, 0, 255};
    GOColorSpaceResource* indexedCMYK =
        GOObjectFactory::CreateIndexedSpace(mPdf, *cmyk, 1, GBuffer(kLookup, 8));
    struct Case {
        const char* name;
        GOColorSpaceResource* shadingSpace;
        GOColorSpaceResource* target;
        bool managed;
        bool expected;
    } const cases[] = {
        {"CMYK to CMYK, one profile", cmyk, DeviceSpace("DeviceCMYK"), true, false},
        {"Indexed CMYK to CMYK", indexedCMYK, cmyk, true, false},
        {"CMYK to RGB", cmyk, DeviceSpace("DeviceRGB"), true, true},
        {"CMYK to embedded CMYK of the working profile", cmyk, ICCBased(kCMYKProfile, 4), true,
         true},
        {"CMYK to CMYK unmanaged", cmyk, DeviceSpace("DeviceCMYK"), false, false},
        {"CMYK to embedded CMYK unmanaged", cmyk, ICCBased(kCMYKProfile, 4), false, true},
        {"spot to itself", spot, spot, true, false},
        {"spot to another", spot, CMYKSpot("Green", 1, 0, 1, 0), true, true},
        {"spot to CMYK", spot, cmyk, true, true},
        {"CMYK to Indexed", cmyk, indexedCMYK, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().PushLayer();
        if (!c.managed)
            Unmanaged();
        GOShadingResource* shading = Shading(c.shadingSpace);
        ASSERT_NE(shading, nullptr);
        EXPECT_EQ(c.expected, ShadingNeedsConversion(*shading, *c.target));
        Settings().PopLayer();
    }
}

} // namespace gocolorspecconversiontest
