/*
 * Checks the Little CMS colour engine by doing the same work twice, once through the engine and
 * its links and once through direct lcms2 calls, and comparing the results. Profiles are built in
 * memory as byte strings, opened by OpenProfile or OpenDeviceLink for the engine and by lp::Open
 * for the direct side. Encode and Decode carry colours between doubles and 16-bit words, so that
 * Reference answers in the units TransformColors uses. One test compares with the transicc tool
 * instead. The last two tests flip static switches of ZCMLittleCMSLink before making links and set
 * them to true again at their end.
 */
#include "graphics/colour/cmm/ZCMLittleCMS.h"
#include "tests/FileBytes.h"

#include "graphics/colour/cmm/ZCMCodes.h"
#include "graphics/colour/cmm/ZCMException.h"
#include "graphics/colour/cmm/ZCMLittleCMSLink.h"
#include "tests/TestTools.h"
#include "tests/graphics/colour/cmm/CmmTestProfiles.h"
#include "tests/graphics/colour/cmm/LittleCMSProfiles.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace lp = lcmsprofiles;

namespace {

// Many callers pass a temporary string, so the returned reference is used after those bytes have
// gone; the tests rely on an opened profile no longer needing them.
ZCMProfileRef OpenProfile(const std::string& bytes) {
    ZCMProfileRef ref;
    ZCMLittleCMS::Instance().OpenProfile(ref, reinterpret_cast<const uint8_t*>(bytes.data()),
                                         uint32_t(bytes.size()));
    return ref;
}

// Device links go through an opening call of their own, and the two kinds of reference are not
// interchangeable: the failure test expects "profile invalid" when one is passed where the other
// belongs.
ZCMProfileRef OpenDeviceLink(const std::string& bytes) {
    ZCMProfileRef ref;
    ZCMLittleCMS::Instance().OpenDeviceLinkProfile(
        ref, reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()));
    return ref;
}

// A profile of another engine, to be refused by this one.
class OtherEngineProfile : public ZCMEngineProfile {
public:
    // The answers only have to be plausible, because the engine is expected to refuse this profile
    // by its engine type whatever it reports.
    int32_t GetRenderingIntent() const override { return 0; }
    int32_t GetColorSpace() const override { return kZCMSpaceRGB; }
    std::string GetColorantName(int32_t) const override { return "Red"; }
};

// Reports RGB in and CMYK out, the same spaces as the engine's own device link in the failure
// test, so what sets it apart there is the engine type given to its reference.
class OtherEngineDeviceLink : public ZCMEngineDLProfile {
public:
    int32_t GetRenderingIntent() const override { return 0; }
    int32_t GetInputColorSpace() const override { return kZCMSpaceRGB; }
    int32_t GetOutputColorSpace() const override { return kZCMSpaceCMYK; }
    std::string GetInputColorantName(int32_t) const override { return "Red"; }
    std::string GetOutputColorantName(int32_t) const override { return "Cyan"; }
};

// Passes only if the call throws a ZCMException whose message equals the text exactly. An
// exception of another type is not caught here and goes on to GoogleTest.
void ExpectRaises(const std::function<void()>& call, const std::string& text) {
    try {
        call();
        // A non-fatal failure: the loops over case tables carry on with their next case after a
        // call that returned normally.
        ADD_FAILURE() << "no exception, expected \"" << text << "\"";
    } catch (const ZCMException& e) {
        EXPECT_EQ(e.GetMessage(), text);
    }
}

// The 16-bit words of colour values as Little CMS encodes them for its 16-bit formats.
std::vector<cmsUInt16Number> Encode(int32_t colorSpace, const std::vector<double>& values) {
    // Lab and XYZ values are encoded three at a time by Little CMS's own functions, values of
    // other spaces one at a time, so the vector keeps its length either way.
    std::vector<cmsUInt16Number> words(values.size());
    // Steps by whole colours of three channels, so Lab and XYZ input must come in multiples of
    // three; a shorter last colour would be read past the end.
    for (size_t i = 0; i < values.size(); i += 3) {
        if (colorSpace == kZCMSpaceLab) {
            const cmsCIELab lab = {values[i], values[i + 1], values[i + 2]};
            // The version 4 encoding, which TYPE_Lab_16 expects: L 100 becomes 65535, and a or b
            // becomes (value + 128) * 257, so a neutral 0 is the word 32896.
            cmsFloat2LabEncoded(&words[i], &lab);
        } else if (colorSpace == kZCMSpaceXYZ) {
            const cmsCIEXYZ xyz = {values[i], values[i + 1], values[i + 2]};
            // XYZ words are 1.15 fixed point: 1.0 becomes 32768, which leaves room for values up
            // to just under 2.
            cmsFloat2XYZEncoded(&words[i], &xyz);
        } else {
            // A device space needs no grouping by three; its channel count may not even divide by
            // it, so the loop ends at once and the one below does the work.
            break;
        }
    }
    if (colorSpace != kZCMSpaceLab && colorSpace != kZCMSpaceXYZ) {
        // 0.2 becomes 13107 and 0.5, at 32767.5, rounds away from zero to 32768. Nothing is
        // clamped here, so input must lie between 0 and 1: the cast would wrap anything beyond.
        for (size_t i = 0; i < values.size(); ++i)
            words[i] = cmsUInt16Number(std::lround(values[i] * 65535.0));
    }
    return words;
}

// The inverse of Encode, with the same split between spaces of three channels and device spaces.
// Rounding is not undone: 0.5 goes out as 32768 and comes back as 32768/65535, about 0.5000076.
std::vector<double> Decode(int32_t colorSpace, const std::vector<cmsUInt16Number>& words) {
    std::vector<double> values(words.size());
    // As in Encode, Lab and XYZ words must come in multiples of three.
    for (size_t i = 0; i < words.size(); i += 3) {
        if (colorSpace == kZCMSpaceLab) {
            cmsCIELab lab;
            cmsLabEncoded2Float(&lab, &words[i]);
            values[i] = lab.L;
            values[i + 1] = lab.a;
            values[i + 2] = lab.b;
        } else if (colorSpace == kZCMSpaceXYZ) {
            cmsCIEXYZ xyz;
            cmsXYZEncoded2Float(&xyz, &words[i]);
            values[i] = xyz.X;
            values[i + 1] = xyz.Y;
            values[i + 2] = xyz.Z;
        } else {
            break;
        }
    }
    if (colorSpace != kZCMSpaceLab && colorSpace != kZCMSpaceXYZ) {
        // Dividing by 65535 puts the largest word exactly on 1.0.
        for (size_t i = 0; i < words.size(); ++i)
            values[i] = words[i] / 65535.0;
    }
    return values;
}

// One end of a direct transform. The three members must agree: colorSpace chooses how Encode or
// Decode treats the values, format16 tells Little CMS how the words are laid out, and both have to
// fit the profile in bytes. For a device link used as source they describe its input side.
struct Side {
    std::string bytes;
    int32_t colorSpace;
    cmsUInt32Number format16;
};

// What Little CMS itself makes of the colours through a 16-bit transform of its own; an empty
// destination means that source is a device link.
std::vector<double> Reference(const Side& source, const Side& destination, int32_t channelsIn,
                              int32_t channelsOut, cmsUInt32Number intent, cmsUInt32Number flags,
                              const std::vector<double>& input) {
    // Both profiles are opened afresh from their bytes on each call, so nothing is shared with the
    // profiles the engine holds.
    cmsHPROFILE in = lp::Open(source.bytes);
    // cmsCreateTransform accepts a null output profile and then builds the transform from the
    // first profile alone, which is what a device link needs.
    cmsHPROFILE out = destination.bytes.empty() ? nullptr : lp::Open(destination.bytes);
    cmsHTRANSFORM transform =
        cmsCreateTransform(in, source.format16, out, destination.format16, intent, flags);
    // A transform keeps no need of its profiles once it is created, so they can be closed before
    // it is used and before its result is checked.
    cmsCloseProfile(in);
    if (out)
        cmsCloseProfile(out);
    // An ASSERT cannot be used in a function that returns a value. The empty result returned
    // instead makes the size comparison in ZCMLittleCMSExpectValues fail as well.
    EXPECT_NE(transform, nullptr);
    if (!transform)
        return {};
    // Little CMS counts colours, not values: nine RGB values are 3 colours, which give 3 * 4 = 12
    // CMYK words.
    const size_t count = input.size() / size_t(channelsIn);
    const std::vector<cmsUInt16Number> words = Encode(source.colorSpace, input);
    std::vector<cmsUInt16Number> result(count * size_t(channelsOut));
    cmsDoTransform(transform, words.data(), result.data(), cmsUInt32Number(count));
    cmsDeleteTransform(transform);
    // The destination's space is read even when its bytes are empty, so a device link still needs
    // a destination that names its output space and format.
    return Decode(destination.colorSpace, result);
}

// Compares value by value and reports each mismatch with its index. A tolerance of 0.0 demands
// equal values.
void ZCMLittleCMSExpectValues(const std::vector<double>& actual,
                              const std::vector<double>& expected, double tolerance) {
    // Guards the indexing below. A fatal failure leaves this function only; the calling test goes
    // on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "value " << i;
}

