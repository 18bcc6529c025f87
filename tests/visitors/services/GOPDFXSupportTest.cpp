// The conformance facts of ICC profiles: what is read from a profile embedded in a document
// (judged by Little CMS), which profile suits which conformance version, the stored form of the
// facts (judged by qpdf), the per-document cache, the characterization conditions and the
// shared flags of the conformance visitors.
#include "visitors/services/GOPDFXSupport.h"
#include "visitors/services/GOICCProfileInfo.h"
#include "visitors/services/GOICCProfileInfoCache.h"
#include "visitors/services/GOPartialPDFXCheck.h"
#include "visitors/services/GOPartialPDFXVersionChange.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/services/LittleCmsProfiles.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>
#include <lcms2.h>
#include <lcms2_plugin.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using GOPDFXSupport::ICCProfileInfo;
using lcmsprofiles::ProfileBytes;
using lcmsprofiles::ProfileSpec;

// Text is converted to UTF-8 for comparison with plain literals. The overload for byte buffers
// below converts nothing, so binary fields such as IDs and digests arrive unchanged.
std::string Std(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

std::string Std(const GBuffer& bytes) {
    return GBuffer::ToStdString(bytes);
}

// Gives two lower-case digits per byte, so a failed comparison of binary IDs prints something
// readable. The buffer holds the two digits and the terminating null.
std::string Hex(const std::string& bytes) {
    std::string out;
    char digits[3];
    // The loop variable is unsigned on purpose. As a signed char, byte 0x80 would widen to
    // ffffff80 and be cut to "ff" by the three-character buffer.
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        out += digits;
    }
    return out;
}

// What Little CMS reads from the bytes: the independent side of the profile facts.
struct LittleCmsFacts {
    // The defaults are what a caller sees when Little CMS cannot open the bytes: zeros and empty
    // strings.
    uint32_t deviceClass = 0;
    uint32_t version = 0;
    std::string description;
    std::string profileID;
    std::string digest;
    bool hasA2B1 = false;
};

LittleCmsFacts ReadWithLittleCms(const std::string& bytes) {
    LittleCmsFacts facts;
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
    if (!profile)
        return facts;
    facts.deviceClass = uint32_t(cmsGetDeviceClass(profile));
    // This is the encoded header field, not a decimal number: version 4.2 is 0x04200000, with the
    // major version in the top byte.
    facts.version = uint32_t(cmsGetEncodedICCversion(profile));
    facts.hasA2B1 = cmsIsTag(profile, cmsSigAToB1Tag) != 0;
    // The ID first: a tag once read is written anew when the ID is computed.
    if (cmsMD5computeID(profile)) {
        // The computation stores its result in the header of the open profile, and it is fetched
        // from there. If it fails, profileID stays empty.
        cmsUInt8Number id[16];
        cmsGetHeaderProfileID(profile, id);
        facts.profileID.assign(reinterpret_cast<const char*>(id), 16);
    }
    // The zeroed buffer leaves an empty description if the profile has no text to give.
    char text[256] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
    facts.description = text;
    cmsCloseProfile(profile);
    // The digest runs over all the bytes as they stand. It differs from the profile ID, for which
    // some header fields count as zero, so the two need separate calculations.
    cmsHANDLE md5 = cmsMD5alloc(nullptr);
    cmsMD5add(md5, reinterpret_cast<const cmsUInt8Number*>(bytes.data()),
              cmsUInt32Number(bytes.size()));
    cmsProfileID digest;
    // Finishing also frees the MD5 handle, so it must not be used or released again.
    cmsMD5finish(&digest, md5);
    facts.digest.assign(reinterpret_cast<const char*>(digest.ID8), 16);
    return facts;
}

// A new document holding profile streams; closed (which tells the caches) when it goes.
class ProfileDocument {
public:
    ProfileDocument() { mDoc.CreateNew(); }
    ~ProfileDocument() { Close(); }
    // Two copies would hold the same document and each would close it on destruction, so copying
    // is ruled out.
    ProfileDocument(const ProfileDocument&) = delete;
    ProfileDocument& operator=(const ProfileDocument&) = delete;

