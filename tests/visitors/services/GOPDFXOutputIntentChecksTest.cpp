// The output-intent sub-checks over the catalog output intents of a file written by pikepdf (read
// back with qpdf), whose embedded profiles come from Little CMS and icc-profiles-free (their
// class, colour space, version and A2B1 tag checked with exiftool), under every version code.

#include "visitors/services/GOPDFXOutputIntentChecks.h"
#include "tests/FileBytes.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/services/LittleCmsProfiles.h"
#include "visitors/services/GOICCProfileInfo.h"
#include "visitors/services/GOICCProfileInfoCache.h"
#include "visitors/services/GOPDFXSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopdfxoutputintentcheckstest {

using GOPDFXSupport::ICCProfileInfo;
using lcmsprofiles::ProfileSpec;
using pikepdffixtures::PathOf;

// Versions -1 to 11: the eleven codes and an unknown one on either side.
constexpr int32_t kFirstVersion = -1;
// Also the length of a Codes row. Index i stands for version i - 1, so index 5 is PDF/X-4. An
// extra number in a row does not compile, but a missing one is filled with 0 at the end and reads
// as a pass.
constexpr int32_t kVersionCount = 13;
// A colour kind no check writes: the out value is left alone.
constexpr int32_t kUntouched = 99;

using Codes = int32_t[kVersionCount];

// A colour kind per version as a text: '.' for an out value left alone, else the digit.
int32_t KindAt(const char* kinds, int32_t i) {
    // The compiler checks the length of no text, so a row with a column too few or too many is
    // reported here together with its text.
    EXPECT_EQ(std::strlen(kinds), size_t(kVersionCount)) << kinds;
    // One digit per column: '4' gives 4 and '.' gives 99, so this notation can only express kinds
    // 0 to 9.
    return kinds[i] == '.' ? kUntouched : kinds[i] - '0';
}

// Class and colour space are four-character ICC signatures. The version and the description have
// to agree with OutputV4Facts(), which repeats them as 0x04200000 and "Press v4".
constexpr ProfileSpec kOutputV4 = {"prtr", "CMYK", 4.2, false, "Press v4"};
// The emb_out_v2_a2b1 row expects 0 for versions 0 to 3 and 6, where emb_out_v4 expects 12 or 11.
constexpr ProfileSpec kOutputV2 = {"prtr", "CMYK", 2.1, true, "Press v2"};
// The blank in "RGB " belongs to the signature, which is always four characters long.
constexpr ProfileSpec kDisplayV4 = {"mntr", "RGB ", 4.3, false, "Screen v4"};

void WriteFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps profile bytes that happen to equal a line feed from being translated on
    // platforms that do so.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

// Turns engine text into a std::string, so that it can be compared with literals and printed when
// a check fails.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Two digits make one byte: "0420" gives 0x04, 0x20, and the 32 digits of an MD5 sum give 16
// bytes. A single character left at the end, such as a newline after the digits, is dropped by the
// loop condition.
GBuffer FromHex(const std::string& hex) {
    GBuffer bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.AppendByte(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Builds the fixture PDF in a scratch folder, opens it and keeps its catalog output intents under
// their names. GoogleTest makes a new object and runs SetUp for each test, so no test sees the
// folder or the document of another.
class GOPDFXOutputIntentChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string output;
        // Running the import shows that the module itself can be loaded, not just that the
        // interpreter exists.
        QZV_NEED(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                              " -c 'import pikepdf' 2>&1",
                                          &output) == 0,
                 "python3-pikepdf");
        QZV_NEED_TOOLS("qpdf", "exiftool", "linkicc");
        mFolder = std::make_unique<scratch::ScratchFolder>();
        // The script is handed only the folder, so the profiles must lie in it under these names
        // before the script runs.
        WriteFile(mFolder->Path("out_v4.icc"), lcmsprofiles::ProfileBytes(kOutputV4));
        WriteFile(mFolder->Path("out_v2_a2b1.icc"), lcmsprofiles::ProfileBytes(kOutputV2));
        WriteFile(mFolder->Path("display_v4.icc"), lcmsprofiles::ProfileBytes(kDisplayV4));
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs with a null mDoc or an empty mIntents. What the command printed goes into the
        // message.
        ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR "/tests/visitors/services/"
                                               "make_output_intent_fixtures.py '" +
                                               mFolder->Path() + "' 2>&1",
                                           &output),
                  0)
            << output;
        mDoc = std::make_unique<GODocument>(PathOf(mFolder->Path("intents.pdf")));
        GTable<GOOutputIntent*> intents;
        mDoc->GetOutputIntents(intents);
        for (int32_t i = 0; i < intents.GetCount(); ++i) {
            GString name;
            // The Info text serves as the key: the intent names in the case tables are the Info
            // texts of the fixture PDF.
            intents[i]->GetInfo(name);
            // Stores a copy of the intent, so Intent() refers to an element of mIntents and not to
            // the local table of pointers.
            mIntents.emplace_back(Utf8(name), *intents[i]);
        }
    }

    // Finds an intent by its Info text; the first match wins. The reference stays valid for the
    // whole test because mIntents does not change after SetUp.
    const GOOutputIntent& Intent(const std::string& name) const {
        for (const auto& entry : mIntents) {
            if (entry.first == name)
                return entry.second;
        }
        // The fatal ASSERT macros only work in functions returning void, so an unknown name is
        // recorded as a failure and the first intent stands in to let the test go on.
        ADD_FAILURE() << "no intent " << name;
        return mIntents.front().second;
    }

    // The facts of out_v4.icc as exiftool (version 4.2.0, CMYK) and hashlib read them.
    ICCProfileInfo OutputV4Facts() const {
        ICCProfileInfo facts;
        facts.valid = true;
        // The same number that the kinds texts show as '4' for the CMYK profiles.
        facts.colorKind = 4;
        // The major version fills the top byte and the minor version the next four bits: 4.2 is
        // 0x04200000 and 2.1 is 0x02100000.
        facts.versionField = 0x04200000;
        facts.description = GString("Press v4");
        // The sum is read from a file of hex digits and not computed here, so the engine's
        // checksum is held against an independent one.
        facts.checkSum = FromHex(ReadFile(mFolder->Path("out_v4.md5")));
        return facts;
    }

    // Members are destroyed in reverse order: first the intents, then the document, and the folder
    // holding its file last. Keep this order.
    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
    std::vector<std::pair<std::string, GOOutputIntent>> mIntents;
};