// The sink for PostScript that is to be kept. sinkData must point to a std::string; null is passed
// only in calls expected to raise before anything is written.
uint32_t CollectBytes(uint32_t count, const uint8_t* bytes, void* sinkData) {
    static_cast<std::string*>(sinkData)->append(reinterpret_cast<const char*>(bytes), count);
    // Returning the full count tells the writer that all bytes were taken; RefuseLastByte shows
    // the other answer.
    return count;
}

// Claims to have taken one byte less than it was offered, which the PostScript calls are expected
// to report by returning false.
uint32_t RefuseLastByte(uint32_t count, const uint8_t*, void*) {
    return count - 1;
}

// Little CMS stamps its PostScript with the time it was written; two writings of the same
// profile differ in that line only.
std::string WithoutCreationTime(std::string text) {
    // Looks for the first such line only. Text without one is returned unchanged, so it can still
    // be compared.
    const size_t line = text.find("% Created:");
    // Erases up to the newline but leaves the newline itself, so the line count stays the same. If
    // no newline follows, the length is large enough to erase to the end of the text.
    if (line != std::string::npos)
        text.erase(line, text.find('\n', line) - line);
    return text;
}

// Writes the PostScript with Little CMS alone, as the expected text for the engine's output: a
// rendering dictionary if dictionary is true, otherwise a colour space array.
std::string DirectPostScript(bool dictionary, const std::string& bytes, cmsUInt32Number intent,
                             cmsUInt32Number flags) {
    cmsHPROFILE profile = lp::Open(bytes);
    // The two functions have the same signature, so one pointer serves for both the measuring and
    // the writing call.
    auto write = dictionary ? cmsGetPostScriptCRD : cmsGetPostScriptCSA;
    // With a null buffer of length 0, Little CMS only returns the number of bytes it needs. The
    // second call, with the same arguments, fills a string of that size.
    const cmsUInt32Number size = write(nullptr, profile, intent, flags, nullptr, 0);
    std::string out(size, '\0');
    // A size of 0 means nothing could be written; the empty string is then the result.
    if (size != 0)
        write(nullptr, profile, intent, flags, &out[0], size);
    cmsCloseProfile(profile);
    return out;
}

} // namespace

// Repeated calls of Instance() must give the same object, and releasing it must harm neither open
// profiles nor later use of the engine.
TEST(ZCMLittleCMS, EngineTypeAndInstance) {
    ZCMLittleCMS& engine = ZCMLittleCMS::Instance();
    EXPECT_EQ(engine.GetEngineType(), 2);
    EXPECT_EQ(&ZCMLittleCMS::Instance(), &engine);
    const ZCMProfileRef profile = OpenProfile(lp::SRGB());
    EXPECT_EQ(profile.GetEngineType(), 2);
    // Profiles outlive the instance that opened them.
    engine.ReleaseInstance();
    EXPECT_EQ(profile.GetColorSpace(), kZCMSpaceRGB);
    // The reference taken above is not touched after ReleaseInstance; asking Instance() again has
    // to yield a working engine.
    EXPECT_EQ(ZCMLittleCMS::Instance().GetEngineType(), 2);
}

// A Little CMS format holds the space type from bit 16, the channel count from bit 3 and the bytes
// per sample in its lowest bits. For 8-bit RGB that is type 4, 3 channels and 1 byte: 0x40000 +
// 0x18 + 1 = 0x40019; with 2 bytes it is 0x4001A.
TEST(ZCMLittleCMS, PixelFormats) {
    struct Case {
        int32_t colorSpace;
        uint32_t format8;
        uint32_t format16;
    };
    // A 0 says that the engine has no format for the space at that depth: spaces of 5 to 8 colours
    // have one for 8 bits only, and the generic 3-colour and 4-colour spaces have none. This is a
    // return value, not an exception.
    const Case cases[] = {
        {kZCMSpaceXYZ, 0x90019, 0x9001A},  {kZCMSpaceLab, 0xA0019, 0xA001A},
        {kZCMSpaceRGB, 0x40019, 0x4001A},  {kZCMSpaceGray, 0x30009, 0x3000A},
        {kZCMSpaceCMYK, 0x60021, 0x60022}, {kZCMSpace5Colour, 0x130029, 0},
        {kZCMSpace6Colour, 0x140031, 0},   {kZCMSpace7Colour, 0x150039, 0},
        {kZCMSpace8Colour, 0x160041, 0},   {kZCMSpace3Colour, 0, 0},
        {kZCMSpace4Colour, 0, 0},          {kZCMSpaceOther, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colorSpace);
        EXPECT_EQ(ZCMLittleCMS::LittleCMSFormatOf(c.colorSpace, 8), c.format8);
        EXPECT_EQ(ZCMLittleCMS::LittleCMSFormatOf(c.colorSpace, 16), c.format16);
    }
    // An unsupported depth raises, even for a space that has formats, unlike an unsupported space,
    // which returns 0.
    for (int32_t bits : {0, 1, 12, 32}) {
        SCOPED_TRACE(bits);
        ExpectRaises([&] { ZCMLittleCMS::LittleCMSFormatOf(kZCMSpaceRGB, bits); },
                     "bitsPerSample not 8 or 16");
    }
}

// Reads back what the engine reports about a profile: its space, channel count and header intent,
// and for device links the spaces of both ends.
TEST(ZCMLittleCMS, ProfileQueries) {
    const std::string rgbToLab = lp::DeviceLink(lp::SRGB(), TYPE_RGB_16, lp::Lab4(), TYPE_Lab_16);
    const std::string labToCmyk = lp::DeviceLink(lp::Lab4(), TYPE_Lab_16, lp::Cmyk(), TYPE_CMYK_16);
    // Header intents run from 0 to 3. A 7 has to be reported as kZCMIntentInvalid instead of being
    // passed on, while 2 comes back unchanged.
    lp::CmykOptions intent7;
    intent7.headerIntent = 7;
    lp::CmykOptions intent2;
    intent2.headerIntent = 2;

    struct Case {
        const char* name;
        std::string bytes;
        int32_t colorSpace;
        int32_t channels;
        int32_t intent;
    };
    // Two rows separate cases that are easily merged: a 4CLR profile has four channels but is not
    // reported as CMYK, and HSV, which has no code of its own, becomes kZCMSpaceOther with 0
    // channels although its colours have three components.
    const Case profiles[] = {
        {"sRGB", lp::SRGB(), kZCMSpaceRGB, 3, 0},
        {"Lab", lp::Lab4(), kZCMSpaceLab, 3, 0},
        {"XYZ", lp::XYZ(), kZCMSpaceXYZ, 3, 0},
        {"gray", lp::Gray(), kZCMSpaceGray, 1, 0},
        {"CMYK intent 2", lp::Cmyk(intent2), kZCMSpaceCMYK, 4, 2},
        {"CMYK intent 7", lp::Cmyk(intent7), kZCMSpaceCMYK, 4, kZCMIntentInvalid},
        {"5CLR", lp::HeaderOnly(cmsSig5colorData, 4.3), kZCMSpace5Colour, 5, 0},
        {"4CLR", lp::HeaderOnly(cmsSig4colorData, 4.3), kZCMSpace4Colour, 4, 0},
        {"HSV", lp::HeaderOnly(cmsSigHsvData, 4.3), kZCMSpaceOther, 0, 0},
    };
    for (const Case& c : profiles) {
        SCOPED_TRACE(c.name);
        const ZCMProfileRef ref = OpenProfile(c.bytes);
        EXPECT_FALSE(ref.IsDeviceLink());
        EXPECT_EQ(ref.GetColorSpace(), c.colorSpace);
        EXPECT_EQ(ref.GetChannelCount(), c.channels);
        EXPECT_EQ(ref.GetRenderingIntent(), c.intent);
    }

    // A device link has two ends, so it is asked for input and output spaces instead of the single
    // space of a profile. The two links here have Lab at opposite ends, which would show the ends
    // being swapped.
    const ZCMProfileRef toLab = OpenDeviceLink(rgbToLab);
    EXPECT_TRUE(toLab.IsDeviceLink());
    EXPECT_EQ(toLab.GetInputColorSpace(), kZCMSpaceRGB);
    EXPECT_EQ(toLab.GetOutputColorSpace(), kZCMSpaceLab);
    const ZCMProfileRef fromLab = OpenDeviceLink(labToCmyk);
    EXPECT_EQ(fromLab.GetInputColorSpace(), kZCMSpaceLab);
    EXPECT_EQ(fromLab.GetOutputColorSpace(), kZCMSpaceCMYK);
    EXPECT_EQ(fromLab.GetOutputChannelCount(), 4);
}