    // Each call makes a new stream object, even for bytes added before. The cache test relies on
    // this to get two entries from equal data.
    GAStream AddStream(const std::string& bytes) const {
        const GADict dict(mDoc, GAObjectImp::kCreateDirect);
        return GAStream(mDoc, dict, GBuffer(bytes.data(), int32_t(bytes.size())), false,
                        GTable<GAFilter>());
    }
    // May be called more than once. A test can close the document early, and the destructor then
    // comes here again; replacing the handle keeps that second call from closing the same document
    // twice.
    void Close() {
        if (mDoc.IsValid())
            mDoc.Close();
        mDoc = GADoc();
    }

private:
    GADoc mDoc;
};

// The reference points into the cache, not into the temporary stream handle, which is gone when
// the function returns. It is good only while the document stays open, because closing the
// document removes its entries.
const ICCProfileInfo& FactsOf(const ProfileDocument& doc, const std::string& bytes) {
    return *GOPDFXSupport::GetICCProfileInfoCache()->Lookup(doc.AddStream(bytes));
}

// The fields are device class, colour space, version, whether an A2B1 tag is written, and
// description. Signatures have four characters, hence the space in "RGB ". Only kOutputV2 carries
// the tag, which makes it the one profile here that can pass for PDF/X-1a:2001.
constexpr ProfileSpec kOutputV4 = {"prtr", "CMYK", 4.2, false, "Press v4"};
constexpr ProfileSpec kOutputV2 = {"prtr", "CMYK", 2.1, true, "Press v2"};
constexpr ProfileSpec kDisplayV4 = {"mntr", "RGB ", 4.3, false, "Screen v4"};
constexpr ProfileSpec kDisplayV2 = {"mntr", "RGB ", 2.1, false, "Screen v2"};
constexpr ProfileSpec kInputV2 = {"scnr", "RGB ", 2.1, false, "Scanner v2"};
constexpr ProfileSpec kGrayOutputV2 = {"prtr", "GRAY", 2.1, false, "Gray press"};

// The facts of embedded profiles are what Little CMS reads from the same bytes; the profile ID
// is the one Little CMS computes for a profile whose header holds none.
TEST(GOPDFXSupportTest, FactsOfEmbeddedProfilesMatchLittleCms) {
    struct Case {
        ProfileSpec spec;
        // The colour kind and major version are stated by hand, since LittleCmsFacts has no
        // counterpart for them.
        int32_t colorKind;
        int32_t versionMajor;
    };
    const Case cases[] = {
        {kOutputV4, GCICCProfile::kKindCMYK, 4},
        {kOutputV2, GCICCProfile::kKindCMYK, 2},
        {kDisplayV4, GCICCProfile::kKindRGB, 4},
        {kGrayOutputV2, GCICCProfile::kKindGray, 2},
    };
    ProfileDocument doc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec.description);
        const std::string bytes = ProfileBytes(c.spec);
        const LittleCmsFacts expected = ReadWithLittleCms(bytes);
        // Stops the test if Little CMS could not open the profile or compute its ID. Otherwise the
        // later comparisons would run against zeros and empty strings.
        ASSERT_EQ(expected.profileID.size(), 16u);
        const ICCProfileInfo& facts = FactsOf(doc, bytes);
        EXPECT_TRUE(facts.valid);
        EXPECT_EQ(facts.colorKind, c.colorKind);
        EXPECT_EQ(facts.deviceClass, expected.deviceClass);
        EXPECT_EQ(facts.versionField, expected.version);
        // The major version is the top byte of the version field: 0x04200000 gives 4.
        EXPECT_EQ(facts.versionMajor, c.versionMajor);
        EXPECT_EQ(Std(facts.description), expected.description);
        EXPECT_EQ(Hex(Std(facts.profileID)), Hex(expected.profileID));
        EXPECT_EQ(Hex(Std(facts.checkSum)), Hex(expected.digest));
        EXPECT_EQ(facts.hasA2B1, expected.hasA2B1);
        // The line before shows that both readers agree. This one ties them to the specification,
        // so a tag that never reached the bytes cannot pass as a shared "no".
        EXPECT_EQ(facts.hasA2B1, c.spec.withA2B1);
    }
}

