#include "graphics/colour/cmm/GZCMConverterFactory.h"

#include "core/files/GPathName.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCDeviceConverters.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/cmm/GZCMColorWorld.h"
#include "graphics/colour/cmm/GZCMConverter.h"
#include "graphics/colour/cmm/ZCMEngineLink.h"
#include "graphics/colour/cmm/ZCMEngineManager.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/colour/IccProfileBytes.h"
#include "tests/graphics/colour/cmm/CmmTestProfiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using ZCMConverterFactoryHandle = GSharedObject<GCICCProfile>;
using Colours = std::vector<std::vector<double>>;

const std::string kIccFolder = "/usr/share/color/icc/";
const std::string kSRGB = kIccFolder + "sRGB.icc";
const std::string kZCMConverterFactoryGray = kIccFolder + "Gray.icc";

// The engine converts through 16-bit transforms, as Little CMS called directly on the same
// profiles does here: the two agree to a step of 16 bits (Lab: its encoding's step).
constexpr double kDeviceStep = 1.0 / 65535;
constexpr double kLabStep = 255.0 / 65535;
// transicc against the 16-bit engine, as a share of a value's range: about a step of 8 bits,
// which the grid that Little CMS makes for a Lab source keeps within.
constexpr double kToolTolerance = 4.0e-3;

// transicc's units: RGB and gray 0..255, CMYK 0..100, Lab as it is.
double ToolUnit(int32_t kind) {
    switch (kind) {
    case GCICCProfile::kKindGray:
    case GCICCProfile::kKindRGB:
        return 255;
    case GCICCProfile::kKindCMYK:
        return 100;
    default:
        return 1;
    }
}

// The range the tolerance is a share of, in transicc's units (L* for Lab).
double ToleranceUnit(int32_t kind) {
    return kind == GCICCProfile::kKindLab ? 100 : ToolUnit(kind);
}

// The profiles that Little CMS makes for the tests, and the device links linkicc makes from
// them, once for the suite.
class Profiles {
public:
    Profiles() {
        mOk = cmmtest::WriteCMYKProfile(CMYK()) && cmmtest::WriteLabProfile(Lab()) &&
              cmmtest::WriteXYZProfile(XYZ());
        scratch::WriteFile(mFolder.Path("copy-of-srgb.icc"), ReadAll(kSRGB));
    }
    bool Ok() const { return mOk; }
    std::string CMYK() const { return mFolder.Path("cmyk.icc"); }
    std::string Lab() const { return mFolder.Path("lab.icc"); }
    std::string XYZ() const { return mFolder.Path("xyz.icc"); }
    std::string CopyOfSRGB() const { return mFolder.Path("copy-of-srgb.icc"); }
    // A copy of the gray profile of its own path, so of its own handle, written on first use.
    std::string CopyOfGray(int32_t index) const {
        const std::string path = mFolder.Path("copy-of-gray-" + std::to_string(index) + ".icc");
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0)
            scratch::WriteFile(path, ReadAll(kZCMConverterFactoryGray));
        return path;
    }
    std::string Path(const std::string& name) const { return mFolder.Path(name); }

    // linkicc's device link from source to destination for the engine intent, made once.
    std::string Link(const std::string& source, const std::string& destination, int intent,
                     bool blackPoint) {
        const std::string name = "link-" + std::to_string(mLinks.size()) + ".icc";
        for (const auto& link : mLinks) {
            if (link.source == source && link.destination == destination && link.intent == intent &&
                link.blackPoint == blackPoint)
                return link.path;
        }
        const std::string path = mFolder.Path(name);
        if (!cmmtest::Linkicc(path, source, destination, intent, blackPoint))
            return std::string();
        mLinks.push_back({source, destination, intent, blackPoint, path});
        return path;
    }

    static std::string ReadAll(const std::string& path) {
        std::string bytes;
        if (FILE* file = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
                bytes.append(buffer, n);
            std::fclose(file);
        }
        return bytes;
    }

private:
    struct MadeLink {
        std::string source;
        std::string destination;
        int intent;
        bool blackPoint;
        std::string path;
    };
    scratch::ScratchFolder mFolder;
    bool mOk = false;
    std::vector<MadeLink> mLinks;
};