// Each case makes one mistake, or two where the order of the checks matters, and names the exact
// message it must raise. The messages separate bytes that cannot be opened, a foreign engine, a
// wrong depth, a link that cannot be built and an unsuitable reference.
TEST(ZCMLittleCMS, OpeningAndLinkFailures) {
    ZCMLittleCMS& engine = ZCMLittleCMS::Instance();
    const ZCMProfileRef rgb = OpenProfile(lp::SRGB());
    const ZCMProfileRef cmyk = OpenProfile(lp::Cmyk());
    const ZCMProfileRef deviceLink =
        OpenDeviceLink(lp::DeviceLink(lp::SRGB(), TYPE_RGB_16, lp::Cmyk(), TYPE_CMYK_16));
    // The spaces of this link have an 8-bit format but no 16-bit one, which one of the cases below
    // depends on.
    const ZCMProfileRef fiveColour = OpenDeviceLink(lp::FiveColourLink());
    // The engine type handed over with the object is what marks these references as foreign.
    const ZCMProfileRef otherRgb(new OtherEngineProfile, kZCMEngineWindows);
    const ZCMProfileRef otherCmyk(new OtherEngineProfile, kZCMEngineWindows);
    const ZCMProfileRef otherLink(new OtherEngineDeviceLink, kZCMEngineWindows);
    lp::CmykOptions intent7;
    intent7.headerIntent = 7;
    const ZCMProfileRef cmykIntent7 = OpenProfile(lp::Cmyk(intent7));
    const ZCMProfileRef empty;
    // Shorter than the 128 bytes of an ICC header.
    const std::string garbage = "not a profile at all, just some bytes of text";

    // Shared by all cases through the lambdas' captures. It starts empty and must still be empty
    // after every case, so a case that filled it would also fail those that follow.
    ZCMLinkRef out;
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* text;
    };
    // The "engine checked before bits" row is wrong in two ways, foreign profiles and a depth of
    // 12, and expects the message about the profiles: the engine type must be tested first.
    // Swapping the two checks in the engine would break this row and no other.
    const Case cases[] = {
        {"open garbage",
         [&] {
             ZCMProfileRef ref;
             engine.OpenProfile(ref, reinterpret_cast<const uint8_t*>(garbage.data()),
                                uint32_t(garbage.size()));
         },
         "Could not open profile"},
        {"open truncated device link",
         [&] {
             ZCMProfileRef ref;
             // A real profile cut off inside its 128-byte header, as opposed to text that never
             // was one.
             const std::string bytes = lp::SRGB().substr(0, 100);
             engine.OpenDeviceLinkProfile(ref, reinterpret_cast<const uint8_t*>(bytes.data()),
                                          uint32_t(bytes.size()));
         },
         "Could not open profile"},
        {"engine checked before bits",
         [&] { engine.CreateLink(out, otherRgb, otherCmyk, 0, 12, false); },
         "Profiles do not match"},
        {"source and destination of different engines",
         [&] { engine.CreateLink(out, rgb, otherCmyk, 0, 16, false); }, "Profiles do not match"},
        {"device link of another engine",
         [&] { engine.CreateLinkFromDeviceLink(out, otherLink, 0, 16, false); },
         "Profiles do not match"},
        {"list with a profile of another engine",
         [&] {
             // The foreign profile comes second in the list, so testing the first entry alone
             // would not be enough.
             engine.CreateMultiProfileLink(out, {rgb, otherCmyk}, 0, 16, false);
         },
         "Profiles do not match"},
        {"bits 12", [&] { engine.CreateLink(out, rgb, cmyk, 0, 12, false); },
         "bitsPerSample not 8 or 16"},
        {"device link bits 0",
         [&] { engine.CreateLinkFromDeviceLink(out, deviceLink, 0, 0, false); },
         "bitsPerSample not 8 or 16"},
        {"list bits 24",
         [&] {
             engine.CreateMultiProfileLink(out, {rgb, cmyk}, 0, 24, false);
         },
         "bitsPerSample not 8 or 16"},
        {"intent 6", [&] { engine.CreateLink(out, rgb, cmyk, 6, 16, false); },
         "Error creating Link"},
        {"intent -1", [&] { engine.CreateLinkFromDeviceLink(out, deviceLink, -1, 16, false); },
         "Error creating Link"},
        {"profile intent 7 of the destination",
         [&] { engine.CreateLink(out, rgb, cmykIntent7, kZCMIntentOfProfile, 16, false); },
         "Error creating Link"},
        {"profile intent 7 of the last in the list",
         [&] {
             // With kZCMIntentOfProfile the intent comes from the header of the last profile in
             // the list. Here that is 7, which is no usable intent, so the link must fail instead
             // of falling back to another one.
             engine.CreateMultiProfileLink(out, {rgb, cmykIntent7}, kZCMIntentOfProfile, 16, false);
         },
         "Error creating Link"},
        {"5-colour has no 16-bit format",
         [&] { engine.CreateLinkFromDeviceLink(out, fiveColour, 0, 16, false); },
         "Error creating Link"},
        {"empty source", [&] { engine.CreateLink(out, empty, cmyk, 0, 16, false); },
         "profile invalid"},
        {"empty device link", [&] { engine.CreateLinkFromDeviceLink(out, empty, 0, 16, false); },
         "profile invalid"},
        {"empty list", [&] { engine.CreateMultiProfileLink(out, {}, 0, 16, false); },
         "profile invalid"},
        {"device link as a profile",
         [&] { engine.CreateLink(out, deviceLink, cmyk, 0, 16, false); }, "profile invalid"},
        {"profile as a device link",
         [&] { engine.CreateLinkFromDeviceLink(out, rgb, 0, 16, false); }, "profile invalid"},
    };
    // The lambdas capture the local references and the engine by reference, so they have to run
    // while this scope is alive.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRaises(c.call, c.text);
        // A failed operation leaves the out reference alone.
        EXPECT_TRUE(out.IsEmpty());
    }
}