// Columns are versions -1, 0 (PDF/X-1a:2001), 1, 2, 3, 4 (PDF/X-4), 5 (PDF/X-4p), 6 (PDF/A-1),
// 7 (PDF/A-2), 8 (PDF/X-6), 9 (PDF/X-6p), 10 (PDF/X-6n), 11.
struct ProfileCase {
    // Info text of the intent, as Intent() looks it up.
    const char* intent;
    Codes codes;
    // One character per version, as KindAt() reads it.
    const char* kinds;
};

// In the emb_out_v4 row, version 0 gives 12, version 4 gives 0 and version 5 gives 13. The kind is
// written even beside a nonzero code: version 0 still reports 4. Only versions 5 and 9 leave it
// alone for a profile stream. Without a profile, versions 4, 7 and 8 give 9, or 14 if there is a
// reference. With both a profile and a reference, version 9 gives 20.
constexpr ProfileCase kEmbeddedProfileCases[] = {
    {"emb_out_v4", {10, 12, 11, 11, 11, 0, 13, 11, 0, 0, 0, 10, 10}, "444444.444.44"},
    {"emb_out_v2_a2b1", {10, 0, 0, 0, 0, 0, 13, 0, 0, 0, 0, 10, 10}, "444444.444.44"},
    {"emb_display_v4", {12, 12, 12, 12, 12, 12, 13, 11, 0, 12, 0, 12, 12}, "555555.555.55"},
    {"emb_srgb", {12, 12, 12, 12, 12, 12, 13, 0, 0, 12, 0, 12, 12}, "555555.555.55"},
    {"emb_link", {12, 12, 12, 12, 12, 12, 13, 11, 12, 12, 0, 12, 12}, "555555.555.55"},
    {"emb_not_stream", {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}, "............."},
    {"emb_and_ref", {10, 12, 11, 11, 11, 0, 13, 11, 0, 0, 20, 10, 10}, "444444.444.44"},
    {"missing_id", {10, 12, 11, 11, 11, 0, 13, 11, 0, 0, 0, 10, 10}, "444444.444.44"},
    {"no_profile", {0, 0, 0, 0, 0, 9, 0, 0, 9, 9, 0, 0, 0}, "............."},
    {"custom", {0, 0, 0, 0, 0, 9, 0, 0, 9, 9, 0, 0, 0}, "............."},
    {"ref_full", {0, 0, 0, 0, 0, 14, 0, 0, 14, 14, 0, 0, 0}, "............."},
    {"ref_not_dict", {0, 0, 0, 0, 0, 14, 0, 0, 14, 14, 0, 0, 0}, "............."},
};