std::unique_ptr<Profiles> gProfiles;

Profiles& SuiteProfiles() {
    return *gProfiles;
}

// A link that reports no channels, as an engine could for a colour space it cannot name.
class ChannelessLink : public ZCMEngineLink {
public:
    bool Transform(int32_t, const void*, void*) override { return true; }
    bool TransformColors(int32_t, const double*, double*) override { return true; }
};

class GZCMConverterFactoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gProfiles = std::make_unique<Profiles>(); }
    static void TearDownTestSuite() { gProfiles.reset(); }

    void SetUp() override {
        ASSERT_TRUE(SuiteProfiles().Ok());
        GCICCProfileCache::CreateInstance();
        ZCMModuleInit();
        // No system folders: the conversions name their profiles themselves.
        mManipulation = new PCPosixColorManipulation(GTable<GPathName>());
        GCColorManipulation::SetInstance(mManipulation);
        mManipulation->SetXYZProfile(Profile(SuiteProfiles().XYZ()));
    }
    void TearDown() override {
        GCColorManipulation::SetInstance(nullptr);
        ZCMModuleTerm();
        GCICCProfileCache::DestroyInstance();
    }

    static ZCMConverterFactoryHandle Profile(const std::string& path) {
        return GCICCProfileCache::Instance()->GetProfile(GPathName(path.c_str()));
    }
    static GCConverterFactory& Factory() { return *GCDefaultConverterFactory::Instance(); }

    // The converter the current factory makes for the request, or null.
    static GSmartPtr<GCConverter>
    Make(const GCColorSpace& source, const ZCMConverterFactoryHandle& sourceProfile,
         const GCColorSpace& target, const ZCMConverterFactoryHandle& targetProfile, int32_t intent,
         bool blackPoint,
         const ZCMConverterFactoryHandle& deviceLink = ZCMConverterFactoryHandle()) {
        const GCSourceObjectInfo info(GCObjectInfo::kGeneral, source, sourceProfile);
        GCConversionRequest request(info, target, targetProfile, intent);
        request.SetBlackPointCompensation(blackPoint);
        if (!deviceLink.IsNull())
            request.SetDeviceLink(deviceLink);
        GSmartPtr<GCConverter> converter;
        Factory().CreateICCConverter(converter, request);
        return converter;
    }

    static std::vector<double> Convert(GCConverter& converter, const Colours& colours) {
        GTable<double> input;
        for (const auto& colour : colours) {
            for (double v : colour)
                input.Append(v);
        }
        GTable<double> output;
        converter.Convert(input, GCTransferTable(), nullptr, nullptr, output);
        return std::vector<double>(output.GetElements(), output.GetElements() + output.GetCount());
    }

    static GZCMColorWorld* WorldOf(const GSmartPtr<GCConverter>& converter) {
        auto* engine = dynamic_cast<GZCMConverter*>(converter.Get());
        return engine ? engine->GetWorld().Get() : nullptr;
    }

    PCPosixColorManipulation* mManipulation = nullptr;
};

std::unique_ptr<GCColorSpace> SpaceOf(int32_t kind, const ZCMConverterFactoryHandle& profile) {
    switch (kind) {
    case GCICCProfile::kKindGray:
        return std::make_unique<GCICCBasedGray>(profile);
    case GCICCProfile::kKindRGB:
        return std::make_unique<GCICCBasedRGB>(profile);
    case GCICCProfile::kKindCMYK:
        return std::make_unique<GCICCBasedCMYK>(profile);
    default:
        return std::make_unique<GCICCBasedLab>(profile);
    }
}

const Colours kRGBColours = {{0, 0, 0},       {1, 1, 1},          {0.2, 0.4, 0.6},
                             {0.9, 0.1, 0.3}, {0.05, 0.04, 0.08}, {0.5, 0.5, 0.5}};
const Colours kLabColours = {{50, 0, 0}, {30, 20, -40}, {80, -30, 60},
                             {6, 2, -3}, {95, 0, 0},    {0, 0, 0}};