// A link reports one space and one channel count per profile it was made from, in order; a link
// made from a device link reports the device link's two ends.
TEST(ZCMLittleCMS, LinksRecordTheirProfiles) {
    ZCMLittleCMS& engine = ZCMLittleCMS::Instance();
    const ZCMProfileRef rgb = OpenProfile(lp::SRGB());
    const ZCMProfileRef lab = OpenProfile(lp::Lab4());
    const ZCMProfileRef cmyk = OpenProfile(lp::Cmyk());
    const ZCMProfileRef deviceLink =
        OpenDeviceLink(lp::DeviceLink(lp::Gray(), TYPE_GRAY_16, lp::Cmyk(), TYPE_CMYK_16));

    struct Case {
        const char* name;
        std::function<void(ZCMLinkRef&)> make;
        std::vector<int32_t> colorSpaces;
        std::vector<int32_t> channels;
    };
    // The spaces are written as plain codes: 2 for RGB, 1 for Lab, 3 for gray and 4 for CMYK. The
    // list of three therefore reads 2, 1, 4 with 3, 3 and 4 channels, showing that the Lab profile
    // in the middle is recorded too.
    const Case cases[] = {
        {"pair",
         [&](ZCMLinkRef& out) { engine.CreateLink(out, rgb, cmyk, 1, 16, false); },
         {2, 4},
         {3, 4}},
        {"device link",
         [&](ZCMLinkRef& out) { engine.CreateLinkFromDeviceLink(out, deviceLink, 0, 16, true); },
         {3, 4},
         {1, 4}},
        {"list",
         [&](ZCMLinkRef& out) {
             engine.CreateMultiProfileLink(out, {rgb, lab, cmyk}, 0, 8, true);
         },
         {2, 1, 4},
         {3, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZCMLinkRef link;
        c.make(link);
        // Fatal, because the queries below need a link that exists.
        ASSERT_FALSE(link.IsEmpty());
        // The counts must agree before the loop uses the link's count to index the expected
        // vectors.
        ASSERT_EQ(link.GetColorSpaceCount(), int32_t(c.colorSpaces.size()));
        for (int32_t i = 0; i < link.GetColorSpaceCount(); ++i) {
            EXPECT_EQ(link.GetColorSpace(i), c.colorSpaces[size_t(i)]);
            EXPECT_EQ(link.GetChannelCount(i), c.channels[size_t(i)]);
        }
    }
}

// Binary mode keeps the profile bytes unchanged. A file that cannot be opened is not reported
// here; the transicc test asserts that its source bytes are not empty before converting.
std::string ZCMLittleCMSReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

// cmsFLAGS_NOOPTIMIZE keeps Little CMS from replacing the pipeline with a precalculated table, so
// each colour is evaluated in full. Only the source's space counts; a Lab or XYZ destination does
// not set the flag.
cmsUInt32Number ConnectionSpaceFlags(const Side& source) {
    return source.colorSpace == kZCMSpaceLab || source.colorSpace == kZCMSpaceXYZ
               ? cmsUInt32Number(cmsFLAGS_NOOPTIMIZE)
               : 0;
}

// TransformColors against Little CMS's own 16-bit transform of the same profiles, for every
// intent with and without black-point compensation. Lab and XYZ inputs are compared with the
// transform evaluated colour by colour: the precalculated one misses white (see below).
TEST(ZCMLittleCMS, TransformColorsMatchesLittleCMS) {
    // The engine's intent codes 0 to 3 are passed to Little CMS unchanged on the direct side, so
    // the test also holds the two numberings to the same meaning.
    ZCMLittleCMS& engine = ZCMLittleCMS::Instance();
    const Side rgb{lp::SRGB(), kZCMSpaceRGB, TYPE_RGB_16};
    const Side lab{lp::Lab4(), kZCMSpaceLab, TYPE_Lab_16};
    const Side gray{lp::Gray(), kZCMSpaceGray, TYPE_GRAY_16};
    const Side cmyk{lp::Cmyk(), kZCMSpaceCMYK, TYPE_CMYK_16};
    const Side xyz{lp::XYZ(), kZCMSpaceXYZ, TYPE_XYZ_16};
    // The same RGB to CMYK conversion as the first case, baked into a device link. Its colorSpace
    // and format are those of the input end.
    const Side rgbToCmyk{lp::DeviceLink(rgb.bytes, TYPE_RGB_16, cmyk.bytes, TYPE_CMYK_16),
                         kZCMSpaceRGB, TYPE_RGB_16};
    // Empty bytes are the sign, to this loop and to Reference alike, that the source is a device
    // link. The space and format are still needed to read the result as CMYK.
    const Side noProfile{"", kZCMSpaceCMYK, TYPE_CMYK_16};

    const std::vector<double> rgbColours = {0, 0, 0, 1, 1, 1, 0.2, 0.5, 0.8};
    const std::vector<double> labColours = {50, 0, 0, 100, 0, 0, 0, 0, 0, 62.5, -40.25, 77.75};
    const std::vector<double> grayColours = {0, 0.25, 0.5, 1};
    const std::vector<double> cmykColours = {0, 0, 0, 0, 1, 1, 1, 1, 0.1, 0.6, 0.3, 0.05};

    // The members are references, so the sides and colour vectors above must outlive the table.
    struct Case {
        const char* name;
        const Side& source;
        const Side& destination;
        int32_t channelsIn;
        int32_t channelsOut;
        const std::vector<double>& input;
    };
    const Case cases[] = {
        {"RGB to CMYK", rgb, cmyk, 3, 4, rgbColours},
        {"Lab to CMYK", lab, cmyk, 3, 4, labColours},
        {"gray to RGB", gray, rgb, 1, 3, grayColours},
        {"CMYK to Lab", cmyk, lab, 4, 3, cmykColours},
        {"RGB to XYZ", rgb, xyz, 3, 3, rgbColours},
        {"RGB to CMYK device link", rgbToCmyk, noProfile, 3, 4, rgbColours},
    };
    for (const Case& c : cases) {
        for (int32_t intent = 0; intent <= 3; ++intent) {
            for (bool bpc : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + " intent " + std::to_string(intent) +
                             (bpc ? " with" : " without") + " black-point compensation");
                ZCMLinkRef link;
                // Device links and pairs of profiles take different engine calls, but the links
                // they give are used in the same way below.
                if (c.destination.bytes.empty()) {
                    engine.CreateLinkFromDeviceLink(link, OpenDeviceLink(c.source.bytes), intent,
                                                    16, bpc);
                } else {
                    engine.CreateLink(link, OpenProfile(c.source.bytes),
                                      OpenProfile(c.destination.bytes), intent, 16, bpc);
                }
                // TransformColors takes a number of colours: twelve CMYK values are 12 / 4 = 3
                // colours.
                const int32_t count = int32_t(c.input.size()) / c.channelsIn;
                // Starts at -1, which no device value can equal, so an output left unwritten shows
                // up in the comparison.
                std::vector<double> output(size_t(count * c.channelsOut), -1.0);
                EXPECT_TRUE(link.TransformColors(count, c.input.data(), output.data()));
                // One 16-bit step is 1/65535, about 1.5e-5, so a tolerance of 1e-9 leaves room for
                // the arithmetic on doubles but not for a word that is off by one.
                ZCMLittleCMSExpectValues(output,
                                         Reference(c.source, c.destination, c.channelsIn,
                                                   c.channelsOut, cmsUInt32Number(intent),
                                                   (bpc ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0) |
                                                       ConnectionSpaceFlags(c.source),
                                                   c.input),
                                         1e-9);
            }
        }
    }
}

// XYZ and Lab inputs against transicc, which computes in floating point: D50 white reaches the
// output's white and the light colours keep as close to it as the others. A transform that
// Little CMS precalculated over the input words gave sRGB 0.980/0.993/0.994 for XYZ white.
TEST(ZCMLittleCMS, ConnectionSpaceInputsAgreeWithTransicc) {
    QZV_NEED_TOOLS("transicc");
    const std::string xyzPath = QZV_SOURCE_DIR "/Resources/ICC/Ostrivo XYZ Profile.icc";
    const std::string cmykPath = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";
    const std::string rgbPath = "/usr/share/color/icc/sRGB.icc";
    // The first colour is the D50 white point, the one that a table precalculated over the input
    // words gets wrong.
    const std::vector<std::vector<double>> xyzColours = {
        {0.9642, 1, 0.82491}, {0.9, 0.95, 0.8}, {0.5, 0.6, 0.4}, {0.2, 0.1, 0.05}};
    const std::vector<std::vector<double>> labColours = {
        {100, 0, 0}, {95, 2, -3}, {60, 30, -20}, {20, -10, 10}};
    // transicc uses other scales than the engine. Input values are multiplied by sourceUnit before
    // they go to the tool, and the tool's output is divided by targetUnit before it is compared.
    struct Case {
        const char* name;
        std::string sourceBytes;
        std::string sourceTool;
        int32_t sourceSpace;
        double sourceUnit;
        const std::vector<std::vector<double>>& colours;
        std::string targetPath;
        int32_t targetChannels;
        double targetUnit;
        double tolerance;
    };
    // XYZ white has Y 1 for the engine and 100 for the tool, while Lab is the same for both. The
    // tolerances apply after dividing: 5e-4 is about 0.13 of a step on the 0 to 255 scale of RGB,
    // and 1e-3 is 0.1 on the 0 to 100 scale of CMYK.
    const Case cases[] = {
        {"XYZ to sRGB", ZCMLittleCMSReadFile(xyzPath), "*XYZ", kZCMSpaceXYZ, 100, xyzColours,
         rgbPath, 3, 255, 5e-4},
        {"XYZ to CMYK", ZCMLittleCMSReadFile(xyzPath), "*XYZ", kZCMSpaceXYZ, 100, xyzColours,
         cmykPath, 4, 100, 1e-3},
        {"Lab to sRGB", lp::Lab4(), "*Lab", kZCMSpaceLab, 1, labColours, rgbPath, 3, 255, 5e-4},
        {"Lab to CMYK", lp::Lab4(), "*Lab", kZCMSpaceLab, 1, labColours, cmykPath, 4, 100, 1e-3},
    };
    for (const Case& c : cases) {
        for (const int intent : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + " intent " + std::to_string(intent));
            ASSERT_FALSE(c.sourceBytes.empty());
            // A copy, since the loop scales it in place and the colours are used again for the
            // next intent and by other cases.
            std::vector<std::vector<double>> toolInput = c.colours;
            std::vector<double> input;
            for (auto& colour : toolInput) {
                for (double& v : colour) {
                    // The engine's value must be stored before the next line scales v for the
                    // tool.
                    input.push_back(v);
                    v *= c.sourceUnit;
                }
            }
            const std::vector<double> expected = cmmtest::Transicc(
                "-i" + cmmtest::Quoted(c.sourceTool) + " -o" + cmmtest::Quoted(c.targetPath),
                intent, false, toolInput);
            // Fatal: if the tool failed or printed a different number of values, the comparison
            // below would index past the end of expected.
            ASSERT_EQ(expected.size(), c.colours.size() * size_t(c.targetChannels)) << "transicc";
            ZCMLinkRef link;
            ZCMLittleCMS::Instance().CreateLink(link, OpenProfile(c.sourceBytes),
                                                OpenProfile(ZCMLittleCMSReadFile(c.targetPath)),
                                                intent, 16, false);
            // Confirms that the source profile is of the space the colours are meant for;
            // otherwise the comparison would say nothing about connection spaces.
            ASSERT_EQ(link.GetColorSpace(0), c.sourceSpace);
            std::vector<double> output(expected.size(), -1.0);
            EXPECT_TRUE(
                link.TransformColors(int32_t(c.colours.size()), input.data(), output.data()));
            // For example, an RGB value printed as 127.5 is compared as 127.5 / 255 = 0.5.
            for (size_t i = 0; i < output.size(); ++i)
                EXPECT_NEAR(output[i], expected[i] / c.targetUnit, c.tolerance) << "value " << i;
        }
    }
}