TEST_F(GOPDFXOutputIntentChecksTest, EmbeddedProfile) {
    for (const ProfileCase& c : kEmbeddedProfileCases) {
        SCOPED_TRACE(c.intent);
        for (int32_t i = 0; i < kVersionCount; ++i) {
            SCOPED_TRACE("version " + std::to_string(kFirstVersion + i));
            // Set anew for every call, so a kind written under one version cannot pass for one
            // written under the next.
            int32_t kind = kUntouched;
            EXPECT_EQ(
                GOPDFXSupport::CheckDestOutputProfile(Intent(c.intent), kFirstVersion + i, kind),
                c.codes[i]);
            EXPECT_EQ(kind, KindAt(c.kinds, i));
        }
    }
}

// A PDF/X-6p output intent with an embedded profile and no reference passes without the
// profile being read: the cache gains no entry.
TEST_F(GOPDFXOutputIntentChecksTest, PDFX6pDoesNotReadTheEmbeddedProfile) {
    GOPDFXSupport::ICCProfileInfoCache* cache = GOPDFXSupport::GetICCProfileInfoCache();
    ASSERT_NE(cache, nullptr);
    // Only the growth of the cache is compared, so entries that are already there do not matter.
    const int32_t before = cache->GetCount();
    int32_t kind = kUntouched;
    EXPECT_EQ(
        GOPDFXSupport::CheckDestOutputProfile(Intent("emb_srgb"), GOPDFXSupport::kPDFX6p, kind), 0);
    EXPECT_EQ(kind, kUntouched);
    EXPECT_EQ(cache->GetCount(), before);
    // The counterpart: the same intent under PDF/A-2 does add an entry, which shows that the
    // unchanged count above was not due to a cache that never grows.
    EXPECT_EQ(
        GOPDFXSupport::CheckDestOutputProfile(Intent("emb_srgb"), GOPDFXSupport::kPDFA2, kind), 0);
    EXPECT_EQ(cache->GetCount(), before + 1);
}

// The reference is judged only for PDF/X-4p and PDF/X-6p (columns 5 and 9 below: 4p, 6p); the
// versions that need an embedded profile refuse any reference.
constexpr ProfileCase kProfileRefCases[] = {
    {"ref_full", {0, 0, 0, 0, 0, 14, 0, 0, 14, 14, 0, 0, 0}, "......4...4.."},
    {"emb_and_ref", {0, 0, 0, 0, 0, 14, 0, 0, 14, 14, 0, 0, 0}, "......4...4.."},
    // Without ProfileCS and ICCVersion: enough for PDF/X-6p only; the kind is not known.
    {"ref_minimal", {0, 0, 0, 0, 0, 14, 15, 0, 14, 14, 0, 0, 0}, "..........2.."},
    {"ref_type_string_gray", {0, 0, 0, 0, 0, 14, 0, 0, 14, 14, 0, 0, 0}, "......3...3.."},
    // Missing bytes of ICCVersion count as zero: 0x0420 is version 4.2.
    {"ref_short_version", {0, 0, 0, 0, 0, 14, 0, 0, 14, 14, 0, 0, 0}, "......4...4.."},
    {"ref_ef_second", {0, 0, 0, 0, 0, 14, 15, 0, 14, 14, 15, 0, 0}, "............."},
    {"ref_icc_v5", {0, 0, 0, 0, 0, 14, 15, 0, 14, 14, 15, 0, 0}, "............."},
    {"ref_checksum_15", {0, 0, 0, 0, 0, 14, 15, 0, 14, 14, 15, 0, 0}, "............."},
    {"ref_colorant_table", {0, 0, 0, 0, 0, 14, 15, 0, 14, 14, 15, 0, 0}, "............."},
    {"ref_not_dict", {0, 0, 0, 0, 0, 14, 15, 0, 14, 14, 15, 0, 0}, "............."},
    {"ref_space_rgb_no_blank", {0, 0, 0, 0, 0, 14, 15, 0, 14, 14, 15, 0, 0}, "............."},
    {"ref_fs_not_url", {0, 0, 0, 0, 0, 14, 15, 0, 14, 14, 15, 0, 0}, "............."},
    {"ref_urls_empty", {0, 0, 0, 0, 0, 14, 15, 0, 14, 14, 15, 0, 0}, "............."},
    {"ref_no_f", {0, 0, 0, 0, 0, 14, 15, 0, 14, 14, 15, 0, 0}, "............."},
    // No reference at all is no well-formed one either.
    {"emb_out_v4", {0, 0, 0, 0, 0, 0, 15, 0, 0, 0, 15, 0, 0}, "............."},
};