const Colours kGrayColours = {{0}, {0.02}, {0.25}, {0.5}, {1}};

struct ZCMConverterFactoryPair {
    const char* name;
    int32_t sourceKind;
    std::string sourcePath;
    int32_t targetKind;
    std::string targetPath;
    const Colours* colours;
};

std::vector<ZCMConverterFactoryPair> Pairs() {
    Profiles& p = SuiteProfiles();
    return {
        {"RGB to CMYK", GCICCProfile::kKindRGB, kSRGB, GCICCProfile::kKindCMYK, p.CMYK(),
         &kRGBColours},
        {"Lab to CMYK", GCICCProfile::kKindLab, p.Lab(), GCICCProfile::kKindCMYK, p.CMYK(),
         &kLabColours},
        {"gray to RGB", GCICCProfile::kKindGray, kZCMConverterFactoryGray, GCICCProfile::kKindRGB,
         kSRGB, &kGrayColours},
    };
}

// Request intents and the engine intents they must reach (1 perceptual, 2 saturation,
// 3 relative, 4 absolute; anything else the profile's own, saturation in the CMYK profile's
// header).
struct Intent {
    int32_t request;
    int engine;
};
const Intent kIntents[] = {{1, 0}, {2, 2}, {3, 1}, {4, 3}};

void ZCMConverterFactoryExpectNear(const std::vector<double>& actual,
                                   const std::vector<double>& expected, int32_t targetKind) {
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(actual.size(), expected.size());
    const double step = targetKind == GCICCProfile::kKindLab ? kLabStep : kDeviceStep;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], step) << "value " << i;
}

TEST_F(GZCMConverterFactoryTest, ICCConversionsMatchLittleCMSForEveryIntentAndEngineType) {
    for (const ZCMConverterFactoryPair& pair : Pairs()) {
        const auto sourceSpace = SpaceOf(pair.sourceKind, Profile(pair.sourcePath));
        const auto targetSpace = SpaceOf(pair.targetKind, Profile(pair.targetPath));
        for (const Intent& intent : kIntents) {
            for (const bool blackPoint : {false, true}) {
                const std::vector<double> expected =
                    cmmtest::LittleCMS16(pair.sourcePath, pair.targetPath, pair.sourceKind,
                                         pair.targetKind, intent.engine, blackPoint, *pair.colours);
                for (const int32_t engineType : {1, 2, 3}) {
                    SCOPED_TRACE(std::string(pair.name) + ", intent " +
                                 std::to_string(intent.request) + (blackPoint ? ", BPC" : "") +
                                 ", engine type " + std::to_string(engineType));
                    mManipulation->SetEngineType(engineType);
                    ASSERT_EQ(Factory().GetType(), engineType);
                    const auto converter =
                        Make(*sourceSpace, ZCMConverterFactoryHandle(), *targetSpace,
                             ZCMConverterFactoryHandle(), intent.request, blackPoint);
                    ASSERT_FALSE(converter.IsNull());
                    ZCMConverterFactoryExpectNear(Convert(*converter, *pair.colours), expected,
                                                  pair.targetKind);
                }
            }
        }
    }
}

