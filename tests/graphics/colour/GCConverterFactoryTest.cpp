/*
 * Checks which converter the default factory picks for a pair of colour spaces, judged by the
 * run-time type of a single converter or of the steps of a chain. Create() wraps the pair into a
 * request without profiles and returns what the factory delivers, a null handle if there is no
 * converter; AsChain() tells the two kinds apart. Further tests look at the spaces inside the
 * chains, at factories that refuse ICC conversion, and at the message texts of the error ids.
 */
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/colour/GCCIEConverters.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCDeviceConverters.h"
#include "graphics/colour/GCEngineMessages.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

constexpr GCXYZValue kCConverterFactoryBlack = {0, 0, 0};
const GSharedObject<GCICCProfile> kNoProfile;

// typeid on a reference to a polymorphic class gives the type of the object itself, not
// GCConverter. A type_index can be stored in a vector, which a bare type_info cannot.
std::type_index TypeOf(const GCConverter& converter) {
    return std::type_index(typeid(converter));
}

using Types = std::vector<std::type_index>;

template <typename... T>
Types Steps() {
    return Types{std::type_index(typeid(T))...};
}

GSmartPtr<GCConverter> Create(GCConverterFactory& factory, const GCColorSpace& source,
                              const GCColorSpace& target) {
    // info and request end with this function while the converter is used afterwards, so a
    // converter must not hold on to them.
    const GCSourceObjectInfo info(GCObjectInfo::kGeneral, source, kNoProfile);
    const GCConversionRequest request(info, target, kNoProfile, 0);
    GSmartPtr<GCConverter> out;
    factory.CreateConverter(out, request);
    return out;
}

// Null for a single converter and also for a null handle. The pointer is borrowed: it is good only
// as long as a handle keeps the converter alive.
const GCMultiStepConverter* AsChain(const GSmartPtr<GCConverter>& converter) {
    return dynamic_cast<const GCMultiStepConverter*>(converter.Get());
}

} // namespace