// Unlike the embedded-profile check, this one writes the kind only together with code 0. For
// ref_full, versions 5 and 9 give 0 and kind 4, while versions 4, 7 and 8 give 14 and leave the
// kind alone.
TEST_F(GOPDFXOutputIntentChecksTest, ProfileReference) {
    for (const ProfileCase& c : kProfileRefCases) {
        SCOPED_TRACE(c.intent);
        for (int32_t i = 0; i < kVersionCount; ++i) {
            SCOPED_TRACE("version " + std::to_string(kFirstVersion + i));
            int32_t kind = kUntouched;
            EXPECT_EQ(
                GOPDFXSupport::CheckDestOutputProfileRef(Intent(c.intent), kFirstVersion + i, kind),
                c.codes[i]);
            EXPECT_EQ(kind, KindAt(c.kinds, i));
        }
    }
}

TEST_F(GOPDFXOutputIntentChecksTest, ReferenceMatchesTheExpectedProfile) {
    const ICCProfileInfo press = OutputV4Facts();
    // Each of the next three copies differs from press in a single field, so a 17 for ref_full can
    // be traced to that field.
    ICCProfileInfo otherVersion = press;
    otherVersion.versionField = 0x02100000;
    ICCProfileInfo otherSum = press;
    // Sixteen characters, as many as an MD5 sum has bytes, so the content differs and not the
    // length.
    otherSum.checkSum = GBuffer("0123456789abcdef");
    ICCProfileInfo otherName = press;
    otherName.description = GString("Press v2");
    // A Lab profile is described by no ProfileCS, a missing ICCVersion by version 0.
    ICCProfileInfo labWithoutVersion = press;
    // Description and checksum remain those of press; only the colour kind and the version change.
    labWithoutVersion.colorKind = 8;
    labWithoutVersion.versionField = 0;
    const struct {
        const char* intent;
        // A reference, so the rows share the objects above. The temporary ICCProfileInfo() of the
        // last row lives as long as kCases, because brace initialization of the aggregate extends
        // its life.
        const ICCProfileInfo& expected;
        int32_t code;
    } kCases[] = {
        {"ref_full", press, 0},
        {"emb_and_ref", press, 0},
        {"ref_short_version", press, 0},
        // What the URLs hold and extra keys play no part in the match.
        {"ref_ef_second", press, 0},
        {"ref_colorant_table", press, 0},
        {"ref_full", otherVersion, 17},
        {"ref_full", otherSum, 17},
        {"ref_full", otherName, 17},
        {"ref_full", labWithoutVersion, 17},
        {"ref_minimal", labWithoutVersion, 0},
        {"ref_minimal", press, 17},
        {"ref_type_string_gray", press, 17},
        {"ref_space_rgb_no_blank", press, 17},
        {"ref_icc_v5", press, 17},
        {"ref_checksum_15", press, 17},
        {"ref_not_dict", press, 17},
        {"emb_out_v4", press, 17},
        {"ref_full", ICCProfileInfo(), 17},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.intent);
        // The match takes no version and is no test of form: ref_ef_second and ref_colorant_table
        // get 15 from CheckDestOutputProfileRef for PDF/X-4p, yet 0 here.
        EXPECT_EQ(GOPDFXSupport::MatchDestOutputProfileRef(Intent(c.intent), c.expected), c.code);
    }
}