// Data that is no usable profile gives a record that is not valid and empty, and the stream is
// not read again.
TEST(GOPDFXSupportTest, StreamsWithoutUsableProfileGiveEmptyFacts) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string unknownSpace = ProfileBytes(kOutputV2);
    // Bytes 16 to 19 of an ICC header hold the colour space signature. Replacing four bytes with
    // four keeps the length and all other fields, so the colour space alone makes this profile
    // unusable.
    unknownSpace.replace(16, 4, "XXXX");
    // The cases fail at different points. 60 bytes end inside the 128-byte header, while 400
    // letters are long enough for a header and must be refused for their content.
    const Case cases[] = {
        {"empty", ""},
        {"truncated header", ProfileBytes(kOutputV2).substr(0, 60)},
        {"text", std::string(400, 'x')},
        {"unknown colour space", unknownSpace},
    };
    ProfileDocument doc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GAStream stream = doc.AddStream(c.bytes);
        const ICCProfileInfo* facts = GOPDFXSupport::GetICCProfileInfoCache()->Lookup(stream);
        // Unusable data still gets a record. Callers have to look at valid, not at the pointer.
        ASSERT_NE(facts, nullptr);
        EXPECT_FALSE(facts->valid);
        EXPECT_EQ(facts->colorKind, 0);
        EXPECT_EQ(facts->deviceClass, 0u);
        EXPECT_TRUE(facts->profileID.IsEmpty());
        // The digest stays empty too, although most of these streams do have bytes that could be
        // digested.
        EXPECT_TRUE(facts->checkSum.IsEmpty());
        EXPECT_TRUE(facts->description.IsEmpty());
        EXPECT_EQ(facts->ColorKindCode(), GOPDFXSupport::kIntentKindUnknown);
        // The same address on a second lookup shows that a failed reading is stored like a
        // successful one.
        EXPECT_EQ(GOPDFXSupport::GetICCProfileInfoCache()->Lookup(stream), facts);
    }
}

TEST(GOPDFXSupportTest, ProfilesSuitVersionsByClassTagsAndMajorVersion) {
    using namespace GOPDFXSupport;
    struct Case {
        ProfileSpec spec;
        int32_t version;
        int32_t expected;
    };
    // The rows also fix which answer wins when several apply. Suitability comes first: kOutputV4
    // for PDF/X-1a:2001 lacks the A2B1 tag and is also version 4, yet the answer is unsuitable,
    // not version too high. Likewise kDisplayV2 for PDF/X-6n is unsuitable, while kOutputV2, which
    // has the right class, gets as far as not allowed.
    const Case cases[] = {
        {kOutputV4, kPDFX4, kOutputIntentOK},
        {kOutputV4, kPDFX32003, kProfileVersionTooHigh},
        {kDisplayV4, kPDFX4, kProfileUnsuitable},
        {kDisplayV4, kPDFA2, kOutputIntentOK},
        {kOutputV4, kPDFA2, kOutputIntentOK},
        {kInputV2, kPDFA2, kProfileUnsuitable},
        // PDF/A-1 takes any class, up to version 2.
        {kInputV2, kPDFA1, kOutputIntentOK},
        {kDisplayV4, kPDFA1, kProfileVersionTooHigh},
        // PDF/X-1a:2001 needs the A2B1 tag but no output class.
        {kOutputV2, kPDFX1a2001, kOutputIntentOK},
        {kGrayOutputV2, kPDFX1a2001, kProfileUnsuitable},
        {kOutputV4, kPDFX1a2001, kProfileUnsuitable},
        {kOutputV2, kPDFX32002, kOutputIntentOK},
        {kOutputV2, kPDFX1a2003, kOutputIntentOK},
        {kOutputV4, kPDFX4p, kOutputIntentOK},
        {kOutputV4, kPDFX6, kOutputIntentOK},
        {kOutputV4, kPDFX6p, kOutputIntentOK},
        {kDisplayV2, kPDFX6, kProfileUnsuitable},
        // PDF/X-6n and unknown codes take no embedded profile at all.
        {kOutputV2, kPDFX6n, kProfileNotAllowed},
        {kOutputV2, 11, kProfileNotAllowed},
        {kOutputV2, -1, kProfileNotAllowed},
        {kDisplayV2, kPDFX6n, kProfileUnsuitable},
    };
    ProfileDocument doc;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spec.description) + " for " + std::to_string(c.version));
        EXPECT_EQ(FactsOf(doc, ProfileBytes(c.spec)).CheckForVersion(c.version), c.expected);
    }
    // A default record is not valid, and that is decided before the version is looked at: codes
    // 10, 11 and -1 also answer unsuitable here, not "not allowed". ValidateOutputIntentChoice
    // treats such a record differently and lets it pass, as the end of OutputIntentChoices shows.
    const ICCProfileInfo none;
    for (int32_t version = -1; version <= 11; ++version)
        EXPECT_EQ(none.CheckForVersion(version), kProfileUnsuitable) << version;
}

