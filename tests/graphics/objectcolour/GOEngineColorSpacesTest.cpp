// Engine colour spaces of the model's colour spaces, their colour kinds, display names and the
// ICC look-ups, with the messages that failed look-ups leave.

#include "graphics/objectcolour/GOEngineColorSpaces.h"

#include "graphics/colour/GCColorSpace.h"
#include "graphics/objectcolour/ColorConversionWarnings.h"
#include "model/GOException.h"
#include "pdf/objects/GAString.h"
#include "tests/graphics/colour/IccProfileBytes.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goenginecolorspacestest {

using namespace objectcolourtest;

// A profile of a colour space no engine space is made for.
std::string NColourProfileBytes(const char* colorSpace) {
    // The header names an output profile with Lab as its connection space, and the one tag passed
    // is the description. What the tests get from such a profile therefore rests on its colour
    // space field and its text.
    iccbytes::Header header;
    header.deviceClass = "prtr";
    header.colorSpace = colorSpace;
    header.connectionSpace = "Lab ";
    return iccbytes::Build(header, {{"desc", iccbytes::TextDescription("Two inks")}});
}

// Same shape as the n-colour profile, but with a colour space that belongs to four components, so
// it has to be embedded with N 4. The description is the part under test and comes from the
// caller.
std::string CMYKProfileBytes(const char* description) {
    iccbytes::Header header;
    header.deviceClass = "prtr";
    header.colorSpace = "CMYK";
    header.connectionSpace = "Lab ";
    return iccbytes::Build(header, {{"desc", iccbytes::TextDescription(description)}});
}

class GOEngineColorSpacesTest : public ObjectColourTest {
protected:
    // The log is one shared instance and may already hold messages of earlier tests, so a test
    // takes the count first and compares the difference.
    int32_t WarningCount() const { return ColorConversionWarnings::Instance().GetCount(); }

    // Black point, gamma and matrix hold values that differ from their neighbours, so an entry
    // read from the wrong place shows up when a test reads single values back, such as gamma 2.2
    // at index 2 or 0.7152 at index 4 of the matrix.
    GOColorSpaceResource* CalRGB() {
        const GADict params(mPdf, GAObjectImp::kCreateDirect);
        params.Put("WhitePoint", Numbers({0.9505, 1, 1.089}));
        params.Put("BlackPoint", Numbers({0.01, 0.02, 0.03}));
        params.Put("Gamma", Numbers({1.8, 2.0, 2.2}));
        params.Put("Matrix", Numbers({0.4124, 0.2126, 0.0193, 0.3576, 0.7152, 0.1192, 0.1805,
                                      0.0722, 0.9505}));
        const GAArray array(mPdf, GAObjectImp::kCreateDirect);
        array.Append(Name("CalRGB"));
        array.Append(params);
        return Space(array);
    }
    // Without the white point the dictionary lacks an entry that PDF requires of a CalGray space,
    // which is how AMissingWhitePointIsTheModelsException provokes the error.
    GOColorSpaceResource* CalGray(bool withWhitePoint = true) {
        const GADict params(mPdf, GAObjectImp::kCreateDirect);
        if (withWhitePoint)
            params.Put("WhitePoint", Numbers({0.9642, 1, 0.8249}));
        params.Put("Gamma", Number(2.2));
        const GAArray array(mPdf, GAObjectImp::kCreateDirect);
        array.Append(Name("CalGray"));
        array.Append(params);
        return Space(array);
    }
    // Range in a PDF Lab space covers a* and b* only. L* has no entry, so its limits of 0 to 100
    // must be supplied when the engine space is made.
    GOColorSpaceResource* Lab() {
        const GADict params(mPdf, GAObjectImp::kCreateDirect);
        params.Put("WhitePoint", Numbers({0.9642, 1, 0.8249}));
        params.Put("Range", Numbers({-50, 60, -70, 80}));
        const GAArray array(mPdf, GAObjectImp::kCreateDirect);
        array.Append(Name("Lab"));
        array.Append(params);
        return Space(array);
    }
    // The highest index is 1, so the table has two entries. Six bytes fit a base of three
    // components, black and then white; a gray base needs just the first two bytes.
    GOColorSpaceResource* Indexed(GOColorSpaceResource* base) {
        static const uint8_t kLookup[6] = {0, 0, 0, 255, 255, 255};
        return GOObjectFactory::CreateIndexedSpace(mPdf, *base, 1, GBuffer(kLookup, 6));
    }
};