// Code 4 takes the destination's header intent; a list converts as Little CMS chains it.
TEST(ZCMLittleCMS, ProfileIntentAndLists) {
    ZCMLittleCMS& engine = ZCMLittleCMS::Instance();
    lp::CmykOptions saturation;
    // Differs from the default header intent of 0, so the test can tell the header's intent from a
    // fixed one.
    saturation.headerIntent = 2;
    const std::string rgbBytes = lp::SRGB();
    const std::string cmykBytes = lp::Cmyk(saturation);
    const std::string labBytes = lp::Lab4();
    const std::vector<double> input = {0.9, 0.1, 0.3, 0.25, 0.75, 0.5};

    ZCMLinkRef link;
    // The direct transform below is asked for intent 2 outright; equal results show that the
    // engine took the 2 from the destination's header.
    engine.CreateLink(link, OpenProfile(rgbBytes), OpenProfile(cmykBytes), kZCMIntentOfProfile, 16,
                      false);
    // Two colours of four inks.
    std::vector<double> output(8);
    link.TransformColors(2, input.data(), output.data());
    ZCMLittleCMSExpectValues(output,
                             Reference({rgbBytes, kZCMSpaceRGB, TYPE_RGB_16},
                                       {cmykBytes, kZCMSpaceCMYK, TYPE_CMYK_16}, 3, 4, 2, 0, input),
                             1e-9);

    ZCMLinkRef chain;
    // The detour through Lab makes this a chain of three. The final true asks for black-point
    // compensation, which the direct transform gets as the flag 0x2000.
    engine.CreateMultiProfileLink(
        chain, {OpenProfile(rgbBytes), OpenProfile(labBytes), OpenProfile(cmykBytes)}, 1, 16, true);
    std::vector<double> chained(8);
    chain.TransformColors(2, input.data(), chained.data());
    cmsHPROFILE handles[3] = {lp::Open(rgbBytes), lp::Open(labBytes), lp::Open(cmykBytes)};
    cmsHTRANSFORM direct =
        cmsCreateMultiprofileTransform(handles, 3, TYPE_RGB_16, TYPE_CMYK_16, 1, 0x2000);
    // Closed before the result is checked, so the handles are released even if creating the
    // transform failed.
    for (cmsHPROFILE handle : handles)
        cmsCloseProfile(handle);
    ASSERT_NE(direct, nullptr);
    const std::vector<cmsUInt16Number> words = Encode(kZCMSpaceRGB, input);
    std::vector<cmsUInt16Number> result(8);
    cmsDoTransform(direct, words.data(), result.data(), 2);
    cmsDeleteTransform(direct);
    // The chain ends in CMYK, so the words are decoded in that space, not in that of the Lab step
    // between.
    ZCMLittleCMSExpectValues(chained, Decode(kZCMSpaceCMYK, result), 1e-9);
}

// Values outside a channel's range are held at its ends instead of wrapping round the word.
TEST(ZCMLittleCMS, TransformColorsHoldsValuesInRange) {
    // Converts colours beyond the ends and the same colours moved to the ends, and demands
    // identical output.
    ZCMLittleCMS& engine = ZCMLittleCMS::Instance();
    ZCMLinkRef rgbLink;
    engine.CreateLink(rgbLink, OpenProfile(lp::SRGB()), OpenProfile(lp::Cmyk()), 0, 16, false);
    // Without the clamp 1.5 would become 98303, which wraps to the word 32767, about half instead
    // of full. 1.0000001 is just past the end, while 0.5 is in range and must stay as it is.
    const std::vector<double> outside = {1.5, -0.2, 0.5, 2.0, 1.0000001, -7.0};
    const std::vector<double> inside = {1.0, 0.0, 0.5, 1.0, 1.0, 0.0};
    std::vector<double> fromOutside(8), fromInside(8);
    rgbLink.TransformColors(2, outside.data(), fromOutside.data());
    rgbLink.TransformColors(2, inside.data(), fromInside.data());
    ZCMLittleCMSExpectValues(fromOutside, fromInside, 0.0);

    ZCMLinkRef labLink;
    engine.CreateLink(labLink, OpenProfile(lp::Lab4()), OpenProfile(lp::Cmyk()), 0, 16, false);
    // The ends differ by channel: L runs from 0 to 100, while a and b run from -128 to 127, the
    // range of the 16-bit encoding. So 120 is held at 100, 140 at 127 and -200 at -128.
    const std::vector<double> labOutside = {120, 140, -200};
    const std::vector<double> labInside = {100, 127, -128};
    std::vector<double> labFromOutside(4), labFromInside(4);
    labLink.TransformColors(1, labOutside.data(), labFromOutside.data());
    labLink.TransformColors(1, labInside.data(), labFromInside.data());
    ZCMLittleCMSExpectValues(labFromOutside, labFromInside, 0.0);
}

TEST(ZCMLittleCMS, EightBitLinks) {
    // At a depth of 8 bits, colours go through Transform as packed bytes; the results must equal
    // those of a direct 8-bit transform exactly.
    ZCMLittleCMS& engine = ZCMLittleCMS::Instance();
    const std::string rgbBytes = lp::SRGB();
    const std::string cmykBytes = lp::Cmyk();
    ZCMLinkRef link;
    engine.CreateLink(link, OpenProfile(rgbBytes), OpenProfile(cmykBytes), 1, 8, false);
    const uint8_t pixels[6] = {255, 0, 0, 20, 130, 240};
    uint8_t converted[8] = {};
    // The count is in pixels: six RGB bytes in, eight CMYK bytes out.
    EXPECT_TRUE(link.Transform(2, pixels, converted));

    cmsHPROFILE in = lp::Open(rgbBytes);
    cmsHPROFILE out = lp::Open(cmykBytes);
    // Intent 1 and no flags, matching the link's intent and its lack of black-point compensation.
    cmsHTRANSFORM direct = cmsCreateTransform(in, TYPE_RGB_8, out, TYPE_CMYK_8, 1, 0);
    cmsCloseProfile(in);
    cmsCloseProfile(out);
    ASSERT_NE(direct, nullptr);
    uint8_t expected[8] = {};
    cmsDoTransform(direct, pixels, expected, 2);
    cmsDeleteTransform(direct);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(converted[i], expected[i]) << "sample " << i;

    // The words TransformColors hands over would be read as pairs of bytes: refused.
    const double colour[3] = {0.5, 0.5, 0.5};
    double result[4] = {};
    ExpectRaises([&] { link.TransformColors(1, colour, result); },
                 "MbitsPerSample should be 16 if 8 try other match color function");

    // 5-colour device links exist in 8 bits only.
    const std::string fiveColour = lp::FiveColourLink();
    // A link of five channels must open and convert at 8 bits, although the failure test shows it
    // refused at 16.
    ZCMLinkRef fiveLink;
    engine.CreateLinkFromDeviceLink(fiveLink, OpenDeviceLink(fiveColour), 0, 8, false);
    EXPECT_EQ(fiveLink.GetChannelCount(0), 5);
    const uint8_t inks[5] = {0, 64, 128, 192, 255};
    uint8_t same[5] = {};
    // The five inks are expected to pass through unchanged, which also shows that neither their
    // order nor their number is altered.
    EXPECT_TRUE(fiveLink.Transform(1, inks, same));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(same[i], inks[i]) << "ink " << i;
}