TEST(GOPDFXSupportTest, ColorKindCodes) {
    struct Case {
        bool valid;
        int32_t colorKind;
        int32_t expected;
    };
    // Only kinds 2, 3 and 4 have a code of their own; others fall back to unknown. The last row
    // shows that valid counts as well: kind 4 would be CMYK, but in a record that is not valid it
    // is unknown.
    const Case cases[] = {
        {true, 2, GOPDFXSupport::kIntentKindGray},
        {true, 3, GOPDFXSupport::kIntentKindRGB},
        {true, 4, GOPDFXSupport::kIntentKindCMYK},
        {true, 8, GOPDFXSupport::kIntentKindUnknown},
        {true, 15, GOPDFXSupport::kIntentKindUnknown},
        {false, 4, GOPDFXSupport::kIntentKindUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colorKind) + (c.valid ? " valid" : " not valid"));
        ICCProfileInfo info;
        info.valid = c.valid;
        info.colorKind = c.colorKind;
        EXPECT_EQ(info.ColorKindCode(), c.expected);
    }
}

// A filled record in which no field has its default value, so a field that is dropped or skipped
// shows up in the tests below. The ID and the digest are 16 printable characters, which keeps them
// legible in the saved file.
ICCProfileInfo SampleInfo() {
    ICCProfileInfo info;
    info.valid = true;
    info.colorKind = 4;
    info.deviceClass = GCICCSignature('p', 'r', 't', 'r');
    info.profileID = GBuffer("0123456789abcdef");
    info.versionField = 0x04200000;
    info.versionMajor = 4;
    info.description = GString("Press");
    // The top bit is set on purpose. Stored as a signed 32-bit integer, 0xfedcba98 becomes
    // 4275878552 - 4294967296 = -19088744, and reading must turn that back into the same unsigned
    // value.
    info.headerHash = 0xfedcba98;
    info.checkSum = GBuffer("fedcba9876543210");
    info.hasA2B1 = true;
    return info;
}

// Every one of the ten fields takes part in equality of valid records; records that are not
// valid are equal whatever else they hold.
TEST(GOPDFXSupportTest, EqualityComparesEveryFieldOfValidRecords) {
    struct Case {
        const char* field;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(ICCProfileInfo&);
    };
    // Each row changes one field of a valid sample. Some changes are as small as possible: the
    // profile ID differs only in the case of its last letter, and the description only by one
    // added letter, so a comparison that ignores case or stops at a prefix would fail.
    const Case cases[] = {
        {"valid", [](ICCProfileInfo& i) { i.valid = false; }},
        {"colorKind", [](ICCProfileInfo& i) { i.colorKind = 3; }},
        {"deviceClass", [](ICCProfileInfo& i) { i.deviceClass = 0; }},
        {"profileID", [](ICCProfileInfo& i) { i.profileID = GBuffer("0123456789abcdeF"); }},
        {"versionField", [](ICCProfileInfo& i) { i.versionField = 0x04300000; }},
        {"versionMajor", [](ICCProfileInfo& i) { i.versionMajor = 2; }},
        {"description", [](ICCProfileInfo& i) { i.description = GString("Presse"); }},
        {"headerHash", [](ICCProfileInfo& i) { i.headerHash = 1; }},
        {"checkSum", [](ICCProfileInfo& i) { i.checkSum = GBuffer(); }},
        {"hasA2B1", [](ICCProfileInfo& i) { i.hasA2B1 = false; }},
    };
    const ICCProfileInfo sample = SampleInfo();
    EXPECT_TRUE(sample == SampleInfo());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ICCProfileInfo changed = SampleInfo();
        c.change(changed);
        EXPECT_FALSE(changed == sample);
        EXPECT_TRUE(changed != sample);
    }
    ICCProfileInfo first = SampleInfo();
    // This record is empty while the first still holds all the sample's fields, so only the rule
    // for records that are not valid can make them equal.
    ICCProfileInfo second;
    first.valid = false;
    EXPECT_TRUE(first == second);
}