// transicc works in floating point, so it checks the scales of the values end to end, apart from
// the 16-bit arithmetic shared by the engine and the table above. The 16-bit transforms follow
// the steep start of the tone curves only coarsely, so near black they part from transicc by
// several percent; above it the two agree closely.
TEST_F(GZCMConverterFactoryTest, MatrixProfileConversionsAgreeWithTransicc) {
    QZV_NEED_TOOLS("transicc");
    const std::string adobe = kIccFolder + "compatibleWithAdobeRGB1998.icc";
    const std::string lab = SuiteProfiles().Lab();
    const Colours rgb = {{1, 1, 1}, {0.2, 0.4, 0.6}, {0.9, 0.1, 0.3}, {0.5, 0.5, 0.5}};
    const Colours gray = {{0.25}, {0.5}, {1}};
    const Colours labColours = {{50, 0, 0}, {30, 20, -40}, {80, -30, 60}, {95, 0, 0}};
    const ZCMConverterFactoryPair pairs[] = {
        {"gray to RGB", GCICCProfile::kKindGray, kZCMConverterFactoryGray, GCICCProfile::kKindRGB,
         kSRGB, &gray},
        {"RGB to RGB", GCICCProfile::kKindRGB, kSRGB, GCICCProfile::kKindRGB, adobe, &rgb},
        {"RGB to Lab", GCICCProfile::kKindRGB, adobe, GCICCProfile::kKindLab, lab, &rgb},
        {"Lab to RGB", GCICCProfile::kKindLab, lab, GCICCProfile::kKindRGB, kSRGB, &labColours},
    };
    for (const ZCMConverterFactoryPair& pair : pairs) {
        const auto sourceSpace = SpaceOf(pair.sourceKind, Profile(pair.sourcePath));
        const auto targetSpace = SpaceOf(pair.targetKind, Profile(pair.targetPath));
        for (const Intent& intent : kIntents) {
            for (const bool blackPoint : {false, true}) {
                SCOPED_TRACE(std::string(pair.name) + ", intent " + std::to_string(intent.request) +
                             (blackPoint ? ", BPC" : ""));
                Colours toolInput = *pair.colours;
                for (auto& colour : toolInput) {
                    for (double& v : colour)
                        v *= ToolUnit(pair.sourceKind);
                }
                const std::vector<double> expected =
                    cmmtest::Transicc("-i" + cmmtest::Quoted(pair.sourcePath) + " -o" +
                                          cmmtest::Quoted(pair.targetPath),
                                      intent.engine, blackPoint, toolInput);
                const auto converter =
                    Make(*sourceSpace, ZCMConverterFactoryHandle(), *targetSpace,
                         ZCMConverterFactoryHandle(), intent.request, blackPoint);
                ASSERT_FALSE(converter.IsNull());
                const std::vector<double> actual = Convert(*converter, *pair.colours);
                ASSERT_EQ(actual.size(), expected.size());
                const double unit = ToolUnit(pair.targetKind);
                for (size_t i = 0; i < actual.size(); ++i)
                    EXPECT_NEAR(actual[i] * unit, expected[i],
                                kToolTolerance * ToleranceUnit(pair.targetKind))
                        << "value " << i;
            }
        }
    }
}

// The intents give different inks, and compensation moves the dark colours of a relative
// colorimetric conversion (the one intent Little CMS applies it to here), so that the table
// above tells a wrong intent or a lost flag from a right one.
TEST_F(GZCMConverterFactoryTest, TheTestProfileTellsIntentsAndCompensationApart) {
    const ZCMConverterFactoryPair pair = Pairs()[0];
    const auto run = [&pair](int intent, bool blackPoint) {
        return cmmtest::LittleCMS16(pair.sourcePath, pair.targetPath, pair.sourceKind,
                                    pair.targetKind, intent, blackPoint, *pair.colours);
    };
    const auto largestDifference = [](const std::vector<double>& a, const std::vector<double>& b) {
        double largest = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            largest = std::max(largest, std::fabs(a[i] - b[i]));
        return largest;
    };
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b)
            EXPECT_GT(largestDifference(run(a, false), run(b, false)), 100 * kDeviceStep)
                << "intents " << a << " and " << b;
    }
    EXPECT_GT(largestDifference(run(INTENT_RELATIVE_COLORIMETRIC, false),
                                run(INTENT_RELATIVE_COLORIMETRIC, true)),
              100 * kDeviceStep);
}