// Each family gets its engine space with the parameters the file gives.
TEST_F(GOEngineColorSpacesTest, EngineSpacesByFamily) {
    // The type -1 marks families for which no engine space is made: an Indexed space is not
    // replaced by its base, and a Separation not by its alternate. A null space is a valid
    // argument and gives none either.
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        int32_t type; // -1: none
    } const cases[] = {
        {"DeviceRGB", DeviceSpace("DeviceRGB"), kGCDeviceRGB},
        {"DeviceCMYK", DeviceSpace("DeviceCMYK"), kGCDeviceCMYK},
        {"DeviceGray", DeviceSpace("DeviceGray"), kGCDeviceGray},
        {"CalRGB", CalRGB(), kGCCalRGB},
        {"CalGray", CalGray(), kGCCalGray},
        {"Lab", Lab(), kGCLab},
        {"ICCBased gray", ICCBased(kGrayProfile, 1), kGCICCBasedGray},
        {"ICCBased RGB", ICCBased(kRGBProfile, 3), kGCICCBasedRGB},
        {"ICCBased CMYK", ICCBased(kCMYKProfile, 4), kGCICCBasedCMYK},
        {"ICCBased Lab", ICCBased(kLabProfile, 3), kGCICCBasedLab},
        {"Indexed over ICCBased RGB", Indexed(ICCBased(kRGBProfile, 3)), -1},
        {"Separation", CMYKSpot("Orange", 0, 0.5, 1, 0), -1},
        {"no space", nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result may hold nothing, so the pointer is tested before its type is read; an empty
        // result counts as -1 and one comparison serves both outcomes.
        const GAutoPtr<GCColorSpace> engine = MakeEngineColorSpace(c.space);
        EXPECT_EQ(c.type, engine.Get() ? engine->GetType() : -1);
    }
}

TEST_F(GOEngineColorSpacesTest, CalibratedParametersReachTheEngineSpace) {
    const GAutoPtr<GCColorSpace> rgb = MakeEngineColorSpace(CalRGB());
    ASSERT_NE(rgb.Get(), nullptr);
    // The cast is not checked at run time. It relies on a CalRGB space giving an engine space of
    // type kGCCalRGB, which EngineSpacesByFamily verifies for this same space.
    const auto& cal = static_cast<const GCCalRGB&>(*rgb);
    EXPECT_DOUBLE_EQ(cal.GetWhitePoint().mZ, 1.089);
    EXPECT_DOUBLE_EQ(cal.GetBlackPoint().mY, 0.02);
    ASSERT_EQ(cal.GetGamma().GetCount(), 3);
    EXPECT_DOUBLE_EQ(cal.GetGamma()[2], 2.2);
    ASSERT_EQ(cal.GetMatrix().GetCount(), 9);
    EXPECT_DOUBLE_EQ(cal.GetMatrix()[4], 0.7152);

    const GAutoPtr<GCColorSpace> lab = MakeEngineColorSpace(Lab());
    ASSERT_NE(lab.Get(), nullptr);
    // The ranges are pairs of lowest and highest value for L*, a* and b*. The first pair, 0 and
    // 100, is not in the file; the other four numbers are the Range entry in its order.
    const GTable<double>& ranges = lab->GetRanges();
    ASSERT_EQ(ranges.GetCount(), 6);
    const double expected[6] = {0, 100, -50, 60, -70, 80};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(expected[i], ranges[i]) << i;

    const GAutoPtr<GCColorSpace> gray = MakeEngineColorSpace(CalGray());
    ASSERT_NE(gray.Get(), nullptr);
    EXPECT_DOUBLE_EQ(static_cast<const GCCalGray&>(*gray).GetGamma(), 2.2);
}

// A missing required entry is not treated like an unreadable ICC profile: there is no fallback
// space, and the model's exception passes through MakeEngineColorSpace to the caller.
TEST_F(GOEngineColorSpacesTest, AMissingWhitePointIsTheModelsException) {
    EXPECT_THROW(MakeEngineColorSpace(CalGray(false)), GOSimpleException);
}