// The ten tags from the base tag as qpdf reads them from the saved record, and the same record
// read back, in both value modes.
TEST(GOPDFXSupportTest, TaggedRecordRoundTrip) {
    QZV_NEED_TOOLS("qpdf", "python3");
    const ICCProfileInfo info = SampleInfo();
    struct Mode {
        bool textValues;
        std::map<std::string, std::string> expected;
    };
    // Each tag is the base 300 plus the field's place. Numbers are decimal: 'prtr' is 0x70727472,
    // hence 1886549106, and 0x04200000 is 69206016. The "u:" is how qpdf's JSON marks a text
    // string. In text mode numbers become strings and true becomes "1"; the fields that are
    // strings already look the same in both modes.
    const Mode modes[] = {
        {false,
         {{"/300", "true"},
          {"/301", "4"},
          {"/302", "1886549106"},
          {"/303", "\"u:0123456789abcdef\""},
          {"/304", "69206016"},
          {"/305", "4"},
          {"/306", "\"u:Press\""},
          {"/307", "-19088744"},
          {"/308", "\"u:fedcba9876543210\""},
          {"/309", "true"}}},
        {true,
         {{"/300", "\"u:1\""},
          {"/301", "\"u:4\""},
          {"/302", "\"u:1886549106\""},
          {"/303", "\"u:0123456789abcdef\""},
          {"/304", "\"u:69206016\""},
          {"/305", "\"u:4\""},
          {"/306", "\"u:Press\""},
          {"/307", "\"u:-19088744\""},
          {"/308", "\"u:fedcba9876543210\""},
          {"/309", "\"u:1\""}}},
    };
    scratch::ScratchFolder folder;
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.textValues ? "text values" : "PDF values");
        // A new document for each mode, so no entry written in one mode can be taken for the
        // other's.
        recordfile::RecordDocument doc;
        info.Write(GOTaggedRecord(doc.Record(), false, mode.textValues), 300);
        const std::string path = folder.Path(mode.textValues ? "text.pdf" : "values.pdf");
        // Saving has to come first, because qpdf reads the file at this path and not the document
        // in memory.
        const GADict reopened = doc.SaveAndReopen(path);
        EXPECT_EQ(recordfile::QpdfRecordEntries(path), mode.expected);
        ICCProfileInfo read;
        // The base tag and the value mode must be those used for writing.
        read.Read(GOTaggedRecord(reopened, false, mode.textValues), 300);
        EXPECT_TRUE(read == info);
        // Equality already covers these two fields. Comparing them again prints the actual numbers
        // when a 32-bit value does not survive the trip.
        EXPECT_EQ(read.deviceClass, info.deviceClass);
        EXPECT_EQ(read.headerHash, info.headerHash);
    }
}

// A record without the tags reads as empty, whatever it held before.
TEST(GOPDFXSupportTest, ReadingAbsentTagsEmptiesTheRecord) {
    recordfile::RecordDocument doc;
    // Starting from a filled record matters: a Read that merely skipped absent tags would leave
    // kind 4 and "Press" behind.
    ICCProfileInfo info = SampleInfo();
    info.Read(GOTaggedRecord(doc.Record(), false, false), 300);
    EXPECT_FALSE(info.valid);
    EXPECT_EQ(info.colorKind, 0);
    EXPECT_TRUE(info.description.IsEmpty());
    EXPECT_TRUE(info.checkSum.IsEmpty());
}

// One entry per stream object (equal bytes in two streams are two entries); a document that
// closes takes its own entries, and the other document's streams are still answered from the
// cache.
TEST(GOPDFXSupportTest, CacheKeepsEntriesPerStreamUntilTheirDocumentCloses) {
    GOPDFXSupport::ICCProfileInfoCache* cache = GOPDFXSupport::GetICCProfileInfoCache();
    ASSERT_NE(cache, nullptr);
    // The cache is shared by the whole program and may already hold entries, so the test compares
    // counts only with this starting value.
    const int32_t before = cache->GetCount();
    ProfileDocument a;
    ProfileDocument b;
    const std::string bytes = ProfileBytes(kOutputV4);
    const GAStream a1 = a.AddStream(bytes);
    const GAStream a2 = a.AddStream(bytes);
    const GAStream b1 = b.AddStream(bytes);
    const ICCProfileInfo* factsA1 = cache->Lookup(a1);
    const ICCProfileInfo* factsA2 = cache->Lookup(a2);
    const ICCProfileInfo* factsB1 = cache->Lookup(b1);
    // Different addresses with equal contents: the key is the stream object, not its bytes.
    EXPECT_NE(factsA1, factsA2);
    EXPECT_TRUE(*factsA1 == *factsA2);
    EXPECT_EQ(cache->Lookup(a1), factsA1);
    // Four lookups, three entries: the repeated lookup of a1 added none.
    EXPECT_EQ(cache->GetCount(), before + 3);

    // Removes the entries of a1 and a2, taking the count from before + 3 to before + 1. factsA1
    // and factsA2 point to those removed records and must not be read from here on.
    a.Close();
    EXPECT_EQ(cache->GetCount(), before + 1);
    // The address taken before the other document closed is still the right one, so removing
    // entries does not move the records that stay.
    EXPECT_EQ(cache->Lookup(b1), factsB1);
    EXPECT_EQ(cache->GetCount(), before + 1);
    b.Close();
    EXPECT_EQ(cache->GetCount(), before);
}