// The same intent can fail differently by version: custom gives 4 for versions 0 and 1, 7 for
// versions 2 to 5, 8 and 9, and 0 elsewhere. A missing identifier gives 3 everywhere, even for the
// unknown versions -1 and 11. With a reference present, custom_ref gives 14 for versions 0 to 3.
constexpr struct {
    const char* intent;
    Codes codes;
} kRegistryCases[] = {
    {"emb_out_v4", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"no_profile", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"custom", {0, 4, 4, 7, 7, 7, 7, 0, 0, 7, 7, 0, 0}},
    {"empty_id", {0, 4, 4, 7, 7, 7, 7, 0, 0, 7, 7, 0, 0}},
    {"missing_id", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    {"registry_slash", {0, 0, 0, 8, 8, 8, 8, 0, 0, 8, 8, 0, 0}},
    {"registry_other", {0, 0, 0, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"registry_other_ref", {0, 0, 0, 14, 14, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"custom_ref", {0, 14, 14, 14, 14, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"custom_nothing", {0, 4, 4, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"custom_profile", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

TEST_F(GOPDFXOutputIntentChecksTest, ConditionAndRegistry) {
    for (const auto& c : kRegistryCases) {
        SCOPED_TRACE(c.intent);
        for (int32_t i = 0; i < kVersionCount; ++i) {
            SCOPED_TRACE("version " + std::to_string(kFirstVersion + i));
            // Both outs start with text, so the codes must come from the intent and not from what
            // the strings held before.
            GString identifier("stale");
            GString registry("stale");
            EXPECT_EQ(GOPDFXSupport::CheckOutputConditionRegistry(
                          Intent(c.intent), kFirstVersion + i, identifier, registry),
                      c.codes[i]);
        }
    }
    // The outs: the identifier as read, the registry name where the check read it.
    GString identifier;
    // These two strings are passed to all three calls below, so each call has to replace what the
    // one before it left.
    GString registry;
    GOPDFXSupport::CheckOutputConditionRegistry(Intent("registry_slash"), GOPDFXSupport::kPDFX4,
                                                identifier, registry);
    EXPECT_EQ(Utf8(identifier), "FOGRA39");
    // The name is handed out even though this call returns 8, as the registry_slash row shows for
    // version 4.
    EXPECT_EQ(Utf8(registry), "http://www.color.org/");
    GOPDFXSupport::CheckOutputConditionRegistry(Intent("emb_out_v4"), GOPDFXSupport::kPDFX1a2001,
                                                identifier, registry);
    EXPECT_EQ(Utf8(registry), "http://www.color.org");
    // The registry still holds the address from the call before, so the empty results show that a
    // missing identifier clears both outs.
    GOPDFXSupport::CheckOutputConditionRegistry(Intent("missing_id"), GOPDFXSupport::kPDFX4,
                                                identifier, registry);
    EXPECT_TRUE(identifier.IsEmpty());
    EXPECT_TRUE(registry.IsEmpty());
}

TEST_F(GOPDFXOutputIntentChecksTest, ConditionFacts) {
    // These codes depend on no version. "Custom" with a registry name but no destination gives 7;
    // without a registry name it gives 0 if there is a profile or a reference, and 9 if there is
    // neither.
    const struct {
        const char* intent;
        int32_t code;
        const char* identifier;
        const char* registry;
        // True in the rows with FOGRA39, whatever the registry, and false for "Custom" and for an
        // empty or missing identifier.
        bool characterization;
        // Type of the object handed back. The embedded profile comes before the reference, so
        // emb_and_ref gives a stream. A value of the wrong type is returned as found: an array for
        // ref_not_dict.
        int32_t destinationType;
    } kCases[] = {
        {"emb_out_v4", 0, "FOGRA39", "http://www.color.org", true, GAObjectImp::kStream},
        {"emb_not_stream", 0, "FOGRA39", "http://www.color.org", true, GAObjectImp::kDict},
        {"emb_and_ref", 0, "FOGRA39", "http://www.color.org", true, GAObjectImp::kStream},
        {"no_profile", 0, "FOGRA39", "http://www.color.org", true, GAObjectImp::kNull},
        {"ref_full", 0, "FOGRA39", "http://www.color.org", true, GAObjectImp::kDict},
        {"ref_not_dict", 0, "FOGRA39", "http://www.color.org", true, GAObjectImp::kArray},
        {"custom", 7, "Custom", "http://www.color.org", false, GAObjectImp::kNull},
        {"empty_id", 7, "", "http://www.color.org", false, GAObjectImp::kNull},
        {"missing_id", 3, "", "", false, GAObjectImp::kNull},
        {"registry_slash", 0, "FOGRA39", "http://www.color.org/", true, GAObjectImp::kNull},
        {"registry_other", 0, "FOGRA39", "http://example.com", true, GAObjectImp::kNull},
        {"custom_ref", 0, "Custom", "", false, GAObjectImp::kDict},
        {"custom_nothing", 9, "Custom", "", false, GAObjectImp::kNull},
        {"custom_profile", 0, "Custom", "", false, GAObjectImp::kStream},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.intent);
        GString identifier("stale");
        GString registry("stale");
        // Starts as the opposite of the expected value, so a call that leaves it alone fails the
        // row.
        bool characterization = !c.characterization;
        // Starts as an intent's dictionary, so the rows expecting kNull show that the call resets
        // it.
        GAObject destination = Intent("emb_out_v4").GetDict();
        EXPECT_EQ(GOPDFXSupport::ReadOutputIntentCondition(Intent(c.intent), identifier, registry,
                                                           characterization, destination),
                  c.code);
        EXPECT_EQ(Utf8(identifier), c.identifier);
        EXPECT_EQ(Utf8(registry), c.registry);
        EXPECT_EQ(characterization, c.characterization);
        EXPECT_EQ(destination.GetType(), c.destinationType);
        // The short form without outs has to return the same code as the full one.
        EXPECT_EQ(GOPDFXSupport::CheckOutputIntentCondition(Intent(c.intent)), c.code);
    }
}

} // namespace gopdfxoutputintentcheckstest