TEST_F(GZCMConverterFactoryTest, DeviceLinksMadeWithLinkiccMatchLittleCMS) {
    QZV_NEED_TOOLS("linkicc");
    for (const ZCMConverterFactoryPair& pair : Pairs()) {
        const auto sourceSpace = SpaceOf(pair.sourceKind, Profile(pair.sourcePath));
        const auto targetSpace = SpaceOf(pair.targetKind, Profile(pair.targetPath));
        for (const Intent& intent : kIntents) {
            for (const bool blackPoint : {false, true}) {
                SCOPED_TRACE(std::string(pair.name) + ", intent " + std::to_string(intent.request) +
                             (blackPoint ? ", BPC" : ""));
                const std::string link = SuiteProfiles().Link(pair.sourcePath, pair.targetPath,
                                                              intent.engine, blackPoint);
                ASSERT_FALSE(link.empty());
                const std::vector<double> expected =
                    cmmtest::LittleCMS16(link, std::string(), pair.sourceKind, pair.targetKind,
                                         intent.engine, blackPoint, *pair.colours);
                // The request's own profiles give way to the link.
                const auto converter =
                    Make(*sourceSpace, Profile(kSRGB), *targetSpace, Profile(kSRGB), intent.request,
                         blackPoint, Profile(link));
                ASSERT_FALSE(converter.IsNull());
                ZCMConverterFactoryExpectNear(Convert(*converter, *pair.colours), expected,
                                              pair.targetKind);
            }
        }
    }
}

// Intent 0 is no request intent: the destination's header intent (saturation) is used.
TEST_F(GZCMConverterFactoryTest, AnUnsetIntentTakesTheDestinationsOwn) {
    const ZCMConverterFactoryPair pair = Pairs()[0];
    const std::vector<double> expected =
        cmmtest::LittleCMS16(pair.sourcePath, pair.targetPath, pair.sourceKind, pair.targetKind,
                             INTENT_SATURATION, false, *pair.colours);
    const auto converter =
        Make(GCICCBasedRGB(Profile(pair.sourcePath)), ZCMConverterFactoryHandle(),
             GCICCBasedCMYK(Profile(pair.targetPath)), ZCMConverterFactoryHandle(), 0, false);
    ASSERT_FALSE(converter.IsNull());
    ZCMConverterFactoryExpectNear(Convert(*converter, *pair.colours), expected, pair.targetKind);
}