// Texts of the message tables the way the colour library's start registers them: the first
// rows of the registered output conditions, and the version names.
class ConditionRows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Each condition is spread over three messages with the same row number: identifier at
        // 500000, registry at 500100 and colour space at 500400. Row 1 is therefore 500001, 500101
        // and 500401. The arrays are static, so they outlive this function.
        static const GStringTableBuiltInEntry kNeutral[] = {
            {500000, "CGATS TR 001"},
            {500001, "OF-COM-PO-P1-F60"},
            {500002, "OF-COM-PO-P2-F60"},
            {500100, "http://www.color.org"},
            {500101, "http://www.color.org"},
            {500102, "http://www.color.org"},
            {500400, "CMYK"},
            {500401, "CMYK"},
            {500402, "CMYK"},
        };
        RegisterStringTable(kNeutralLanguageCode, "UTF8Encoding", kNeutral,
                            int32_t(sizeof kNeutral / sizeof kNeutral[0]), false);
        // Message numbers do not simply follow the version codes. Codes 0 to 5 map to 47050 to
        // 47055, but codes 6 and 7 are the PDF/A versions at 47100 and 47101, so PDF/X-6 with code
        // 8 is 47056.
        static const GStringTableBuiltInEntry kEnglish[] = {
            {47050, "PDF/X-1a:2001"}, {47051, "PDF/X-3:2002"}, {47052, "PDF/X-1a:2003"},
            {47053, "PDF/X-3:2003"},  {47054, "PDF/X-4"},      {47055, "PDF/X-4p"},
            {47056, "PDF/X-6"},       {47057, "PDF/X-6p"},     {47058, "PDF/X-6n"},
            {47100, "PDF/A-1"},       {47101, "PDF/A-2"},
        };
        RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", kEnglish,
                            int32_t(sizeof kEnglish / sizeof kEnglish[0]), false);
    }
};