// An unreadable profile falls back on its Alternate and leaves one message of the failed engine
// space; an n-colour profile without Alternate counts by its component count.
TEST_F(GOEngineColorSpacesTest, UnusableProfilesFallBackOnTheAlternate) {
    GOColorSpaceResource* broken =
        Space(ICCBasedArray("not an ICC profile at all", 4, "DeviceCMYK"));
    // Asking for the colour kind of the broken profile must leave the log as it was. The count is
    // checked again before the engine space is made, so the one new message can be put down to
    // that call alone.
    const int32_t before = WarningCount();
    EXPECT_EQ(GetICCSpaceColorKind(*broken), 4);
    EXPECT_EQ(WarningCount(), before);
    const GAutoPtr<GCColorSpace> engine = MakeEngineColorSpace(broken);
    ASSERT_NE(engine.Get(), nullptr);
    EXPECT_EQ(engine->GetType(), kGCDeviceCMYK);
    ASSERT_EQ(WarningCount(), before + 1);
    ColorConversionWarning last{};
    ASSERT_TRUE(ColorConversionWarnings::Instance().GetLast(last));
    // The id is shared with the failed description look-up in ProfileDescriptions. The detail
    // tells them apart: 0 here, 1 there.
    EXPECT_EQ(last.mMessageId, 1200010);
    EXPECT_EQ(last.mDetail, 0);

    // The profile's header says two colours while the stream says N 1, and N decides. The kind 2
    // expected below is therefore the gray kind, as for DeviceGray in ColourKinds, and not a count
    // of the two inks.
    GOColorSpaceResource* twoInks = Space(ICCBasedArray(NColourProfileBytes("2CLR"), 1));
    EXPECT_EQ(GetICCSpaceColorKind(*twoInks), 2);
    const GAutoPtr<GCColorSpace> grayEngine = MakeEngineColorSpace(twoInks);
    ASSERT_NE(grayEngine.Get(), nullptr);
    EXPECT_EQ(grayEngine->GetType(), kGCDeviceGray);
}

// Damaged files may make a space its own alternate or base: the look-ups end, with the model's
// stand-in alternate (the device space of the component count) or with its exception.
TEST_F(GOEngineColorSpacesTest, SelfReferencingSpacesEnd) {
    const GAArray icc = ICCBasedArray("broken", 3);
    // Element 1 of an ICCBased array is the profile stream, and Alternate lives in its dictionary.
    // Putting the array itself there closes the loop: space, stream, Alternate, same space.
    GAStream(icc.Get(1)).GetDict().Put("Alternate", icc);
    GOColorSpaceResource* looped = Space(icc);
    EXPECT_EQ(GetICCSpaceColorKind(*looped), 3);
    const GAutoPtr<GCColorSpace> engine = MakeEngineColorSpace(looped);
    ASSERT_NE(engine.Get(), nullptr);
    EXPECT_EQ(engine->GetType(), kGCDeviceRGB);

    // The array is indirect because only an object with a number of its own can be referred to
    // from inside itself.
    const GAArray indexed(mPdf, GAObjectImp::kCreateIndirect);
    indexed.Append(Name("Indexed"));
    indexed.Append(indexed);
    // The highest index 0 and the single table byte complete the four elements of an Indexed
    // array, so the self-reference is what the look-up has to cope with.
    indexed.Append(Number(0));
    static const uint8_t kByte[1] = {0};
    indexed.Append(GAString(mPdf, GBuffer(kByte, 1), GAObjectImp::kCreateDirect));
    // Both outcomes are accepted, the kind 0 or the model's exception. What the test rules out is
    // a look-up that never returns, another kind, or an exception of a different type.
    try {
        EXPECT_EQ(GetColorKindOfSpace(Space(indexed)), 0);
    } catch (const GOSimpleException&) {
    }
}

// Kinds are codes and not component counts: gray is 2 with one component, Lab is 8 with three. An
// Indexed space takes the kind of its base, while Separation, DeviceN, Pattern and a null space
// give 0.
TEST_F(GOEngineColorSpacesTest, ColourKinds) {
    GOColorSpaceResource* rgbIcc = ICCBased(kRGBProfile, 3);
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        int32_t kind;
    } const cases[] = {
        {"DeviceRGB", DeviceSpace("DeviceRGB"), 3},
        {"CalRGB", CalRGB(), 3},
        {"DeviceCMYK", DeviceSpace("DeviceCMYK"), 4},
        {"DeviceGray", DeviceSpace("DeviceGray"), 2},
        {"CalGray", CalGray(), 2},
        {"Lab", Lab(), 8},
        {"ICCBased CMYK", ICCBased(kCMYKProfile, 4), 4},
        {"Indexed over ICCBased RGB", Indexed(rgbIcc), 3},
        {"Indexed over DeviceGray", Indexed(DeviceSpace("DeviceGray")), 2},
        {"Separation", CMYKSpot("Orange", 0, 0.5, 1, 0), 0},
        {"DeviceN", DeviceN({"Orange", "Black"}, {}, false), 0},
        {"Pattern", DeviceSpace("Pattern"), 0},
        {"no space", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kind, GetColorKindOfSpace(c.space));
    }
}