// Names come from two sources. A version 2 profile gets a fixed row of names for its colour space,
// while a version 4 profile without a colorant table raises. Where a table is present, the names
// are taken from it.
TEST(ZCMLittleCMS, ColorantNames) {
    lp::CmykOptions version2;
    version2.version = 2.1;
    lp::CmykOptions withTable;
    withTable.colorantTable = true;
    const std::string cmykV2 = lp::Cmyk(version2);
    const std::string cmykTable = lp::Cmyk(withTable);
    // The tag is still there but can no longer be read, which must raise a message of its own
    // instead of falling back to the fixed names.
    const std::string spoiled = lp::SpoilTag(cmykTable, cmsSigColorantTableTag);

    struct Case {
        const char* name;
        std::string bytes;
        int32_t index;
        const char* colorant; // null: raises message
        const char* message;
    };
    // An index outside the row or table, negative or too large, gives the text "INVALID" and does
    // not raise. Raising is kept for profiles that have no names at all: version 4 without a
    // table, a space such as HSV that has no row, or an unreadable table.
    const Case cases[] = {
        {"version 2 CMYK", cmykV2, 1, "Magenta", nullptr},
        {"version 2 CMYK last", cmykV2, 3, "Black", nullptr},
        {"version 2 CMYK past the row", cmykV2, 4, "INVALID", nullptr},
        {"version 2 CMYK negative", cmykV2, -1, "INVALID", nullptr},
        {"version 2 RGB", lp::SRGB(2.1), 2, "Blue", nullptr},
        {"version 2 gray", lp::Gray(2.1), 0, "Gray", nullptr},
        {"version 2 gray past the row", lp::Gray(2.1), 1, "INVALID", nullptr},
        {"version 2 Lab", lp::Lab2(), 1, "a", nullptr},
        {"version 2 XYZ", lp::HeaderOnly(cmsSigXYZData, 2.1), 2, "Z", nullptr},
        {"version 4 CMYK without a table", lp::Cmyk(), 0, nullptr, "unable to get colorant names"},
        {"version 2 HSV", lp::HeaderOnly(cmsSigHsvData, 2.1), 0, nullptr,
         "unable to get colorant names"},
        {"table", cmykTable, 2, "Ink three", nullptr},
        {"past the table", cmykTable, 4, "INVALID", nullptr},
        {"far past the table", cmykTable, 1000, "INVALID", nullptr},
        {"before the table", cmykTable, -1, "INVALID", nullptr},
        {"unreadable table", spoiled, 0, nullptr, "numberOfColournts could not be found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZCMProfileRef ref = OpenProfile(c.bytes);
        // Each case sets either colorant or message; the one that is null decides which kind of
        // outcome is checked.
        if (c.colorant)
            EXPECT_EQ(ref.GetColorantName(c.index), c.colorant);
        else
            ExpectRaises([&] { ref.GetColorantName(c.index); }, c.message);
    }
}

// The rules for profiles applied to each end of a device link: the RGB input and the CMYK output
// are named independently.
TEST(ZCMLittleCMS, DeviceLinkColorantNames) {
    lp::CmykOptions withTable;
    withTable.colorantTable = true;
    const std::string plain =
        lp::DeviceLink(lp::SRGB(), TYPE_RGB_16, lp::Cmyk(), TYPE_CMYK_16, 0, 2.1);
    // Built without a version argument, which gives a version 4 link; the same link at 2.1 above
    // is named from the fixed rows.
    const std::string plain4 = lp::DeviceLink(lp::SRGB(), TYPE_RGB_16, lp::Cmyk(), TYPE_CMYK_16);
    // The destination's colorant table is carried into the link, where it names the output side.
    const std::string tabled =
        lp::DeviceLink(lp::SRGB(), TYPE_RGB_16, lp::Cmyk(withTable), TYPE_CMYK_16);
    const std::string spoiled = lp::SpoilTag(tabled, cmsSigColorantTableOutTag);

    struct Case {
        const char* name;
        // References to the strings above, which must outlive the table.
        const std::string& bytes;
        bool output;
        int32_t index;
        const char* colorant;
        const char* message;
    };
    const Case cases[] = {
        {"output without a table", plain, true, 0, "Cyan", nullptr},
        {"input without a table", plain, false, 1, "Green", nullptr},
        {"input past the row", plain, false, 3, "INVALID", nullptr},
        {"version 4 without a table", plain4, true, 0, nullptr, "unable to get colorant names"},
        {"output table", tabled, true, 3, "Ink four", nullptr},
        {"output past the table", tabled, true, 4, "INVALID", nullptr},
        {"unreadable output table", spoiled, true, 0, nullptr,
         "name of colorants could not be found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZCMProfileRef ref = OpenDeviceLink(c.bytes);
        // Picks the end to ask, so that one call serves both the comparison and the check for an
        // exception.
        auto name = [&] {
            return c.output ? ref.GetOutputColorantName(c.index)
                            : ref.GetInputColorantName(c.index);
        };
        if (c.colorant)
            EXPECT_EQ(name(), c.colorant);
        else
            ExpectRaises([&] { name(); }, c.message);
    }
}

// The engine hands PostScript to a callback in place of returning it. The test gathers the pieces
// and compares them with what Little CMS writes directly.
TEST(ZCMLittleCMS, PostScript) {
    ZCMLittleCMS& engine = ZCMLittleCMS::Instance();
    const std::string cmykBytes = lp::Cmyk();
    const ZCMProfileRef cmyk = OpenProfile(cmykBytes);

    // intent and bpc are what the engine is given; directIntent and directFlags are what Little
    // CMS is expected to have been given as a result.
    struct Case {
        const char* name;
        bool dictionary;
        int32_t intent;
        bool bpc;
        cmsUInt32Number directIntent;
        cmsUInt32Number directFlags;
    };
    // The array has no setting for black-point compensation: CreatePostScriptCSA takes none, so
    // its row with bpc true still expects flags of 0, while the dictionary's turns into 0x2000.
    const Case cases[] = {
        {"dictionary", true, 1, false, 1, 0},
        {"dictionary with black-point compensation", true, 1, true, 1, 0x2000},
        {"dictionary of perceptual", true, 0, true, 0, 0x2000},
        {"array", false, 1, false, 1, 0},
        {"array never compensates", false, 1, true, 1, 0},
        {"array of absolute", false, 3, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, since CollectBytes appends and text from an earlier case would
        // otherwise remain in front.
        std::string written;
        const bool done =
            c.dictionary ? engine.CreatePostScriptCRD(cmyk, c.intent, CollectBytes, &written, c.bpc)
                         : engine.CreatePostScriptCSA(cmyk, c.intent, CollectBytes, &written);
        EXPECT_TRUE(done);
        EXPECT_FALSE(written.empty());
        const std::string direct =
            DirectPostScript(c.dictionary, cmykBytes, c.directIntent, c.directFlags);
        // Compared as a whole; the texts are too long to be worth printing.
        EXPECT_TRUE(WithoutCreationTime(written) == WithoutCreationTime(direct))
            << written.size() << " bytes written, " << direct.size() << " expected";
    }
    // A sink that takes fewer bytes than offered makes the call return false. It is not treated as
    // an error that raises.
    EXPECT_FALSE(engine.CreatePostScriptCRD(cmyk, 0, RefuseLastByte, nullptr, false));
    EXPECT_FALSE(engine.CreatePostScriptCSA(cmyk, 0, RefuseLastByte, nullptr));
    // No intent of Little CMS: nothing written.
    ExpectRaises([&] { engine.CreatePostScriptCSA(cmyk, 5, CollectBytes, nullptr); },
                 "Error Creating Postscript");
    // 4 is refused as well. It is the code that links resolve to the destination's header intent,
    // but there is no such resolution for PostScript.
    ExpectRaises([&] { engine.CreatePostScriptCRD(cmyk, 4, CollectBytes, nullptr, true); },
                 "Error Creating Postscript");
    const ZCMProfileRef other(new OtherEngineProfile, kZCMEngineWindows);
    ExpectRaises([&] { engine.CreatePostScriptCSA(other, 0, CollectBytes, nullptr); },
                 "Profiles do not match");
    ExpectRaises([&] { engine.CreatePostScriptCRD(ZCMProfileRef(), 0, CollectBytes, nullptr, 0); },
                 "profile invalid");
}

namespace {

// The word of a device value as a 16-bit format holds it: 0 to 1 rounded onto 0 to 65535,
// beyond the ends the nearest end, NaN 0; and of an XYZ value, 1.15 fixed point.
cmsUInt16Number ZCMLittleCMSBitsWord(double value, double scale) {
    // NaN has to be caught first: it compares false with both ends below, and converting it to an
    // integer is undefined.
    if (std::isnan(value))
        return 0;
    // Held at the ends before the cast, unlike in Encode. At a scale of 65535, 1.5 gives 65535 and
    // -0.25 gives 0; at 32768, an XYZ value of 1.2 gives 39322.
    const double word = std::floor(value * scale + 0.5);
    return cmsUInt16Number(word < 0 ? 0 : word > 65535 ? 65535 : word);
}

// Colours with runs of one to three equal colours, values beyond the ends and NaN among them.
std::vector<double> ZCMLittleCMSBitsColours(int32_t channels, double high, uint32_t seed) {
    // A fixed seed gives the same colours on each run, so a failure can be repeated.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, high);
    std::vector<double> values;
    // Runs are added whole, so the result holds at least 3000 colours and may pass that by one or
    // two.
    while (values.size() < size_t(channels) * 3000) {
        std::vector<double> colour(static_cast<size_t>(channels));
        for (double& v : colour)
            v = unit(random);
        // About 3 colours in 40 are spoiled: the first channel below 0, the last channel above the
        // range, or the first channel NaN. With one channel, first and last are the same.
        const uint32_t pick = random() % 40;
        if (pick == 0)
            colour[0] = -0.25;
        else if (pick == 1)
            colour[size_t(channels) - 1] = high * 1.5;
        else if (pick == 2)
            colour[0] = std::nan("");
        // Inserts the colour n + 1 times. n is unsigned and wraps from 0 to its largest value,
        // which ends the loop: a start of 2 runs through 2, 1 and 0 and gives three copies.
        for (uint32_t n = random() % 3; n != uint32_t(-1); --n)
            values.insert(values.end(), colour.begin(), colour.end());
    }
    return values;
}

} // namespace

// 16-bit links against Little CMS's transform of words between the same profiles with the same
// flags, bit for bit: the colours' words as the formats define them go in, and each output word
// w comes back as w/65535 (device spaces) or w/32768 (XYZ); packed words through Transform come
// back as the words themselves. Runs of equal colours, values beyond the ends and NaN included,
// over colours that span many blocks. Links of full precision against Little CMS's transform
// that evaluates every colour.
TEST(ZCMLittleCMS, SixteenBitLinksMatchLittleCMSBitForBit) {
    // Each case makes one direct transform and one link, then sends the same colours through all
    // the link's ways of converting. The expected words come from Little CMS, and the later ways
    // are held to the values of the first.
    ZCMLittleCMS& engine = ZCMLittleCMS::Instance();
    const Side rgb{lp::SRGB(), kZCMSpaceRGB, TYPE_RGB_16};
    const Side gray{lp::Gray(), kZCMSpaceGray, TYPE_GRAY_16};
    const Side cmyk{lp::Cmyk(), kZCMSpaceCMYK, TYPE_CMYK_16};
    const Side xyz{lp::XYZ(), kZCMSpaceXYZ, TYPE_XYZ_16};
    const Side rgbToCmyk{lp::DeviceLink(rgb.bytes, TYPE_RGB_16, cmyk.bytes, TYPE_CMYK_16),
                         kZCMSpaceRGB, TYPE_RGB_16};
    const Side noProfile{"", kZCMSpaceCMYK, TYPE_CMYK_16};
    struct Case {
        const char* name;
        const Side& source;
        const Side& destination;
        int32_t channelsIn;
        int32_t channelsOut;
        bool blackPoint;
        bool fullPrecision;
    };
    const Case cases[] = {
        {"RGB to CMYK", rgb, cmyk, 3, 4, false, false},
        {"RGB to CMYK with black-point compensation", rgb, cmyk, 3, 4, true, false},
        {"CMYK to RGB", cmyk, rgb, 4, 3, false, false},
        {"gray to CMYK", gray, cmyk, 1, 4, true, false},
        {"CMYK to gray", cmyk, gray, 4, 1, false, false},
        {"RGB to RGB", rgb, rgb, 3, 3, false, false},
        {"XYZ to RGB", xyz, rgb, 3, 3, false, false},
        {"CMYK to XYZ", cmyk, xyz, 4, 3, false, false},
        {"RGB to CMYK device link", rgbToCmyk, noProfile, 3, 4, false, false},
        {"RGB to CMYK, full precision", rgb, cmyk, 3, 4, false, true},
        {"RGB to CMYK with black-point compensation, full precision", rgb, cmyk, 3, 4, true, true},
        {"CMYK to RGB, full precision", cmyk, rgb, 4, 3, false, true},
        {"CMYK to XYZ, full precision", cmyk, xyz, 4, 3, false, true},
        {"RGB to CMYK device link, full precision", rgbToCmyk, noProfile, 3, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // XYZ words count in steps of 1/32768 and device words in steps of 1/65535, so the scale
        // is chosen separately for each end.
        const bool xyzIn = c.source.colorSpace == kZCMSpaceXYZ;
        const bool xyzOut = c.destination.colorSpace == kZCMSpaceXYZ;
        const double inScale = xyzIn ? 32768 : 65535;
        const double outScale = xyzOut ? 32768 : 65535;
        // XYZ colours reach up to 1.2, so that values above 1.0, which the fixed-point format can
        // hold, are covered.
        const std::vector<double> input =
            ZCMLittleCMSBitsColours(c.channelsIn, xyzIn ? 1.2 : 1.0, 5);
        const size_t count = input.size() / size_t(c.channelsIn);

        std::vector<cmsUInt16Number> words(input.size());
        // The direct side gets words that are already rounded and clamped, while the link gets the
        // raw doubles and has to arrive at the same words itself.
        for (size_t i = 0; i < input.size(); ++i)
            words[i] = ZCMLittleCMSBitsWord(input[i], inScale);
        cmsHPROFILE in = lp::Open(c.source.bytes);
        cmsHPROFILE out = c.destination.bytes.empty() ? nullptr : lp::Open(c.destination.bytes);
        // The flags must mirror the link's settings. A source in a connection space is evaluated
        // colour by colour, as in Reference, and full precision means no precalculated table for
        // any source.
        cmsHTRANSFORM direct = cmsCreateTransform(
            in, c.source.format16, out, c.destination.format16, INTENT_RELATIVE_COLORIMETRIC,
            (c.blackPoint ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0) |
                (c.destination.bytes.empty() ? 0 : ConnectionSpaceFlags(c.source)) |
                (c.fullPrecision ? cmsFLAGS_NOOPTIMIZE : 0));
        cmsCloseProfile(in);
        if (out)
            cmsCloseProfile(out);
        ASSERT_NE(direct, nullptr);
        std::vector<cmsUInt16Number> expected(count * size_t(c.channelsOut));
        cmsDoTransform(direct, words.data(), expected.data(), cmsUInt32Number(count));
        cmsDeleteTransform(direct);

        ZCMLinkRef link;
        if (c.destination.bytes.empty()) {
            engine.CreateLinkFromDeviceLink(link, OpenDeviceLink(c.source.bytes),
                                            kZCMIntentRelativeColorimetric, 16, c.blackPoint,
                                            c.fullPrecision);
        } else {
            engine.CreateLink(link, OpenProfile(c.source.bytes), OpenProfile(c.destination.bytes),
                              kZCMIntentRelativeColorimetric, 16, c.blackPoint, c.fullPrecision);
        }
        std::vector<double> colours(expected.size(), -1.0);
        EXPECT_TRUE(link.TransformColors(int32_t(count), input.data(), colours.data()));
        // Counts all mismatches but prints the first five, so a broad failure does not flood the
        // log with thousands of lines.
        size_t wrong = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            // Compared with == on purpose: both sides have to come from the same word divided by
            // the same scale. The counter goes up only for values that differ.
            if (colours[i] != expected[i] / outScale && wrong++ < 5)
                ADD_FAILURE() << "value " << i << ": " << colours[i] << " against "
                              << expected[i] / outScale;
        }
        EXPECT_EQ(wrong, 0u);

        // One colour per call, as painted colours are converted, gives the same values.
        std::vector<double> single(expected.size(), -1.0);
        // The same colours with a span of one, so neither the blocks of a long span nor its runs
        // of equal colours may influence a result.
        for (size_t i = 0; i < count; ++i)
            EXPECT_TRUE(link.TransformColors(1, &input[i * size_t(c.channelsIn)],
                                             &single[i * size_t(c.channelsOut)]));
        EXPECT_EQ(single, colours);

        // Streamed past the caches, at an even and an odd place in memory, the first few colours
        // and all of them, the same values.
        for (const size_t offset : {size_t(0), size_t(1)}) {
            // Two and five colours give short spans, which together with the offsets make the
            // beginning and end of the output fall at different places.
            for (const size_t n : {size_t(2), size_t(5), count}) {
                const size_t values = n * size_t(c.channelsOut);
                std::vector<double> streamed(values + offset, -1.0);
                EXPECT_TRUE(link.TransformColorsPastCaches(int32_t(n), input.data(),
                                                           streamed.data() + offset));
                // Leaves out the padding element in front, which the link was never given.
                EXPECT_EQ(std::vector<double>(streamed.begin() + offset, streamed.end()),
                          std::vector<double>(colours.begin(), colours.begin() + values))
                    << n << " colours at offset " << offset;
            }
        }

        // So does the one-colour entry of links between unit spaces (those of XYZ are not).
        const auto* unit = dynamic_cast<const ZCMLittleCMSLink*>(link.Get());
        ASSERT_NE(unit, nullptr);
        // Must be false as soon as either end is XYZ, whose values are not on the 0 to 1 scale
        // that this entry takes.
        EXPECT_EQ(unit->TakesUnitColours(), !xyzIn && !xyzOut);
        if (unit->TakesUnitColours()) {
            std::vector<double> direct(expected.size(), -1.0);
            for (size_t i = 0; i < count; ++i)
                unit->TransformUnitColour(&input[i * size_t(c.channelsIn)],
                                          &direct[i * size_t(c.channelsOut)]);
            EXPECT_EQ(direct, colours);
        }

        // Transform works on packed samples of the link's depth, here 16-bit words, so its output
        // is compared with the expected words without any scaling.
        std::vector<cmsUInt16Number> packed(expected.size(), 1);
        EXPECT_TRUE(link.Transform(int32_t(count), words.data(), packed.data()));
        EXPECT_EQ(packed, expected);
    }
}

// One-channel colours through the table of words give the words of the pipeline evaluated
// colour by colour, to the bit: every word in a scrambled order, an 8-bit ramp, random values
// with runs, in spans of many colours and one at a time, with the table new and filled, into RGB,
// Lab, gray and CMYK, through pairs of profiles and a device link.
TEST(ZCMLittleCMS, OneChannelWordTablesGiveThePipelinesWords) {
    // Converts the same gray values with the tables switched off and on. The results without
    // tables are the reference, and a link with tables must reproduce them in spans and singly.
    ZCMLittleCMS& engine = ZCMLittleCMS::Instance();
    const ZCMProfileRef gray = OpenProfile(lp::Gray());
    const ZCMProfileRef otherGray = OpenProfile(lp::Gray(2.1));
    const ZCMProfileRef rgb = OpenProfile(lp::SRGB());
    const ZCMProfileRef lab = OpenProfile(lp::Lab4());
    const ZCMProfileRef cmyk = OpenProfile(lp::Cmyk());
    const ZCMProfileRef grayToCmyk =
        OpenDeviceLink(lp::DeviceLink(lp::Gray(), TYPE_GRAY_16, lp::Cmyk(), TYPE_CMYK_16));

    std::vector<double> input;
    // 40503 is odd, so multiplying by it modulo 65536 visits each word exactly once in a scattered
    // order: 0, 40503, 15470 and so on. The 64-bit type is needed because the products exceed
    // 2^31.
    for (int32_t i = 0; i < 65536; ++i)
        input.push_back(double((int64_t(i) * 40503) % 65536) / 65535.0);
    // These fall exactly on words, since 65535 / 255 = 257: step k is the word k * 257.
    for (int32_t k = 0; k <= 255; ++k)
        input.push_back(double(k) / 255.0);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int32_t i = 0; i < 3000; ++i) {
        const double v = unit(random);
        // Repeats each value one to four times, so that runs of equal colours occur.
        for (int32_t r = int32_t(random() % 4); r >= 0; --r)
            input.push_back(v);
    }
    // Both ends, a repeated 1.0, and values so near the ends that they round to the end words:
    // 1e-9 * 65535 is far below half a step.
    input.insert(input.end(), {0.0, 1.0, 1.0, 0.5, 1e-9, 1.0 - 1e-9});
    const int32_t count = int32_t(input.size());

    // A function instead of a finished link, because each case makes its link twice, once under
    // each setting of the switch.
    struct Case {
        const char* name;
        std::function<void(ZCMLinkRef&)> make;
        int32_t outputs;
    };
    const Case cases[] = {
        {"gray to RGB", [&](ZCMLinkRef& out) { engine.CreateLink(out, gray, rgb, 0, 16, false); },
         3},
        {"gray to RGB, relative, compensated",
         [&](ZCMLinkRef& out) { engine.CreateLink(out, gray, rgb, 1, 16, true); }, 3},
        {"gray to Lab", [&](ZCMLinkRef& out) { engine.CreateLink(out, gray, lab, 0, 16, false); },
         3},
        {"gray to gray",
         [&](ZCMLinkRef& out) { engine.CreateLink(out, gray, otherGray, 0, 16, false); }, 1},
        {"gray to CMYK", [&](ZCMLinkRef& out) { engine.CreateLink(out, gray, cmyk, 0, 16, false); },
         4},
        {"gray to CMYK device link",
         [&](ZCMLinkRef& out) { engine.CreateLinkFromDeviceLink(out, grayToCmyk, 0, 16, false); },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t values = size_t(count) * size_t(c.outputs);
        // Set before the link is made, so the reference link works without tables from its first
        // colour.
        ZCMLittleCMSLink::SetOneChannelWordTables(false);
        ZCMLinkRef plain;
        c.make(plain);
        std::vector<double> expected(values, -1.0);
        // One colour per call gives the reference values; the spans that follow must agree with
        // them before the tables are brought in.
        for (int32_t i = 0; i < count; ++i)
            ASSERT_TRUE(
                plain.TransformColors(1, &input[size_t(i)], &expected[size_t(i) * c.outputs]));
        std::vector<double> spans(values, -1.0);
        ASSERT_TRUE(plain.TransformColors(count, input.data(), spans.data()));
        ASSERT_TRUE(spans == expected);

        ZCMLittleCMSLink::SetOneChannelWordTables(true);
        ZCMLinkRef tabled;
        c.make(tabled);
        // The table new, then filled; spans, then colour by colour.
        for (int32_t pass = 0; pass < 2; ++pass) {
            std::vector<double> output(values, -1.0);
            ASSERT_TRUE(tabled.TransformColors(count, input.data(), output.data()));
            // Compares the bytes, which is stricter than ==: it would tell a negative zero from a
            // positive one.
            EXPECT_TRUE(std::memcmp(output.data(), expected.data(), values * sizeof(double)) == 0)
                << "pass " << pass;
        }
        // By now both passes have filled the table, so these single colours check reading from it.
        std::vector<double> single(values, -1.0);
        for (int32_t i = 0; i < count; ++i)
            ASSERT_TRUE(
                tabled.TransformColors(1, &input[size_t(i)], &single[size_t(i) * c.outputs]));
        EXPECT_TRUE(single == expected);
    }
    // The switch is static and outlasts this test, so it is left on for whatever runs next.
    ZCMLittleCMSLink::SetOneChannelWordTables(true);
}

// One-channel colours whose table entries become doubles in one pass give the doubles of the
// entries' words made doubles in a pass of their own, to the bit: spans of every length around
// the widths of a register and of the link's spans, each in an output of its exact size, with
// the table new and filled, into RGB and CMYK through pairs of profiles and a device link, and
// into gray and Lab, which keep to the two passes.
TEST(ZCMLittleCMS, OneChannelWordsIntoDoublesGiveTheDoublesOfTheTwoPasses) {
    // The reference here is the conversion in two passes, words first and doubles afterwards,
    // switched on and off in the same way as the tables in the previous test.
    ZCMLittleCMS& engine = ZCMLittleCMS::Instance();
    const ZCMProfileRef gray = OpenProfile(lp::Gray());
    const ZCMProfileRef otherGray = OpenProfile(lp::Gray(2.1));
    const ZCMProfileRef rgb = OpenProfile(lp::SRGB());
    const ZCMProfileRef lab = OpenProfile(lp::Lab4());
    const ZCMProfileRef cmyk = OpenProfile(lp::Cmyk());
    const ZCMProfileRef grayToCmyk =
        OpenDeviceLink(lp::DeviceLink(lp::Gray(), TYPE_GRAY_16, lp::Cmyk(), TYPE_CMYK_16));

    std::vector<double> input;
    // The same scrambled order of all words as in the test before, so a long span meets every
    // table entry.
    for (int32_t i = 0; i < 65536; ++i)
        input.push_back(double((int64_t(i) * 40503) % 65536) / 65535.0);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int32_t i = 0; i < 2000; ++i) {
        const double v = unit(random);
        for (int32_t r = int32_t(random() % 5); r >= 0; --r)
            input.push_back(v);
    }
    // Also holds values beyond the ends, -0.25 and 1.5, which must be clamped alike on both
    // routes.
    input.insert(input.end(), {0.0, 1.0, 1.0, 0.5, 1e-9, 1.0 - 1e-9, -0.25, 1.5});
    // Lengths just below, at and just above 4, 64 and 256 leave different remainders for code that
    // works on several colours at once; the last one is the whole input.
    const size_t lengths[] = {1, 2, 3, 4, 5, 6, 7, 63, 64, 65, 255, 256, 257, 513, input.size()};

    struct Case {
        const char* name;
        std::function<void(ZCMLinkRef&)> make;
        size_t outputs;
    };
    const Case cases[] = {
        {"gray to RGB", [&](ZCMLinkRef& out) { engine.CreateLink(out, gray, rgb, 0, 16, false); },
         3},
        {"gray to RGB, relative, compensated",
         [&](ZCMLinkRef& out) { engine.CreateLink(out, gray, rgb, 1, 16, true); }, 3},
        {"gray to CMYK", [&](ZCMLinkRef& out) { engine.CreateLink(out, gray, cmyk, 0, 16, false); },
         4},
        {"gray to CMYK device link",
         [&](ZCMLinkRef& out) { engine.CreateLinkFromDeviceLink(out, grayToCmyk, 0, 16, false); },
         4},
        {"gray to gray",
         [&](ZCMLinkRef& out) { engine.CreateLink(out, gray, otherGray, 0, 16, false); }, 1},
        {"gray to Lab", [&](ZCMLinkRef& out) { engine.CreateLink(out, gray, lab, 0, 16, false); },
         3},
    };
    // Every span from the first colour and from one well inside the input, in turn.
    auto convertAll = [&](ZCMLinkRef& link, size_t outputs) {
        // Results are kept per span: 15 lengths from each of two starting points give 30. A
        // failure at span 20 is therefore number 5 of the second group, the length of 6 colours
        // from position 40000.
        std::vector<std::vector<double>> results;
        for (const size_t from : {size_t(0), size_t(40000)})
            for (const size_t length : lengths) {
                // From position 40000 the longest length would run past the input, so it is cut to
                // what remains.
                const size_t n = std::min(length, input.size() - from);
                // Holds exactly the values of the span, with no spare room: writing a whole
                // register for the last colour would reach past the allocation.
                std::vector<double> out(n * outputs);
                EXPECT_TRUE(link.TransformColors(int32_t(n), input.data() + from, out.data()));
                results.push_back(std::move(out));
            }
        return results;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Off before the first link is made and on before the second, so each link lives entirely
        // under one setting.
        ZCMLittleCMSLink::SetOneChannelWordsIntoDoubles(false);
        ZCMLinkRef twoPasses;
        c.make(twoPasses);
        const std::vector<std::vector<double>> expected = convertAll(twoPasses, c.outputs);
        ZCMLittleCMSLink::SetOneChannelWordsIntoDoubles(true);
        ZCMLinkRef onePass;
        c.make(onePass);
        // The table new, then filled.
        for (int32_t pass = 0; pass < 2; ++pass) {
            const std::vector<std::vector<double>> got = convertAll(onePass, c.outputs);
            ASSERT_EQ(got.size(), expected.size());
            for (size_t k = 0; k < got.size(); ++k) {
                ASSERT_EQ(got[k].size(), expected[k].size());
                EXPECT_TRUE(std::memcmp(got[k].data(), expected[k].data(),
                                        got[k].size() * sizeof(double)) == 0)
                    << "pass " << pass << ", span " << k << " of " << got[k].size() / c.outputs
                    << " colours";
            }
        }
    }
    // Left on for later tests, as with the table switch above.
    ZCMLittleCMSLink::SetOneChannelWordsIntoDoubles(true);
}