TEST_F(GZCMConverterFactoryTest, WorldsAreSharedByProfileHandleIntentAndBlackPoint) {
    const ZCMConverterFactoryHandle rgb = Profile(kSRGB);
    const ZCMConverterFactoryHandle sameBytes = Profile(SuiteProfiles().CopyOfSRGB());
    const ZCMConverterFactoryHandle cmyk = Profile(SuiteProfiles().CMYK());
    ASSERT_NE(rgb.Get(), sameBytes.Get());
    const GCDeviceRGB deviceRGB;
    const GCDeviceCMYK deviceCMYK;
    // The working profiles travel in the object infos.
    const auto first = Make(deviceRGB, rgb, deviceCMYK, cmyk, 3, false);
    GZCMColorWorld* world = WorldOf(first);
    ASSERT_NE(world, nullptr);

    struct Case {
        const char* name;
        ZCMConverterFactoryHandle source;
        int32_t intent;
        bool blackPoint;
        bool shared;
    };
    const Case cases[] = {
        {"same handles, intent and flag", rgb, 3, false, true},
        {"black-point compensation differs", rgb, 3, true, false},
        {"intent differs", rgb, 1, false, false},
        {"another handle to the same bytes", sameBytes, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto converter = Make(deviceRGB, c.source, deviceCMYK, cmyk, c.intent, c.blackPoint);
        ASSERT_NE(WorldOf(converter), nullptr);
        EXPECT_EQ(WorldOf(converter) == world, c.shared);
    }
}

TEST_F(GZCMConverterFactoryTest, ConvertersOutliveTheCacheOfWorlds) {
    const ZCMConverterFactoryHandle rgb = Profile(kSRGB);
    const ZCMConverterFactoryHandle cmyk = Profile(SuiteProfiles().CMYK());
    const auto before = Make(GCICCBasedRGB(rgb), ZCMConverterFactoryHandle(), GCICCBasedCMYK(cmyk),
                             ZCMConverterFactoryHandle(), 1, false);
    const std::vector<double> values = Convert(*before, kRGBColours);

    Factory().ReleaseCaches();
    EXPECT_EQ(Convert(*before, kRGBColours), values);
    const auto after = Make(GCICCBasedRGB(rgb), ZCMConverterFactoryHandle(), GCICCBasedCMYK(cmyk),
                            ZCMConverterFactoryHandle(), 1, false);
    EXPECT_NE(WorldOf(after), WorldOf(before));

    // Installing another factory ends the first one and its cache.
    mManipulation->SetEngineType(3);
    EXPECT_EQ(Convert(*before, kRGBColours), values);
}

// Colour levels install the factory of another engine and then the one before again for every
// run: each engine finds the worlds it made, never another engine's, until the caches are
// released; every converter converts as the first did.
TEST_F(GZCMConverterFactoryTest, WorldsAreKeptPerEngineAcrossFactories) {
    const ZCMConverterFactoryHandle rgb = Profile(kSRGB);
    const ZCMConverterFactoryHandle cmyk = Profile(SuiteProfiles().CMYK());
    const GCDeviceRGB deviceRGB;
    const GCDeviceCMYK deviceCMYK;
    const int32_t first = Factory().GetType();
    const int32_t other = first == 3 ? 1 : 3;
    const auto original = Make(deviceRGB, rgb, deviceCMYK, cmyk, 3, false);
    ASSERT_NE(WorldOf(original), nullptr);
    const std::vector<double> values = Convert(*original, kRGBColours);
    std::map<int32_t, GZCMColorWorld*> seen = {{first, WorldOf(original)}};
    // Every converter kept, so that no world's address is taken again by a later one.
    std::vector<GSmartPtr<GCConverter>> kept = {original};

    struct Step {
        const char* name;
        int32_t engine;
        bool release;
        // Whether the world is the one this engine made before.
        bool sameAsBefore;
    };
    const Step steps[] = {
        {"another engine", other, false, false},
        {"the first engine again", first, false, true},
        {"the other engine again", other, false, true},
        {"the caches released", other, true, false},
        {"the first engine after the release", first, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        mManipulation->SetEngineType(step.engine);
        ASSERT_EQ(Factory().GetType(), step.engine);
        if (step.release)
            Factory().ReleaseCaches();
        const auto converter = Make(deviceRGB, rgb, deviceCMYK, cmyk, 3, false);
        GZCMColorWorld* world = WorldOf(converter);
        ASSERT_NE(world, nullptr);
        const auto before = seen.find(step.engine);
        EXPECT_EQ(before != seen.end() && before->second == world, step.sameAsBefore);
        for (const auto& entry : seen) {
            if (entry.first != step.engine) {
                EXPECT_NE(entry.second, world) << "the world of engine " << entry.first;
            }
        }
        seen[step.engine] = world;
        kept.push_back(converter);
        EXPECT_EQ(Convert(*converter, kRGBColours), values);
    }
}

// The cache keeps the worlds requested last, up to its bound: a world asked for again stays
// however many others come after it, the one asked for longest ago makes room, and converters
// keep converting through the worlds let go.
TEST_F(GZCMConverterFactoryTest, TheWorldsRequestedLastStayWithinTheBound) {
    const GCICCBasedRGB target(Profile(kSRGB));
    const int32_t pairs = GZCMConverterFactory::kMostWorlds + 8;
    std::vector<ZCMConverterFactoryHandle> grays;
    for (int32_t i = 0; i < pairs; ++i)
        grays.push_back(Profile(SuiteProfiles().CopyOfGray(i)));
    const auto make = [&](int32_t i) {
        return Make(GCICCBasedGray(grays[size_t(i)]), ZCMConverterFactoryHandle(), target,
                    ZCMConverterFactoryHandle(), 1, false);
    };
    EXPECT_EQ(GZCMConverterFactory::GetWorldCount(), 0);
    const auto recent = make(0);
    const auto oldest = make(1);
    ASSERT_NE(WorldOf(recent), nullptr);
    ASSERT_NE(WorldOf(oldest), nullptr);
    // The copies hold the same bytes: every world converts alike.
    const std::vector<double> values = Convert(*recent, kGrayColours);
    // Every converter kept, so that no world's address is taken again by a later one.
    std::vector<GSmartPtr<GCConverter>> kept = {recent, oldest};
    for (int32_t i = 2; i < pairs; ++i) {
        SCOPED_TRACE("pair " + std::to_string(i));
        kept.push_back(make(i));
        EXPECT_LE(GZCMConverterFactory::GetWorldCount(), GZCMConverterFactory::kMostWorlds);
        EXPECT_EQ(WorldOf(make(0)), WorldOf(recent));
        EXPECT_EQ(WorldOf(make(i)), WorldOf(kept.back()));
    }
    EXPECT_EQ(GZCMConverterFactory::GetWorldCount(), GZCMConverterFactory::kMostWorlds);
    EXPECT_EQ(Convert(*oldest, kGrayColours), values);
    const auto remade = make(1);
    EXPECT_NE(WorldOf(remade), WorldOf(oldest));
    EXPECT_EQ(Convert(*remade, kGrayColours), values);
    EXPECT_EQ(GZCMConverterFactory::GetWorldCount(), GZCMConverterFactory::kMostWorlds);
}

TEST_F(GZCMConverterFactoryTest, PairsWithoutALinkNeedNoEngine) {
    const ZCMConverterFactoryHandle rgb = Profile(kSRGB);
    const GCICCBasedRGB space(rgb);
    // The same space through the same handle only applies transfer functions.
    const auto copier =
        Make(space, ZCMConverterFactoryHandle(), space, ZCMConverterFactoryHandle(), 1, false);
    ASSERT_NE(dynamic_cast<GCRGBToRGB*>(copier.Get()), nullptr);
    EXPECT_FALSE(copier->HasEffect(GCTransferTable()));

    // XYZ to XYZ: both sides are the XYZ profile.
    const GCXYZ xyz;
    const auto identity =
        Make(xyz, ZCMConverterFactoryHandle(), xyz, ZCMConverterFactoryHandle(), 1, false);
    ASSERT_FALSE(identity.IsNull());
    const Colours values = {{0.3, 0.4, 0.5}};
    EXPECT_EQ(Convert(*identity, values), (std::vector<double>{0.3, 0.4, 0.5}));
}

TEST_F(GZCMConverterFactoryTest, FailuresBecomeTheEngineMessages) {
    Profiles& p = SuiteProfiles();
    // Little CMS opens a profile without tags but can make no transform from it.
    iccbytes::Header header;
    scratch::WriteFile(p.Path("no-tags.icc"), iccbytes::Build(header, {}));
    scratch::WriteFile(p.Path("not-a-profile.icc"), std::string(300, 'x'));

    const ZCMConverterFactoryHandle rgb = Profile(kSRGB);
    const ZCMConverterFactoryHandle cmyk = Profile(p.CMYK());
    struct Case {
        const char* name;
        ZCMConverterFactoryHandle source;
        ZCMConverterFactoryHandle target;
        int32_t expected;
    };
    const Case cases[] = {
        {"the engine makes no link", Profile(p.Path("no-tags.icc")), cmyk,
         GCException::kSystemColorManagement},
        {"the engine rejects the profile", Profile(p.Path("not-a-profile.icc")), cmyk,
         GCException::kInvalidProfile},
        {"no source profile", ZCMConverterFactoryHandle(), cmyk, GCException::kProfileUnreadable},
        {"no destination profile", rgb, ZCMConverterFactoryHandle(),
         GCException::kProfileUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Make(GCDeviceRGB(), c.source, GCDeviceCMYK(), c.target, 1, false);
            ADD_FAILURE() << "no exception";
        } catch (const GCSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), c.expected);
        }
    }
}