TEST_F(ConditionRows, VersionNamesAndKinds) {
    struct Case {
        int32_t version;
        const char* name;
        bool isPDFA;
    };
    const Case cases[] = {
        {0, "PDF/X-1a:2001", false},
        {1, "PDF/X-3:2002", false},
        {2, "PDF/X-1a:2003", false},
        {3, "PDF/X-3:2003", false},
        {4, "PDF/X-4", false},
        {5, "PDF/X-4p", false},
        {6, "PDF/A-1", true},
        {7, "PDF/A-2", true},
        {8, "PDF/X-6", false},
        {9, "PDF/X-6p", false},
        {10, "PDF/X-6n", false},
        {11, "<unsupported PDF/X version>", false},
        {-1, "<unsupported PDF/X version>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(Std(GOPDFXSupport::VersionName(c.version)), c.name);
        EXPECT_EQ(GOPDFXSupport::IsPDFAVersion(c.version), c.isPDFA);
        // IsPDFXVersion is the exact opposite of IsPDFAVersion for every code tried, including the
        // unknown codes 11 and -1. A true answer therefore does not mean that the version is
        // supported.
        EXPECT_EQ(GOPDFXSupport::IsPDFXVersion(c.version), !c.isPDFA);
    }
    // Pairs of flavour and version code. Flavours 2, 3 and 4 lead to PDF/A-2 (code 7); the rest,
    // including the out-of-range -1, lead to PDF/A-1 (code 6).
    const int32_t flavourVersions[][2] = {{-1, 6}, {0, 6}, {1, 6}, {2, 7}, {3, 7}, {4, 7}, {5, 6}};
    for (const auto& flavour : flavourVersions)
        EXPECT_EQ(GOPDFXSupport::PDFAFlavourVersion(flavour[0]), flavour[1]) << flavour[0];
}

TEST_F(ConditionRows, CharacterizationNamesAndKinds) {
    // FOGRA39 is accepted although none of the rows registered above contains it. Only the empty
    // name and the exact spelling "Custom" are refused; lower-case "custom" counts as a name like
    // any other.
    EXPECT_TRUE(GOPDFXSupport::IsCharacterizationName(GString("FOGRA39")));
    EXPECT_FALSE(GOPDFXSupport::IsCharacterizationName(GString("Custom")));
    EXPECT_FALSE(GOPDFXSupport::IsCharacterizationName(GString("")));
    EXPECT_TRUE(GOPDFXSupport::IsCharacterizationName(GString("custom")));

    struct Case {
        const char* identifier;
        const char* registry;
        const char* colorSpace;
        int32_t expected;
    };
    // The given colour space text is a fallback for conditions without a matching row, and it must
    // match exactly. A single trailing slash in the registry loses the row, so the result is gray
    // from the text, not CMYK from the row. "RGB " with its space, as an ICC signature is written,
    // is unknown here.
    const Case cases[] = {
        // A registered row's colour space wins over the text given.
        {"OF-COM-PO-P2-F60", "http://www.color.org", "RGB", GOPDFXSupport::kIntentKindCMYK},
        {"CGATS TR 001", "http://www.color.org", "", GOPDFXSupport::kIntentKindCMYK},
        // Identifier and registry must both match a row.
        {"CGATS TR 001", "http://www.color.org/", "GRAY", GOPDFXSupport::kIntentKindGray},
        {"Unregistered", "http://www.color.org", "RGB", GOPDFXSupport::kIntentKindRGB},
        {"Unregistered", "", "CMYK", GOPDFXSupport::kIntentKindCMYK},
        {"Unregistered", "", "", GOPDFXSupport::kIntentKindUnknown},
        {"Unregistered", "", "RGB ", GOPDFXSupport::kIntentKindUnknown},
        {"Unregistered", "", "Lab", GOPDFXSupport::kIntentKindUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.identifier) + " / " + c.registry + " / " + c.colorSpace);
        EXPECT_EQ(GOPDFXSupport::CharacterizationColorKind(
                      GString(c.identifier), GString(c.registry), GString(c.colorSpace)),
                  c.expected);
    }
}

// The settings of an output-intent visitor: a profile must suit the version (CMYK for the
// PDF/X-1a versions), a characterization of the PDF/X-1a versions must print CMYK, and where
// both say which colours they print they must agree.
TEST_F(ConditionRows, OutputIntentChoices) {
    using namespace GOPDFXSupport;
    struct Case {
        const char* what;
        int32_t version;
        // Each of the two switches turns on its own step. The comparison of colours needs both,
        // which is why the gray condition passes beside a CMYK profile that is not checked.
        bool checkCondition;
        const char* identifier;
        const char* colorSpace;
        bool checkProfile;
        ProfileSpec profile;
        bool expected;
    };
    // An output profile that prints RGB. The display profiles would already fail because of their
    // class, so this one is needed to show that the colour space is what PDF/X-1a refuses.
    const ProfileSpec kRGBOutputV2 = {"prtr", "RGB ", 2.1, false, "RGB press"};
    // An unknown colour kind never causes a refusal here; only a known kind that conflicts does.
    // The registered condition passes for PDF/X-1a although the text says RGB, because its row
    // says CMYK. With the same text, the unregistered condition fails.
    const Case cases[] = {
        {"CMYK profile for PDF/X-4", kPDFX4, false, "", "", true, kOutputV4, true},
        {"v4 profile for PDF/X-3", kPDFX32003, false, "", "", true, kOutputV4, false},
        {"RGB profile for PDF/X-1a", kPDFX1a2003, false, "", "", true, kRGBOutputV2, false},
        {"RGB profile for PDF/X-3", kPDFX32003, false, "", "", true, kRGBOutputV2, true},
        {"display profile, not checked", kPDFX4, false, "", "", false, kDisplayV4, true},
        {"registered CMYK condition for PDF/X-1a", kPDFX1a2001, true, "CGATS TR 001", "RGB", false,
         kOutputV2, true},
        {"RGB condition for PDF/X-1a", kPDFX1a2003, true, "Unregistered", "RGB", false, kOutputV2,
         false},
        {"unknown condition for PDF/X-1a", kPDFX1a2003, true, "Unregistered", "", false, kOutputV2,
         true},
        {"RGB condition with CMYK profile", kPDFX4, true, "Unregistered", "RGB", true, kOutputV4,
         false},
        {"CMYK condition with CMYK profile", kPDFX4, true, "CGATS TR 001", "", true, kOutputV4,
         true},
        {"unknown condition with CMYK profile", kPDFX4, true, "Unregistered", "", true, kOutputV4,
         true},
        {"PDF/A-2 compares no kinds", kPDFA2, true, "Unregistered", "GRAY", true, kOutputV4, true},
        {"gray condition, profile not checked", kPDFX4, true, "Unregistered", "GRAY", false,
         kOutputV4, true},
    };
    ProfileDocument doc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ICCProfileInfo& profile = FactsOf(doc, ProfileBytes(c.profile));
        // The registry is the same for all rows, so the identifier alone decides whether a
        // registered condition is found.
        EXPECT_EQ(ValidateOutputIntentChoice(c.version, c.checkCondition, GString(c.identifier),
                                             GString(kICCRegistryName), GString(c.colorSpace),
                                             c.checkProfile, profile),
                  c.expected);
    }
    // A record that is not valid passes the profile step.
    EXPECT_TRUE(ValidateOutputIntentChoice(kPDFX1a2001, false, GString(), GString(), GString(),
                                           true, ICCProfileInfo()));
}

