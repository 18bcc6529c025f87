/*
 * Checks how a profile object reads its header, tag table, description, white and black points, ID
 * and digest. Tests build the bytes in memory, write them to a scratch file and open that by path,
 * while Little CMS or a reference digest gives a second opinion on the same bytes. Expected
 * literals stand beside the library's answers. Cut and altered profiles check that bad counts,
 * offsets and sizes lead to the default answers and not to reads outside the data. Texts are
 * compared as UTF-8, IDs and tags as raw bytes.
 */
#include "graphics/colour/GCICCProfile.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/colour/IccProfileBytes.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using iccbytes::Build;
using iccbytes::Header;
using iccbytes::MultiLocalized;
using iccbytes::Tag;
using iccbytes::TextDescription;
using iccbytes::XYZ;

std::string CICCProfileUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The GString constructor is given a length in bytes, two for each UTF-16 unit, so u"Named" passes
// 10.
std::string CICCProfileUtf8(const std::u16string& text) {
    GString converted(text.data(), int(text.size() * 2), GUnicodeEncodingGet(), false);
    return CICCProfileUtf8(converted);
}

// Keeps zero bytes, which the comparisons with IDs of sixteen zeros rely on.
std::string Bytes(const GBuffer& buffer) {
    return GBuffer::ToStdString(buffer);
}

// Reads exactly four characters, so shorter names have to be padded with spaces, as in "Lab ".
uint32_t Code(const char* text) {
    return GCICCProfile::Signature(text[0], text[1], text[2], text[3]);
}

// What Little CMS reads from the same bytes.
struct LittleCMSFacts {
    // While this is false the other fields hold only their defaults, so callers check it first.
    bool opened = false;
    uint32_t deviceClass = 0;
    uint32_t colorSpace = 0;
    uint32_t version = 0;
    std::string description;
    std::string computedID;
    // Tells a profile without the tag from one whose white point is zero.
    bool hasWhitePoint = false;
    cmsCIEXYZ whitePoint{};
};