// Calibrated sources run through the XYZ profile, which must have been defined.
TEST_F(GZCMConverterFactoryTest, CalibratedSourcesNeedTheXYZProfile) {
    const ZCMConverterFactoryHandle cmyk = Profile(SuiteProfiles().CMYK());
    const GCCalRGB& calRGB = GetBuiltInCalRGBD65();
    EXPECT_FALSE(Make(calRGB, ZCMConverterFactoryHandle(), GCICCBasedCMYK(cmyk),
                      ZCMConverterFactoryHandle(), 1, false)
                     .IsNull());
    mManipulation->SetXYZProfile(ZCMConverterFactoryHandle());
    try {
        Make(calRGB, ZCMConverterFactoryHandle(), GCICCBasedCMYK(cmyk), ZCMConverterFactoryHandle(),
             1, false);
        ADD_FAILURE() << "no exception";
    } catch (const GCSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), GCException::kNoXYZProfile);
    }
}

TEST_F(GZCMConverterFactoryTest, ALinkWithoutInputChannelsFailsTheConversion) {
    const GSmartPtr<GZCMColorWorld> world(new GZCMColorWorld(ZCMLinkRef(new ChannelessLink)));
    GZCMConverter converter(nullptr, world, nullptr, nullptr);
    GTable<double> input{0.1, 0.2, 0.3};
    GTable<double> output;
    try {
        converter.Convert(input, GCTransferTable(), nullptr, nullptr, output);
        ADD_FAILURE() << "no exception";
    } catch (const GCSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), GCException::kConversionFailed);
    }
}

