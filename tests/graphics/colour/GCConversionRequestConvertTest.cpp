/*
 * Runs whole conversion requests: source components, two spaces and optional profiles go in, and
 * ConvertColor() or ConvertColorICC() leaves the result in the request's target and returns
 * whether the colour changed. The first tests use the device formulas, with and without an
 * installed factory, and check that the ICC path throws when there is no engine. The fixture then
 * sets up the Little CMS engine and compares its results with the transicc tool and with a direct
 * Little CMS transform. The installed factory is process-wide state, so whatever a test installs
 * is removed again.
 */
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/cmm/GZCMConverterFactory.h"
#include "graphics/colour/cmm/ZCMEngineManager.h"
#include "tests/TestTools.h"
#include "tests/graphics/colour/cmm/CmmTestProfiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gcconversionrequestconverttest {

using Profile = GSharedObject<GCICCProfile>;

const std::string kISOCoated = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";
const std::string kSRGB = "/usr/share/color/icc/sRGB.icc";

std::vector<double> ValuesOf(const GTable<double>& table) {
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

GTable<double> TableOf(const std::vector<double>& values) {
    return GTable<double>(values.data(), int32_t(values.size()));
}

void ExpectValuesNear(const std::vector<double>& actual, const std::vector<double>& expected,
                      double tolerance) {
    // Stops at a size mismatch, so an empty or short result fails instead of passing with nothing
    // to compare. A tolerance of 0 demands equal values.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "value " << i;
}

// A space no factory knows.
class StrangeSpace : public GCColorSpace {
public:
    StrangeSpace() : GCColorSpace(GTable<double>{0, 1}) {}
    int32_t GetType() const override { return 14; }
    StrangeSpace* Clone() const override { return new StrangeSpace(*this); }
};

// The factory installed for a test, and the one before it back afterwards (none).
class InstalledFactory {
public:
    // The factory passes to GCDefaultConverterFactory, which deletes it when another or null is
    // set, so this class must not delete it. Null is allowed and stands for no factory.
    explicit InstalledFactory(GCConverterFactory* factory) {
        GCDefaultConverterFactory::SetConverterFactory(factory);
    }
    ~InstalledFactory() { GCDefaultConverterFactory::SetConverterFactory(nullptr); }
};

// A request of the general class from the source space with the components to the target.
struct Request {
    Request(const GCColorSpace& source, const std::vector<double>& components,
            const GCColorSpace& target, const Profile& sourceProfile = Profile(),
            const Profile& targetProfile = Profile())
        : info(GCObjectInfo::kGeneral, TableOf(components), source, sourceProfile),
          request(info, target, targetProfile, 3) {}
    // Declared before request, which is built from it: members are initialized in the order of
    // declaration, not of the initializer list.
    GCSourceObjectInfo info;
    GCConversionRequest request;
};

TEST(GCConversionRequestConvert, DeviceConversionsFollowTheDeviceFormulas) {
    // Two separate objects with the same values, so the unchanged result expected below rests on
    // comparing values, not addresses.
    const GCCalGray calGray({0.9505, 1, 1.089}, {0, 0, 0}, 2.2);
    const GCCalGray sameCalGray({0.9505, 1, 1.089}, {0, 0, 0}, 2.2);
    const GCICCBasedGray iccGray{Profile()};
    // The reference members may be bound to temporaries such as GCDeviceCMYK(): brace
    // initialization of an aggregate extends their lives to that of cases. Giving Case a
    // constructor would end that and leave dangling references.
    const struct Case {
        const char* name;
        const GCColorSpace& source;
        std::vector<double> components;
        const GCColorSpace& target;
        bool changed;
        std::vector<double> expected;
    } cases[] = {
        // R = 1 - min(1, C + K), and so on.
        {"CMYK to RGB", GCDeviceCMYK(), {0.2, 0.3, 0.4, 0.1}, GCDeviceRGB(), true, {0.7, 0.6, 0.5}},
        // The components are brought into their ranges first.
        {"gray beyond its range to RGB", GCDeviceGray(), {1.3}, GCDeviceRGB(), true, {1, 1, 1}},
        // A converter without effect copies; the change is that of the space.
        {"gray to gray", GCDeviceGray(), {0.25}, GCDeviceGray(), false, {0.25}},
        {"gray to ICC-based gray", GCDeviceGray(), {0.25}, iccGray, true, {0.25}},
        {"CalGray to the same CalGray", calGray, {0.4}, sameCalGray, false, {0.4}},
        {"several colours",
         GCDeviceCMYK(),
         {0, 0, 0, 0, 0, 0, 0, 1},
         GCDeviceRGB(),
         true,
         {1, 1, 1, 0, 0, 0}},
    };
    // The expected results are the same either way, as ConvertColor() does not need an installed
    // factory. In the first case R is 1 - (0.2 + 0.1) = 0.7; in the case with eight components the
    // second colour has K = 1 and gives 0, 0, 0.
    for (const bool installed : {false, true}) {
        InstalledFactory factory(installed ? new GCDefaultConverterFactory : nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (installed ? ", factory installed" : ""));
            Request r(c.source, c.components, c.target);
            EXPECT_EQ(r.request.ConvertColor(), c.changed);
            ExpectValuesNear(ValuesOf(r.request.GetTarget().GetComponents()), c.expected, 1e-12);
        }
    }
}