TEST(GCConverterFactory, ChoosesConvertersBySpaceTypes) {
    const auto gray = std::make_shared<GCDeviceGray>();
    const auto rgb = std::make_shared<GCDeviceRGB>();
    const auto cmyk = std::make_shared<GCDeviceCMYK>();
    const auto iccGray = std::make_shared<GCICCBasedGray>(kNoProfile);
    const auto iccRGB = std::make_shared<GCICCBasedRGB>(kNoProfile);
    const auto iccCMYK = std::make_shared<GCICCBasedCMYK>(kNoProfile);
    // Without a profile this space stands on D50, so it gets an identity converter with labD50;
    // labD65 has another white.
    const auto iccLab = std::make_shared<GCICCBasedLab>(kNoProfile);
    const auto calGray = std::make_shared<GCCalGray>(kGCWhiteD50, kCConverterFactoryBlack, 2.2);
    const auto calGray18 = std::make_shared<GCCalGray>(kGCWhiteD50, kCConverterFactoryBlack, 1.8);
    const auto calRGB = std::make_shared<GCCalRGB>(GetBuiltInCalRGBD65());
    const auto labD50 = std::make_shared<GCLab>(kGCWhiteD50, kCConverterFactoryBlack,
                                                GTable<double>{0, 100, -100, 100, -100, 100});
    const auto labD65 = std::make_shared<GCLab>();
    const auto xyz = std::make_shared<GCXYZ>();

    struct Case {
        const char* name;
        std::shared_ptr<GCColorSpace> source;
        std::shared_ptr<GCColorSpace> target;
        // A single converter, or the steps of a chain.
        bool chain;
        Types types;
    };
    // Device spaces and their ICC-based counterparts go straight across by one formula converter.
    // Calibrated and Lab spaces mostly go through XYZ, with a device step added where CMYK is
    // involved. Equal calibrated or Lab spaces get an identity converter, and equality is
    // tolerant: a Lab bound of -100.001 still passes for -100. Lab to DeviceGray is a single
    // converter but Lab to ICC-based gray is a chain, and Lab to CalGray takes four steps by way
    // of RGB. XYZ to XYZ is a chain without steps.
    const Case cases[] = {
        {"gray to gray", gray, gray, false, Steps<GCGrayToGray>()},
        {"gray to icc rgb", gray, iccRGB, false, Steps<GCGrayToRGB>()},
        {"icc gray to cmyk", iccGray, cmyk, false, Steps<GCGrayToCMYK>()},
        {"gray to lab", gray, labD65, true, Steps<GCCalGrayToXYZ, GCXYZToLab>()},
        {"rgb to gray", rgb, gray, false, Steps<GCRGBToGray>()},
        {"rgb to rgb", rgb, rgb, false, Steps<GCRGBToRGB>()},
        {"rgb to icc cmyk", rgb, iccCMYK, false, Steps<GCRGBToCMYK>()},
        {"rgb to cal gray", rgb, calGray, true, Steps<GCCalRGBToXYZ, GCXYZToCalGray>()},
        {"cmyk to gray", cmyk, gray, false, Steps<GCCMYKToGray>()},
        {"icc cmyk to rgb", iccCMYK, rgb, false, Steps<GCCMYKToRGB>()},
        {"cmyk to cmyk", cmyk, cmyk, false, Steps<GCCMYKToCMYK>()},
        {"cmyk to cal gray", cmyk, calGray, true,
         Steps<GCCMYKToGray, GCCalGrayToXYZ, GCXYZToCalGray>()},
        {"cmyk to cal rgb", cmyk, calRGB, true, Steps<GCCMYKToRGB, GCCalRGBToXYZ, GCXYZToCalRGB>()},
        {"cmyk to lab", cmyk, labD50, true, Steps<GCCMYKToRGB, GCCalRGBToXYZ, GCXYZToLab>()},
        {"cal gray to equal cal gray", calGray,
         std::make_shared<GCCalGray>(kGCWhiteD50, kCConverterFactoryBlack, 2.2), false,
         Steps<GCCalGrayIdentity>()},
        {"cal gray to other cal gray", calGray, calGray18, true,
         Steps<GCCalGrayToXYZ, GCXYZToCalGray>()},
        {"cal gray to cmyk", calGray, iccCMYK, true,
         Steps<GCCalGrayToXYZ, GCXYZToCalGray, GCGrayToCMYK>()},
        {"cal gray to rgb", calGray, rgb, true, Steps<GCCalGrayToXYZ, GCXYZToCalRGB>()},
        {"cal rgb to equal cal rgb", calRGB, std::make_shared<GCCalRGB>(GetBuiltInCalRGBD65()),
         false, Steps<GCCalRGBIdentity>()},
        {"cal rgb to other cal rgb", calRGB, std::make_shared<GCCalRGB>(GetBuiltInCalRGBD50()),
         true, Steps<GCCalRGBToXYZ, GCXYZToCalRGB>()},
        {"cal rgb to cmyk", calRGB, cmyk, true, Steps<GCCalRGBToXYZ, GCXYZToCalRGB, GCRGBToCMYK>()},
        {"lab to equal lab", labD50,
         std::make_shared<GCLab>(kGCWhiteD50, kCConverterFactoryBlack,
                                 GTable<double>{0, 100, -100.001, 100, -100, 100}),
         false, Steps<GCLabIdentity>()},
        {"lab to icc lab on its white", labD50, iccLab, false, Steps<GCLabIdentity>()},
        {"icc lab to lab on its white", iccLab, labD50, false, Steps<GCLabIdentity>()},
        {"lab to other lab", labD65, labD50, true, Steps<GCLabToXYZ, GCXYZToLab>()},
        {"lab to gray", labD50, gray, false, Steps<GCLabToGray>()},
        {"lab to icc gray", labD50, iccGray, true, Steps<GCLabToXYZ, GCXYZToCalGray>()},
        {"lab to cal gray", labD50, calGray, true,
         Steps<GCLabToXYZ, GCXYZToCalRGB, GCCalRGBToXYZ, GCXYZToCalGray>()},
        {"lab to cmyk", labD50, cmyk, true, Steps<GCLabToXYZ, GCXYZToCalRGB, GCRGBToCMYK>()},
        {"icc lab to rgb", iccLab, rgb, true, Steps<GCLabToXYZ, GCXYZToCalRGB>()},
        {"xyz to xyz", xyz, xyz, true, Types()},
        {"xyz to rgb", xyz, rgb, true, Steps<GCXYZToCalRGB>()},
        {"gray to xyz", gray, xyz, true, Steps<GCCalGrayToXYZ>()},
    };
    GCDefaultConverterFactory factory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GSmartPtr<GCConverter> converter = Create(factory, *c.source, *c.target);
        // The checks are fatal because later lines rely on them: first the handle, then the kind,
        // then the number of steps.
        ASSERT_FALSE(converter.IsNull());
        const GCMultiStepConverter* chain = AsChain(converter);
        ASSERT_EQ(chain != nullptr, c.chain);
        if (!chain) {
            const GCConverter& single = *converter;
            EXPECT_TRUE(TypeOf(single) == c.types[0]) << typeid(single).name();
            continue;
        }
        const GCConverterSteps& steps = chain->GetSteps();
        ASSERT_EQ(steps.GetCount(), int32_t(c.types.size()));
        // Steps are compared by position, since the same converters in another order would be
        // another conversion.
        for (int32_t i = 0; i < steps.GetCount(); ++i) {
            const GCConverter& step = *steps[i];
            EXPECT_TRUE(TypeOf(step) == c.types[size_t(i)])
                << "step " << i << " is " << typeid(step).name();
        }
    }
}