// Takes each wchar_t as a whole code point, which holds where wchar_t has 32 bits. U+00E9 becomes
// C3 A9: the upper bits 3 go into C0, the lower six, 0x29, into 80. U+8272 takes three bytes, E8
// 89 B2.
std::string WideToUtf8(const std::wstring& text) {
    std::string out;
    for (wchar_t w : text) {
        const auto c = uint32_t(w);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Opens the bytes from memory and copies the facts out. It returns them with opened false if the
// library refuses the profile.
LittleCMSFacts AskLittleCMS(const std::string& bytes, bool computeID) {
    LittleCMSFacts facts;
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
    if (!profile)
        return facts;
    facts.opened = true;
    // Little CMS digests the profile as it would write it: first, while every tag is still the
    // file's own bytes.
    if (computeID && cmsMD5computeID(profile)) {
        cmsUInt8Number id[16];
        cmsGetHeaderProfileID(profile, id);
        // The sixteen bytes are raw and may contain zeros, so the length is given explicitly.
        facts.computedID.assign(reinterpret_cast<const char*>(id), 16);
    }
    facts.deviceClass = uint32_t(cmsGetDeviceClass(profile));
    facts.colorSpace = uint32_t(cmsGetColorSpace(profile));
    facts.version = uint32_t(cmsGetEncodedICCversion(profile));
    // No record has the empty language, so Little CMS answers the first record.
    if (auto* mlu = static_cast<cmsMLU*>(cmsReadTag(profile, cmsSigProfileDescriptionTag))) {
        // A null buffer makes the call return the size needed, in bytes and with the terminator,
        // hence the division for the number of characters.
        const cmsUInt32Number size = cmsMLUgetWide(mlu, cmsNoLanguage, cmsNoCountry, nullptr, 0);
        std::wstring text(size / sizeof(wchar_t), L'\0');
        cmsMLUgetWide(mlu, cmsNoLanguage, cmsNoCountry, &text[0], size);
        // Cuts at the first zero, which removes the terminator that the second call wrote into the
        // string.
        text.erase(std::find(text.begin(), text.end(), L'\0'), text.end());
        facts.description = WideToUtf8(text);
    }
    if (auto* white = static_cast<cmsCIEXYZ*>(cmsReadTag(profile, cmsSigMediaWhitePointTag))) {
        facts.hasWhitePoint = true;
        // Copied by value, because the pointer ends with the profile.
        facts.whitePoint = *white;
    }
    cmsCloseProfile(profile);
    return facts;
}

// Every test runs on a fixture object of its own and so with its own scratch folder member.
class GCICCProfileTest : public ::testing::Test {
protected:
    GPathName Write(const std::string& name, const std::string& bytes) {
        scratch::WriteFile(mScratch.Path(name), bytes);
        return GPathName(mScratch.Path(name).c_str());
    }

    scratch::ScratchFolder mScratch;
};

struct SyntheticCase {
    const char* name;
    const char* deviceClass;
    const char* colorSpace;
    // The major number is the first byte; the two halves of the second are minor and bug fix.
    // {0x02, 0x43} is 2.4.3.
    uint8_t version[2];
    std::vector<Tag> tags;
    // 0 stands for a colour space that the profile class has no kind for, such as "HSV ".
    int32_t colorKind;
    int32_t major, minor, bugfix;
    std::u16string description;
};

// Every answer is compared with Little CMS, and the decoded ones with literals too, so a builder
// that wrote something other than intended would be noticed.
TEST_F(GCICCProfileTest, SyntheticProfilesReadAsLittleCMSReadsThem) {
    const SyntheticCase cases[] = {
        {"v4 display, mluc",
         "mntr",
         "RGB ",
         {0x04, 0x20},
         {{"desc", MultiLocalized({{"enUS", u"Display RGB"}})}, {"wtpt", XYZ(0.9642, 1.0, 0.8249)}},
         3,
         4,
         2,
         0,
         u"Display RGB"},
        {"v2 printer, text description",
         "prtr",
         "CMYK",
         {0x02, 0x10},
         {{"desc", TextDescription("Press CMYK")}, {"wtpt", XYZ(0.95, 1.0, 1.08)}},
         4,
         2,
         1,
         0,
         u"Press CMYK"},
        {"input gray, bug-fix version",
         "scnr",
         "GRAY",
         {0x02, 0x43},
         {{"desc", TextDescription("Scanner gray")}},
         2,
         2,
         4,
         3,
         u"Scanner gray"},
        {"abstract Lab",
         "abst",
         "Lab ",
         {0x04, 0x30},
         {{"desc", MultiLocalized({{"frFR", u"Espace abstrait \u00e9l\u00e9gant"}})}},
         8,
         4,
         3,
         0,
         u"Espace abstrait \u00e9l\u00e9gant"},
        {"colour space XYZ",
         "spac",
         "XYZ ",
         {0x04, 0x40},
         {{"desc", MultiLocalized({{"jaJP", u"\u8272\u7a7a\u9593"}})}},
         15,
         4,
         4,
         0,
         u"\u8272\u7a7a\u9593"},
        {"named colours, unsupported space",
         "nmcl",
         "HSV ",
         {0x02, 0x00},
         {{"desc", TextDescription("Named")}},
         0,
         2,
         0,
         0,
         u"Named"},
        {"device link",
         "link",
         "RGB ",
         {0x04, 0x20},
         {{"desc", MultiLocalized({{"enUS", u"RGB to CMYK"}})}},
         3,
         4,
         2,
         0,
         u"RGB to CMYK"},
    };
    for (const SyntheticCase& c : cases) {
        SCOPED_TRACE(c.name);
        Header header;
        header.deviceClass = c.deviceClass;
        header.colorSpace = c.colorSpace;
        // For a device link this field is the output space, which gives the link output kind 4
        // further down. The other classes connect through XYZ and answer 0.
        header.connectionSpace = std::string(c.deviceClass) == "link" ? "CMYK" : "XYZ ";
        header.version[0] = c.version[0];
        header.version[1] = c.version[1];
        const std::string bytes = Build(header, c.tags);
        // The ID is computed by the library here, because the built profile carries none.
        const LittleCMSFacts reference = AskLittleCMS(bytes, true);
        ASSERT_TRUE(reference.opened);

        GCICCProfile profile(Write("synthetic.icc", bytes));
        ASSERT_TRUE(profile.IsValid());
        EXPECT_EQ(profile.GetDeviceClassSignature(), reference.deviceClass);
        EXPECT_EQ(profile.GetDeviceClass(), reference.deviceClass);
        EXPECT_EQ(profile.GetColorSpaceSignature(), reference.colorSpace);
        EXPECT_EQ(profile.GetVersionField(), reference.version);
        EXPECT_EQ(profile.GetColorKind(), c.colorKind);
        EXPECT_EQ(profile.HasColorKind(), c.colorKind != 0);
        EXPECT_EQ(profile.GetVersionMajor(), c.major);
        EXPECT_EQ(profile.GetVersionMinor(), c.minor);
        EXPECT_EQ(profile.GetVersionBugfix(), c.bugfix);
        GString description;
        profile.GetDescription(description);
        EXPECT_EQ(CICCProfileUtf8(description), reference.description);
        EXPECT_EQ(CICCProfileUtf8(description), CICCProfileUtf8(c.description));
        EXPECT_EQ(CICCProfileUtf8(profile.GetName()), CICCProfileUtf8(c.description));
        EXPECT_EQ(profile.GetLinkOutputColorKind(), std::string(c.deviceClass) == "link" ? 4 : 0);

        // The profile carries no ID: without compute it is sixteen zeros.
        EXPECT_EQ(Bytes(profile.GetProfileID(false)), std::string(16, '\0'));
        EXPECT_EQ(Bytes(profile.GetProfileID(true)), reference.computedID);
        // The same call gave zeros two lines earlier: computing stores the result in the object.
        // The order of the three checks matters for that.
        EXPECT_EQ(Bytes(profile.GetProfileID(false)), reference.computedID);

        // Without the tag the profile answers a fixed default, compared exactly. With it both
        // sides convert fixed-point numbers, so a small tolerance is allowed.
        const GCICCProfile::XYZ white = profile.GetWhitePointTag();
        if (reference.hasWhitePoint) {
            EXPECT_NEAR(white.mX, reference.whitePoint.X, 1e-6);
            EXPECT_NEAR(white.mY, reference.whitePoint.Y, 1e-6);
            EXPECT_NEAR(white.mZ, reference.whitePoint.Z, 1e-6);
        } else {
            EXPECT_EQ(white.mX, 0.9505);
            EXPECT_EQ(white.mY, 1.0);
            EXPECT_EQ(white.mZ, 1.089);
        }
    }
}

// Gives an empty list if the folder is missing. The names are sorted because readdir returns them
// in no particular order, and failures should come in the same sequence on every run.
std::vector<std::string> InstalledProfiles() {
    std::vector<std::string> paths;
    const std::string folder = "/usr/share/color/icc";
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // The length check comes first, so the subtraction can't go below zero; a file named
            // just ".icc" is left out.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".icc") == 0)
                paths.push_back(folder + "/" + name);
        }
        ::closedir(dir);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST_F(GCICCProfileTest, InstalledProfilesReadAsLittleCMSReadsThem) {
    const std::vector<std::string> paths = InstalledProfiles();
    // The loop would pass without checking anything if the list were empty, so a minimum number is
    // demanded first.
    QZV_NEED(paths.size() >= 10, "the profiles of icc-profiles-free in /usr/share/color/icc");
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::string bytes = scratch::ReadFile(path);
        // No ID is asked of the library here; the computed one is compared with the reference
        // digest of the file's bytes below.
        const LittleCMSFacts reference = AskLittleCMS(bytes, false);
        ASSERT_TRUE(reference.opened);

        GCICCProfile profile{GPathName(path.c_str())};
        ASSERT_TRUE(profile.IsValid());
        EXPECT_EQ(profile.GetDeviceClassSignature(), reference.deviceClass);
        EXPECT_EQ(profile.GetColorSpaceSignature(), reference.colorSpace);
        EXPECT_EQ(profile.GetVersionField(), reference.version);
        GString description;
        profile.GetDescription(description);
        EXPECT_EQ(CICCProfileUtf8(description), reference.description);
        EXPECT_FALSE(description.IsEmpty());
        // These profiles carry no ID of their own; the computed one is the ICC definition's.
        EXPECT_EQ(Bytes(profile.GetProfileID(true)), iccbytes::ReferenceProfileID(bytes));
        ASSERT_TRUE(reference.hasWhitePoint);
        const GCICCProfile::XYZ white = profile.GetWhitePointTag();
        EXPECT_NEAR(white.mX, reference.whitePoint.X, 1e-6);
        EXPECT_NEAR(white.mY, reference.whitePoint.Y, 1e-6);
        EXPECT_NEAR(white.mZ, reference.whitePoint.Z, 1e-6);

        GBuffer data;
        profile.ReadData(data);
        // The data must come back whole and unchanged after the header, description, ID and tags
        // have been read from it.
        EXPECT_EQ(Bytes(data), bytes);
    }
}

// What an edge-case profile must answer; the defaults are those of a profile that is not valid.
struct EdgeExpectation {
    bool valid = false;
    int32_t colorKind = 0;
    std::string description;
    double white[3] = {0.9505, 1.0, 1.089};
    double black[3] = {0.0, 0.0, 0.0};
    // -1: the ID of the bytes (computed); 0: empty; 16: the stored sixteen zero bytes.
    int computedIDLength = 0;
};

// Bytes to open and the answers they must give. A row that leaves expect as {} asks for all the
// defaults, so for a profile that is not valid.
struct EdgeCase {
    const char* name;
    std::string bytes;
    EdgeExpectation expect;
};

// Takes the string by value, so the caller's bytes stay intact and one good profile can serve for
// several altered ones.
std::string WithWord(std::string bytes, size_t at, uint32_t value) {
    iccbytes::SetWord(bytes, at, value);
    return bytes;
}

// Starts from one good profile and spoils it in one place for each row. Damage to the header or
// the tag table makes the whole profile invalid; damage inside a tag costs only that tag, and the
// profile stays valid with an empty description or default points.
std::vector<EdgeCase> EdgeCases() {
    Header rgb;
    Header ouch;
    ouch.deviceClass = "ouch";
    Header enciphered;
    // The file signature is the only thing changed, and that is enough for the profile to be
    // refused.
    enciphered.fileSignature = "eecp";
    const std::string plain = Build(rgb, {{"desc", TextDescription("Plain")}});
    EdgeExpectation validRGB;
    validRGB.valid = true;
    validRGB.colorKind = 3;
    validRGB.computedIDLength = -1;
    // The answers of a valid RGB profile without white and black points, with the description
    // filled in. A computedIDLength of -1 asks for the digest of the row's own bytes.
    auto expect = [&validRGB](const std::string& description) {
        EdgeExpectation e = validRGB;
        e.description = description;
        return e;
    };

    std::vector<EdgeCase> cases;
    cases.push_back({"100-byte file", plain.substr(0, 100), {}});
    // The header is 128 bytes and the tag count is the word after it, so this file ends just
    // before the count.
    cases.push_back({"header without a tag count", plain.substr(0, 128), {}});
    cases.push_back({"class 'ouch'", Build(ouch, {{"desc", TextDescription("Plain")}}), {}});
    cases.push_back({"enciphered form", Build(enciphered, {{"desc", TextDescription("E")}}), {}});
    // One tag entry needs 132 + 12 bytes; 128 + 12 is not enough to hold it.
    cases.push_back({"table entry cut by the end", plain.substr(0, 128 + 12), {}});
    // In 32-bit arithmetic 132 + 12 * (2^32 - 1) wraps round to 120, which is less than the file's
    // length. The count must be refused all the same.
    cases.push_back({"tag count of 2^32 - 1", WithWord(plain, 128, 0xFFFFFFFFu), {}});
    cases.push_back({"two 'desc' tags: the later wins",
                     Build(rgb, {{"desc", TextDescription("First")},
                                 {"desc", MultiLocalized({{"enUS", u"Second"}})}}),
                     expect("Second")});
    cases.push_back(
        {"German first 'mluc' record",
         Build(rgb, {{"desc", MultiLocalized({{"deDE", u"Gr\u00fcn"}, {"enUS", u"Green"}})}}),
         expect("Gr\u00fcn")});
    // The count includes the terminator, so a count of 1 is an empty text.
    cases.push_back({"'desc' of count 1", Build(rgb, {{"desc", TextDescription("")}}), expect("")});
    {
        // The ASCII count claims more than the tag holds.
        std::string tag = TextDescription("Short");
        // The word at 8 is the count of ASCII characters, after the type signature and four
        // reserved bytes.
        iccbytes::SetWord(tag, 8, 1000);
        cases.push_back({"'desc' count past the tag", Build(rgb, {{"desc", tag}}), expect("")});
        iccbytes::SetWord(tag, 8, 0);
        cases.push_back({"'desc' count 0", Build(rgb, {{"desc", tag}}), expect("")});
    }
    {
        // In this tag the word at 8 counts the records, and the first record has its text length
        // at 20 and its text offset at 24. The rows below spoil one of these at a time.
        std::string tag = MultiLocalized({{"enUS", u"Text"}});
        std::string far = tag;
        iccbytes::SetWord(far, 24, 0xFFFFFFF0u);
        cases.push_back({"'mluc' offset past the tag", Build(rgb, {{"desc", far}}), expect("")});
        std::string longer = tag;
        // A text at offset 28 with this length would end at 12 in 32-bit arithmetic, which looks
        // like a place inside the tag.
        iccbytes::SetWord(longer, 20, 0xFFFFFFF0u);
        cases.push_back({"'mluc' length past the tag", Build(rgb, {{"desc", longer}}), expect("")});
        std::string none = tag.substr(0, 16);
        iccbytes::SetWord(none, 8, 0);
        cases.push_back({"'mluc' without records", Build(rgb, {{"desc", none}}), expect("")});
        // The count still claims one record, but the tag ends in the middle of it, before the
        // length and offset.
        cases.push_back(
            {"'mluc' cut after its count", Build(rgb, {{"desc", tag.substr(0, 20)}}), expect("")});
    }
    // The length of 11 has to be given, because the literal contains zero bytes at which a plain
    // string would end.
    cases.push_back({"unknown description type",
                     Build(rgb, {{"desc", std::string("text\0\0\0\0abc", 11)}}), expect("")});
    {
        // The numbers are exact in 16.16 fixed point (0.0078125 is 2^-7, or 512 / 65536), so the
        // test can compare them for equality. The -2.0 checks that the words are read as signed.
        EdgeExpectation e = expect("");
        e.white[0] = 0.5;
        e.white[1] = 0.25;
        e.white[2] = -2.0;
        e.black[0] = 0.0078125;
        e.black[1] = 0.0;
        e.black[2] = 1.5;
        cases.push_back({"white and black points, the last 'wtpt' wins",
                         Build(rgb, {{"wtpt", XYZ(9, 9, 9)},
                                     {"wtpt", XYZ(0.5, 0.25, -2.0)},
                                     {"bkpt", XYZ(0.0078125, 0, 1.5)}}),
                         e});
    }
    // An XYZ tag is eight bytes and three words of four, 20 in all. At 19 the last word is
    // incomplete, and the default points are answered in place of a partly read one.
    cases.push_back({"'wtpt' and 'bkpt' under 20 bytes",
                     Build(rgb, {{"wtpt", XYZ(0.5, 0.5, 0.5).substr(0, 19)},
                                 {"bkpt", XYZ(0.5, 0.5, 0.5).substr(0, 16)}}),
                     expect("")});
    {
        // The description's offset lies beyond the file.
        std::string far = plain;
        // The first table entry starts at 132 with its signature, so its offset word is at 136 and
        // its size word at 140.
        iccbytes::SetWord(far, 128 + 4 + 4, 0x7FFFFFF0u);
        cases.push_back({"tag offset past the file", far, expect("")});
        std::string wide = plain;
        // A size that is too large is cut to what the file holds, so the text is still found; an
        // offset beyond the end leaves nothing to read.
        iccbytes::SetWord(wide, 128 + 4 + 8, 0xFFFFFFFFu);
        cases.push_back({"tag size past the file", wide, expect("Plain")});
    }
    return cases;
}

// The same set of calls is made on valid and invalid profiles alike, so the getters may not depend
// on IsValid having been checked.
TEST_F(GCICCProfileTest, EdgeCasesGiveTheirAnswersAndNeverReadOutsideTheData) {
    for (const EdgeCase& c : EdgeCases()) {
        SCOPED_TRACE(c.name);
        const GPathName path = Write("edge.icc", c.bytes);
        GCICCProfile profile(path);
        EXPECT_EQ(profile.IsValid(), c.expect.valid);
        EXPECT_EQ(profile.GetColorKind(), c.expect.colorKind);
        GString description;
        profile.GetDescription(description);
        EXPECT_EQ(CICCProfileUtf8(description), c.expect.description);
        // Without a description the name is the file's base name.
        EXPECT_EQ(CICCProfileUtf8(profile.GetName()),
                  !c.expect.valid ? ""
                                  : (c.expect.description.empty() ? "edge" : c.expect.description));
        const GCICCProfile::XYZ white = profile.GetWhitePointTag();
        EXPECT_EQ(white.mX, c.expect.white[0]);
        EXPECT_EQ(white.mY, c.expect.white[1]);
        EXPECT_EQ(white.mZ, c.expect.white[2]);
        const GCICCProfile::XYZ black = profile.GetBlackPointTag();
        EXPECT_EQ(black.mX, c.expect.black[0]);
        EXPECT_EQ(black.mY, c.expect.black[1]);
        EXPECT_EQ(black.mZ, c.expect.black[2]);
        const GBuffer& id = profile.GetProfileID(true);
        // Profiles that are not valid give an empty ID even when asked to compute one; the others
        // give the digest of their bytes.
        if (c.expect.computedIDLength < 0)
            EXPECT_EQ(Bytes(id), iccbytes::ReferenceProfileID(c.bytes));
        else
            EXPECT_EQ(id.Length(), c.expect.computedIDLength);
        if (!c.expect.valid) {
            EXPECT_EQ(profile.GetDeviceClass(), 0u);
            EXPECT_EQ(profile.GetVersionField(), 0u);
            EXPECT_EQ(profile.GetVersionMajor(), 0);
            EXPECT_EQ(profile.GetHeaderHash(), 0u);
            EXPECT_EQ(profile.GetTagCount(), 0);
        }
        // Every tag reads within the file.
        for (int32_t i = -1; i <= profile.GetTagCount(); ++i) {
            // The index runs from -1 up to the tag count itself, one place outside the table on
            // either side, and ReadTag has to cope with both. With no tags it still gets -1 and 0.
            GBuffer tag;
            profile.ReadTag(i, tag);
            EXPECT_LE(tag.Length(), int32_t(c.bytes.size()));
        }
        GBuffer data;
        // The raw bytes can be read even if they do not make a valid profile.
        profile.ReadData(data);
        EXPECT_EQ(Bytes(data), c.bytes);
    }
}

TEST_F(GCICCProfileTest, StoredIDsStayAndComputedOnesAreKept) {
    Header header;
    // Both fields are set to something other than zero, or the check that they are left out of the
    // ID would prove nothing.
    header.flags = 0x00010002;
    header.intent = 3;
    const std::string withoutID = Build(header, {{"desc", TextDescription("ID")}});
    // The flags and intent take no part in the ID.
    const std::string id = iccbytes::ReferenceProfileID(withoutID);
    // The words at 44 and 64 are the flags and the rendering intent; clearing them leaves the
    // digest as it was.
    EXPECT_EQ(id, iccbytes::ReferenceProfileID(WithWord(WithWord(withoutID, 44, 0), 64, 0)));

    GCICCProfile computed(Write("computed.icc", withoutID));
    EXPECT_EQ(Bytes(computed.GetProfileID(false)), std::string(16, '\0'));
    EXPECT_EQ(Bytes(computed.GetProfileID(true)), id);
    EXPECT_EQ(Bytes(computed.GetProfileID(false)), id);

    // A file cut short after it was opened has no ID field left to zero: the stored (empty)
    // ID stays, and nothing is written past the bytes read.
    const GPathName shrinking = Write("shrinking.icc", withoutID);
    GCICCProfile shrunk(shrinking);
    ASSERT_TRUE(shrunk.IsValid());
    // The ID field covers bytes 84 to 99 of the header, so a file of 99 bytes lacks its last byte.
    scratch::WriteFile(mScratch.Path("shrinking.icc"), withoutID.substr(0, 99));
    EXPECT_EQ(Bytes(shrunk.GetProfileID(true)), std::string(16, '\0'));

    // The stored ID is a plain sequence from A0 to AF and not the digest of the bytes, so
    // returning it shows that a nonzero ID is never replaced, even when computing is asked for.
    for (int i = 0; i < 16; ++i)
        header.id[size_t(i)] = uint8_t(0xA0 + i);
    GCICCProfile stored(Write("stored.icc", Build(header, {{"desc", TextDescription("ID")}})));
    const std::string storedID(reinterpret_cast<const char*>(header.id.data()), 16);
    EXPECT_EQ(Bytes(stored.GetProfileID(true)), storedID);
    EXPECT_EQ(Bytes(stored.GetProfileID(false)), storedID);
}

// Two profiles are the same when their contents are, whatever their paths. Header and digest each
// have a case of their own.
TEST_F(GCICCProfileTest, SameProfilesAreFoundByHeaderAndDigest) {
    Header header;
    const std::string bytes = Build(header, {{"desc", TextDescription("Same")}});
    std::string otherTag = bytes;
    // Changes one bit far behind the 128-byte header, so the header hashes stay equal and only the
    // digest can tell the two apart.
    otherTag[otherTag.size() - 70] ^= 1;
    std::string otherHeader = bytes;
    // Byte 100 lies within the header, so this one already differs in the header hash.
    otherHeader[100] = 1;
    GCICCProfile first(Write("a.icc", bytes));
    GCICCProfile copy(Write("b.icc", bytes));
    GCICCProfile tagDiffers(Write("c.icc", otherTag));
    GCICCProfile headerDiffers(Write("d.icc", otherHeader));
    GCICCProfile empty;
    GCICCProfile missing(GPathName(mScratch.Path("missing.icc").c_str()));

    EXPECT_TRUE(first.IsSameProfile(first));
    EXPECT_TRUE(first.IsSameProfile(copy));
    EXPECT_FALSE(first.IsSameProfile(tagDiffers));
    EXPECT_FALSE(first.IsSameProfile(headerDiffers));
    EXPECT_FALSE(first.IsSameProfile(empty));
    // Two profiles without content don't count as the same, although their digests would both be
    // empty; an object still equals itself.
    EXPECT_FALSE(empty.IsSameProfile(missing));
    EXPECT_TRUE(empty.IsSameProfile(empty));

    // The digest is the MD5 of the bytes, as Little CMS's digest computes it.
    EXPECT_EQ(first.GetDigest().Length(), 16);
    EXPECT_NE(Bytes(first.GetDigest()), Bytes(tagDiffers.GetDigest()));
    EXPECT_NE(first.GetHeaderHash(), 0u);
    EXPECT_EQ(first.GetHeaderHash(), copy.GetHeaderHash());
    EXPECT_NE(first.GetHeaderHash(), headerDiffers.GetHeaderHash());

    // Nothing to read: the none answers, and no path.
    EXPECT_FALSE(missing.IsValid());
    EXPECT_TRUE(missing.GetPathName().IsEmpty());
    EXPECT_TRUE(missing.GetDigest().IsEmpty());
    EXPECT_EQ(missing.GetRewoundStream(), nullptr);
    EXPECT_EQ(first.GetPathName(), GPathName(mScratch.Path("a.icc").c_str()));
    ASSERT_NE(first.GetRewoundStream(), nullptr);
}

TEST_F(GCICCProfileTest, TagsAreFoundBySignature) {
    Header header;
    GCICCProfile profile(
        Write("tags.icc", Build(header, {{"desc", TextDescription("T")},
                                         {"wtpt", XYZ(1, 1, 1)},
                                         {"cprt", std::string("text\0\0\0\0(c)", 11)}})));
    EXPECT_TRUE(profile.HasTag(Code("desc")));
    EXPECT_TRUE(profile.HasTag(Code("cprt")));
    EXPECT_FALSE(profile.HasTag(Code("bkpt")));
    ASSERT_EQ(profile.GetTagCount(), 3);
    GBuffer tag;
    // Indices count from 0 in the order of the table, so 2 is the 'cprt' tag. It is read whole,
    // with its type signature and reserved bytes.
    profile.ReadTag(2, tag);
    EXPECT_EQ(Bytes(tag), std::string("text\0\0\0\0(c)", 11));
}

} // namespace