// Copies share one flag until one of them takes another's; the flag outlives the holder that
// made it, and nothing is marked without a flag.
TEST(GOPDFXSupportTest, SharedFlagsOfCheckAndVersionChange) {
    GOPDFXSupport::GOPartialPDFXCheck alone;
    // SetViolated returns the address of the shared byte, or null when the object has no flag.
    // Callers must expect null.
    EXPECT_EQ(alone.SetViolated(), nullptr);
    EXPECT_FALSE(alone.IsViolated());

    // Held by pointer so that the flag's maker can be destroyed while the others still use the
    // flag.
    auto item = std::make_unique<GOPDFXSupport::GOPartialPDFXCheck>();
    // The flag must exist before another object takes it over. Taking the state of an object
    // without a flag leaves the taker without one too, as the step with alone shows below.
    item->CreateSharedState();
    GOPDFXSupport::GOPartialPDFXCheck check;
    check.SetSharedState(*item);
    const GOPDFXSupport::GOPartialPDFXCheck clone(check);
    GOPDFXSupport::GOPartialPDFXCheck copy(check);
    uint8_t* byte = copy.SetViolated();
    ASSERT_NE(byte, nullptr);
    EXPECT_EQ(*byte, 1);
    EXPECT_TRUE(item->IsViolated());
    EXPECT_TRUE(clone.IsViolated());
    // The maker goes, but check, clone and copy keep the byte alive. Clearing it through check
    // must still be visible in clone.
    item.reset();
    check.ClearViolated();
    EXPECT_FALSE(clone.IsViolated());
    // Taking over its own state must not release the flag. The next line proves it: copy still
    // returns the same address, and check sees the new mark.
    check.SetSharedState(check);
    EXPECT_EQ(copy.SetViolated(), byte);
    EXPECT_TRUE(check.IsViolated());
    // Only copy lets go of the flag. Its next mark goes nowhere, while clone still sees the
    // violation set earlier.
    copy.SetSharedState(alone);
    EXPECT_EQ(copy.SetViolated(), nullptr);
    EXPECT_TRUE(clone.IsViolated());

    GOPDFXVersionSupport::GOPartialPDFXVersionChange unlinked;
    // Without shared state the value is dropped silently, so GetFlag still answers false.
    unlinked.SetFlag(true);
    EXPECT_FALSE(unlinked.GetFlag());
    GOPDFXVersionSupport::GOPartialPDFXVersionChange fix;
    fix.CreateSharedState();
    GOPDFXVersionSupport::GOPartialPDFXVersionChange related(fix);
    fix.SetFlag(true);
    EXPECT_TRUE(related.GetFlag());
    // Assignment replaces the link and does not write through it. related ends up without a flag
    // and answers false, while the flag it shared with fix stays true.
    related = unlinked;
    EXPECT_FALSE(related.GetFlag());
    EXPECT_TRUE(fix.GetFlag());
}

} // namespace