TEST(GCConversionRequestConvert, APairWithoutConverterLeavesTheTargetEmpty) {
    Request r(StrangeSpace(), {0.5}, GCDeviceRGB());
    // The target starts with old components so that the check means something: the failed
    // conversion has to clear them, not merely leave an empty table as it was.
    r.request.GetTarget().SetComponents(GTable<double>{1, 2, 3});
    EXPECT_FALSE(r.request.ConvertColor());
    EXPECT_EQ(r.request.GetTarget().GetComponents().GetCount(), 0);
}

TEST(GCConversionRequestConvert, ICCConversionsNeedAnEngine) {
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "factory without ICC engine" : "no factory");
        InstalledFactory factory(installed ? new GCDefaultConverterFactory : nullptr);
        // ConvertColor() handles this very colour and pair by formula; only the ICC path insists
        // on an engine.
        Request r(GCDeviceCMYK(), {0.2, 0.3, 0.4, 0.1}, GCDeviceRGB());
        try {
            r.request.ConvertColorICC();
            ADD_FAILURE() << "no exception";
        } catch (const GCSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), GCException::kEngineUnavailable);
        }
    }
}

// Little CMS as the engine, over the resource profiles.
class GCConversionRequestConvertICC : public ::testing::Test {
protected:
    // The cache and the engine module are up before the factory is installed. TearDown() takes the
    // same steps backwards, so the factory is gone before the engine and the cache are.
    void SetUp() override {
        GCICCProfileCache::CreateInstance();
        ZCMModuleInit();
        GCDefaultConverterFactory::SetConverterFactory(new GZCMConverterFactory(3));
    }
    void TearDown() override {
        GCDefaultConverterFactory::SetConverterFactory(nullptr);
        ZCMModuleTerm();
        GCICCProfileCache::DestroyInstance();
    }
    static Profile ProfileAt(const std::string& path) {
        return GCICCProfileCache::Instance()->GetProfile(GPathName(path.c_str()));
    }
};

// Little CMS's own 16-bit transform of the colours (relative colorimetric), as fractions.
std::vector<double> LittleCMSWords(const std::string& source, const std::string& target,
                                   const std::vector<double>& cmyk) {
    // A profile that does not open or a transform that cannot be made gives an empty result, which
    // the caller notices as a size mismatch in ExpectValuesNear().
    cmsHPROFILE in = cmsOpenProfileFromFile(source.c_str(), "r");
    cmsHPROFILE out = cmsOpenProfileFromFile(target.c_str(), "r");
    std::vector<double> result;
    if (in && out) {
        cmsHTRANSFORM transform =
            cmsCreateTransform(in, TYPE_CMYK_16, out, TYPE_RGB_16, INTENT_RELATIVE_COLORIMETRIC, 0);
        for (size_t i = 0; transform && i + 4 <= cmyk.size(); i += 4) {
            // Adding 0.5 before the truncating cast rounds to the nearest step: 0.6 becomes 39321
            // of 65535.
            cmsUInt16Number words[4];
            for (size_t k = 0; k < 4; ++k)
                words[k] = cmsUInt16Number(cmyk[i + k] * 65535 + 0.5);
            cmsUInt16Number rgb[3];
            cmsDoTransform(transform, words, rgb, 1);
            for (const cmsUInt16Number w : rgb)
                result.push_back(w / 65535.0);
        }
        if (transform)
            cmsDeleteTransform(transform);
    }
    if (out)
        cmsCloseProfile(out);
    if (in)
        cmsCloseProfile(in);
    return result;
}