TEST_F(GZCMConverterFactoryTest, OnlyTheThreeEngineTypesMakeAFactory) {
    for (const int32_t type : {0, 4, 5, -1}) {
        SCOPED_TRACE(type);
        try {
            GZCMConverterFactory factory(type);
            ADD_FAILURE() << "no exception";
        } catch (const GCSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), GCException::kEngineUnavailable);
        }
    }
}

} // namespace

// The entry for colours that vary one to the next (ConvertColorsInBatches) writes the very doubles
// Convert and ConvertColors write and gives ConvertColors' answer: colours of every pair in runs
// and alone, over more than a batch of them; the wrong channel counts are declined.
TEST_F(GZCMConverterFactoryTest, ColoursInBatchesAreTheColoursOfConvert) {
    for (const ZCMConverterFactoryPair& pair : Pairs()) {
        SCOPED_TRACE(pair.name);
        const ZCMConverterFactoryHandle source = Profile(pair.sourcePath);
        const ZCMConverterFactoryHandle target = Profile(pair.targetPath);
        const std::unique_ptr<GCColorSpace> sourceSpace = SpaceOf(pair.sourceKind, source);
        const std::unique_ptr<GCColorSpace> targetSpace = SpaceOf(pair.targetKind, target);
        GSmartPtr<GCConverter> converter =
            Make(*sourceSpace, source, *targetSpace, target, 1, false);
        ASSERT_TRUE(converter.Get());
        // The pair's colours in turn, each repeated 0 to 3 more times, 700 colours and more.
        Colours colours;
        for (size_t i = 0; colours.size() < 700; ++i) {
            const auto& colour = (*pair.colours)[i % pair.colours->size()];
            for (size_t k = 0; k <= i % 4; ++k)
                colours.push_back(colour);
        }
        const int32_t in = int32_t(colours.front().size());
        const int32_t out = pair.targetKind == GCICCProfile::kKindCMYK ? 4 : 3;
        std::vector<double> input;
        for (const auto& colour : colours)
            input.insert(input.end(), colour.begin(), colour.end());
        const std::vector<double> converted = Convert(*converter, colours);
        ASSERT_EQ(converted.size(), colours.size() * size_t(out));
        const int32_t count = int32_t(colours.size());
        std::vector<double> each(converted.size(), -1.0);
        std::vector<double> batched(converted.size(), -1.0);
        ASSERT_TRUE(
            converter->ConvertColors(input.data(), in, count, GCTransferTable(), each.data(), out));
        ASSERT_TRUE(converter->ConvertColorsInBatches(input.data(), in, count, GCTransferTable(),
                                                      batched.data(), out));
        EXPECT_EQ(0, std::memcmp(each.data(), converted.data(), each.size() * sizeof(double)));
        EXPECT_EQ(0, std::memcmp(batched.data(), converted.data(), each.size() * sizeof(double)));
        EXPECT_FALSE(converter->ConvertColorsInBatches(input.data(), in + 1, count,
                                                       GCTransferTable(), batched.data(), out));
        EXPECT_FALSE(converter->ConvertColorsInBatches(input.data(), in, count, GCTransferTable(),
                                                       batched.data(), out + 1));
    }
}