TEST_F(GOEngineColorSpacesTest, NamesAndICCLookups) {
    // In the two ICC columns -1 means the look-up is not made, whereas 0 is a real expected
    // answer, given for a profile of an XYZ space and for one that cannot be read.
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        int32_t nameId;
        int32_t deviceType; // ICCBased only
        int32_t engineKind; // ICCBased only
    } const cases[] = {
        {"DeviceGray", DeviceSpace("DeviceGray"), 47000, -1, -1},
        {"DeviceRGB", DeviceSpace("DeviceRGB"), 47001, -1, -1},
        {"DeviceCMYK", DeviceSpace("DeviceCMYK"), 47002, -1, -1},
        {"Lab", Lab(), 47003, -1, -1},
        {"CalGray", CalGray(), 47004, -1, -1},
        {"CalRGB", CalRGB(), 47005, -1, -1},
        {"ICCBased gray", ICCBased(kGrayProfile, 1), 47006, 520, 10},
        {"ICCBased RGB", ICCBased(kRGBProfile, 3), 47007, 513, 11},
        {"ICCBased CMYK", ICCBased(kCMYKProfile, 4), 47008, 514, 12},
        {"ICCBased Lab", ICCBased(kLabProfile, 3), 47009, 1028, 13},
        {"ICCBased XYZ", ICCBased(kXYZProfile, 3), 0, 0, 0},
        {"ICCBased broken", Space(ICCBasedArray("broken", 3, "DeviceRGB")), 0, 0, 0},
        {"Separation", CMYKSpot("Orange", 0, 0.5, 1, 0), 0, -1, -1},
        {"no space", nullptr, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.nameId, GetColorSpaceNameID(c.space));
        // The ICC look-ups below take a reference, so the row without a space has to be left
        // before it is dereferenced. The other rows left here are not ICCBased.
        if (c.deviceType < 0)
            continue;
        EXPECT_EQ(c.deviceType, GetDeviceTypeForICCSpace(*c.space));
        EXPECT_EQ(c.deviceType, GetICCSpaceFamily(*c.space));
        EXPECT_EQ(c.engineKind, GetEngineKindForICCSpace(*c.space));
    }
}

// The same string is used for both look-ups. It still holds the text of the first when the second
// one fails, so the check for an empty string proves that a failure clears the output.
TEST_F(GOEngineColorSpacesTest, ProfileDescriptions) {
    GString text;
    EXPECT_TRUE(
        GetICCSpaceDescription(*Space(ICCBasedArray(CMYKProfileBytes("Press 7"), 4)), text));
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Press 7");

    const int32_t before = WarningCount();
    EXPECT_FALSE(GetICCSpaceDescription(*Space(ICCBasedArray("broken", 4, "DeviceCMYK")), text));
    EXPECT_TRUE(text.IsEmpty());
    ASSERT_EQ(WarningCount(), before + 1);
    ColorConversionWarning last{};
    ASSERT_TRUE(ColorConversionWarnings::Instance().GetLast(last));
    EXPECT_EQ(last.mMessageId, 1200010);
    EXPECT_EQ(last.mDetail, 1);
}

// Engine kinds 10 to 13 are gray, RGB, CMYK and Lab, as NamesAndICCLookups finds them for ICC
// profiles. A device or calibrated space matches the ICC kind of its own colour model. The number
// 3 is a colour kind of ColourKinds and matches nothing here, not even DeviceRGB.
TEST_F(GOEngineColorSpacesTest, SpacesOfAnEngineKind) {
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        int32_t engineKind;
        bool expected;
    } const cases[] = {
        {"CalRGB as ICC RGB", CalRGB(), 11, true},
        {"CalRGB as ICC gray", CalRGB(), 10, false},
        {"DeviceRGB as ICC RGB", DeviceSpace("DeviceRGB"), 11, true},
        {"DeviceGray as ICC gray", DeviceSpace("DeviceGray"), 10, true},
        {"CalGray as ICC gray", CalGray(), 10, true},
        {"DeviceCMYK as ICC CMYK", DeviceSpace("DeviceCMYK"), 12, true},
        {"Lab as ICC Lab", Lab(), 13, true},
        {"Lab as ICC RGB", Lab(), 11, false},
        {"DeviceRGB as a device kind", DeviceSpace("DeviceRGB"), 3, false},
        {"no space", nullptr, 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, IsSpaceOfEngineKind(c.space, c.engineKind));
    }
}

} // namespace goenginecolorspacestest