TEST(GCConverterFactory, ChainsUseTheirSpaces) {
    GCDefaultConverterFactory factory;
    // Lab to DeviceRGB ends in the built-in D65 RGB space; CMYK to CalGray starts with D50 gray.
    const GSmartPtr<GCConverter> labToRGB = Create(factory, GCLab(), GCDeviceRGB());
    // A dynamic_cast to a reference throws std::bad_cast if the step has another type, which fails
    // the test. labToRGB must stay a named handle, as last refers into its chain.
    const auto& last = dynamic_cast<const GCXYZToCalRGB&>(*AsChain(labToRGB)->GetSteps()[1]);
    EXPECT_EQ(last.GetSpace().GetWhitePoint().mZ, 1.089);
    const GSmartPtr<GCConverter> cmykToGray =
        Create(factory, GCDeviceCMYK(), GCCalGray(kGCWhiteD65, kCConverterFactoryBlack, 1));
    // Step 1 follows GCCMYKToGray. Its white is that of D50, 0.82491, although the target stands
    // on D65: the gray made from CMYK is not read in the target's space.
    const auto& second = dynamic_cast<const GCCalGrayToXYZ&>(*AsChain(cmykToGray)->GetSteps()[1]);
    EXPECT_EQ(second.GetSpace().GetWhitePoint().mZ, 0.82491);

    // XYZ to XYZ: nothing to do.
    EXPECT_FALSE(Create(factory, GCXYZ(), GCXYZ())->HasEffect(GCTransferTable()));
    // A calibrated gray through the D50 chain: white stays white, black stays black.
    GTable<double> out;
    // Lab 100, 0, 0 is white, which comes out near R = G = B = 1 and so as CMYK without ink. The
    // tolerance takes up rounding along the chain.
    Create(factory, GCLab(), GCDeviceCMYK())
        ->Convert(GTable<double>{100, 0, 0}, GCTransferTable(), nullptr, nullptr, out);
    ASSERT_EQ(out.GetCount(), 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(out[i], 0, 1e-3);
}

namespace {

// A space of a type no converter knows.
class UnknownSpace : public GCColorSpace {
public:
    UnknownSpace() : GCColorSpace(GTable<double>{0, 1}) {}
    int32_t GetType() const override { return 14; }
    UnknownSpace* Clone() const override { return new UnknownSpace(*this); }
};

} // namespace

TEST(GCConverterFactory, NoConverterForAnUnknownSource) {
    GCDefaultConverterFactory factory;
    // An unknown source is answered with a null handle, not an exception, so callers have to test
    // the result before using it.
    EXPECT_TRUE(Create(factory, UnknownSpace(), GCDeviceRGB()).IsNull());
    // An unknown target gets a chain that ends at XYZ.
    EXPECT_NE(AsChain(Create(factory, GCDeviceRGB(), UnknownSpace())), nullptr);
}

TEST(GCConverterFactory, FactoriesWithoutColourManagement) {
    // Starts from a known state, since the installed factory is shared by the whole process. With
    // none installed, Instance() returns null.
    GCDefaultConverterFactory::SetConverterFactory(nullptr);
    EXPECT_EQ(GCDefaultConverterFactory::Instance(), nullptr);
    GCDefaultConverterFactory::SetConverterFactory(new GCDefaultConverterFactory);
    EXPECT_EQ(GCDefaultConverterFactory::Instance()->GetType(), 0);
    // Installing another deletes the first (the leak checker watches).
    GCDefaultConverterFactory::SetConverterFactory(new GCUnavailableConverterFactory);
    // This reference is dead once the loop below installs the next factory, since that deletes the
    // current one.
    GCConverterFactory& factory = *GCDefaultConverterFactory::Instance();
    EXPECT_EQ(factory.GetType(), 5);

    // Without an engine this factory still supplies formula converters: one gray value becomes
    // three. Only the ICC request further down is refused.
    GSmartPtr<GCConverter> converter = Create(factory, GCDeviceGray(), GCDeviceRGB());
    GTable<double> out;
    converter->Convert(GTable<double>{0.5}, GCTransferTable(), nullptr, nullptr, out);
    ASSERT_EQ(out.GetCount(), 3);

    const GCSourceObjectInfo info(GCObjectInfo::kGeneral, GCDeviceGray(), kNoProfile);
    const GCConversionRequest request(info, GCDeviceRGB(), kNoProfile, 0);
    // Both factories must refuse an ICC converter: type 0 is the default factory and 5 the
    // unavailable one, as checked above.
    for (int32_t type : {0, 5}) {
        SCOPED_TRACE(type);
        GCDefaultConverterFactory::SetConverterFactory(
            type == 0 ? new GCDefaultConverterFactory : new GCUnavailableConverterFactory);
        try {
            GCDefaultConverterFactory::Instance()->CreateICCConverter(converter, request);
            ADD_FAILURE() << "no exception";
        } catch (const GCSimpleException& e) {
            // The id whose text in the next test says that the requested CMM engine was not
            // available.
            EXPECT_EQ(e.GetErrorId(), 1200012);
        }
    }
    // Tests that run later in the process would otherwise find the last factory of the loop still
    // installed.
    GCDefaultConverterFactory::SetConverterFactory(nullptr);
}

TEST(GCEngineMessages, TextsOfTheIds) {
    // The texts are registered before they are looked up in two ways, directly by id and through
    // GCSimpleException, which must agree.
    GCRegisterEngineMessages();
    struct Case {
        int32_t id;
        const char* text;
    };
    const Case cases[] = {
        {1200000, "An internal error has occurred during color conversion"},
        {1200006, "Incorrect number of input values for color conversion"},
        {1200009, "Invalid ICC profile"},
        {1200010, ""},
        {1200011, "Invalid color library file"},
        {1200012, "Color conversion was not possible because the requested CMM engine was not "
                  "available."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GetLocalizedString(c.id), GString(c.text));
        EXPECT_EQ(GCSimpleException(c.id).GetMessageText(), GString(c.text));
    }
}