TEST_F(GCConversionRequestConvertICC, ConversionsEqualLittleCMS) {
    QZV_NEED_TOOLS("transicc");
    const Profile cmyk = ProfileAt(kISOCoated);
    const Profile rgb = ProfileAt(kSRGB);
    ASSERT_FALSE(cmyk.IsNull());
    ASSERT_FALSE(rgb.IsNull());
    // Colours on 16-bit steps, which the engine's transforms take exactly.
    const std::vector<std::vector<double>> colours = {
        {0.2, 0.3, 0.4, 0.1}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0.6, 0, 0.2, 0}};
    std::vector<double> input;
    // transicc gets one row per colour with ink in percent, 0.2 as 20, while the request takes all
    // sixteen values in one flat list.
    std::vector<std::vector<double>> toolInput;
    for (const auto& colour : colours) {
        input.insert(input.end(), colour.begin(), colour.end());
        toolInput.push_back({});
        for (const double v : colour)
            toolInput.back().push_back(v * 100);
    }
    // transicc computes in floating point, the engine through 16-bit transforms, whose
    // precalculated grid over a CMYK table profile differs by up to about a step of 8 bits; the
    // engine equals Little CMS's own 16-bit transform to the step.
    std::vector<double> tool = cmmtest::Transicc(
        "-i" + cmmtest::Quoted(kISOCoated) + " -o" + cmmtest::Quoted(kSRGB), 1, false, toolInput);
    // Four colours with three values each make 12; the division below brings the tool's 0 to 255
    // down to fractions.
    ASSERT_EQ(tool.size(), colours.size() * 3);
    for (double& v : tool)
        v /= 255;
    const std::vector<double> words = LittleCMSWords(kISOCoated, kSRGB, input);
    // The profiles can reach the request in two ways, as arguments beside device spaces or inside
    // ICC-based spaces, and both must give the same colours.
    for (const bool deviceSpaces : {true, false}) {
        SCOPED_TRACE(deviceSpaces ? "device spaces with profiles" : "ICC-based spaces");
        const GCICCBasedCMYK iccCMYK(cmyk);
        const GCICCBasedRGB iccRGB(rgb);
        const auto r = deviceSpaces ? std::make_unique<Request>(GCDeviceCMYK(), input,
                                                                GCDeviceRGB(), cmyk, rgb)
                                    : std::make_unique<Request>(iccCMYK, input, iccRGB);
        EXPECT_TRUE(r->request.ConvertColorICC());
        const std::vector<double> actual = ValuesOf(r->request.GetTarget().GetComponents());
        // 4e-3 is just over one 8-bit step (1/255 = 0.0039); the next check allows a single 16-bit
        // step.
        ExpectValuesNear(actual, tool, 4e-3);
        ExpectValuesNear(actual, words, 1.0 / 65535);
    }
}

TEST_F(GCConversionRequestConvertICC, AConverterWithoutEffectCopiesAndReportsNoChange) {
    // Both spaces hold the same profile, so there is nothing to convert: the components must
    // arrive unaltered, and the call returns false although it went through the ICC path.
    const Profile rgb = ProfileAt(kSRGB);
    const GCICCBasedRGB source(rgb);
    const GCICCBasedRGB target(rgb);
    Request r(source, {0.2, 0.4, 0.6}, target);
    EXPECT_FALSE(r.request.ConvertColorICC());
    ExpectValuesNear(ValuesOf(r.request.GetTarget().GetComponents()), {0.2, 0.4, 0.6}, 0);
}

} // namespace gcconversionrequestconverttest
