// The map between profile streams of documents and the colour engine: what is cached under which
// stream, what a save of one document forgets, and the ICCBased spaces it makes, read back from
// the saved file by qpdf.

#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "tests/FileBytes.h"

#include "core/containers/GSignal.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "model/GOObjectFactory.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAScratchDoc.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/colour/IccProfileBytes.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kProfiles = "/usr/share/color/icc/";
const std::string kGray = kProfiles + "Gray.icc";
const std::string kRGB = kProfiles + "sRGB.icc";
const std::string kLab = kProfiles + "ITULab.icc";
const std::string kXYZ = kProfiles + "LCMSXYZI.ICM";

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

GBuffer BufferOf(const std::string& bytes) {
    return GBuffer(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()));
}

// The free profiles hold no CMYK one: an output profile's header is all the map looks at.
std::string CMYKProfileBytes() {
    iccbytes::Header header;
    header.deviceClass = "prtr";
    header.colorSpace = "CMYK";
    header.connectionSpace = "Lab ";
    return iccbytes::Build(header, {{"desc", iccbytes::TextDescription("Test CMYK")}});
}

GPathName NativePath(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

class ICCSpaceMapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GAInitializePDFLayer()); }
    static void TearDownTestSuite() { GATerminatePDFLayer(); }

    void SetUp() override {
        for (const std::string& path : {kGray, kRGB, kLab, kXYZ})
            QZV_NEED(!ReadFileBytes(path).empty(), path + " (icc-profiles-free)");
        // The spaces made for profiles are the object factory's, as in the running program.
        GOObjectFactory::SetInstance(new GOObjectFactory);
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        mMap = GOICC2GCICCSpaceMap::Instance();
        ASSERT_NE(mMap, nullptr);
        mDoc.CreateNew();
    }

    void TearDown() override {
        // The map holds objects of the documents and profiles of the cache: it goes first.
        GOICC2GCICCSpaceMap::Terminate();
        GOObjectFactory::SetInstance(nullptr);
        if (mDoc.IsValid())
            mDoc.Close();
        GCICCProfileCache::DestroyInstance();
    }

    // A profile stream as documents embed it: Flate-compressed, with N.
    static GAStream ProfileStream(const GADoc& doc, const std::string& bytes, bool flate = true) {
        const GADict dict(doc, GAObjectImp::kCreateDirect);
        dict.Put("N", GANumber(doc, 3, GAObjectImp::kCreateDirect));
        GTable<GAFilter> filters;
        if (flate)
            filters.Append(MakeFlateFilter(1, 1, 1, 8));
        return GAStream(doc, dict, BufferOf(bytes), false, filters);
    }

    static GAArray ICCBasedSpace(const GADoc& doc, const GAStream& stream) {
        const GAArray space(doc, GAObjectImp::kCreateDirect);
        space.Append(GAName(doc, GBuffer("ICCBased"), GAObjectImp::kCreateDirect));
        space.Append(stream);
        return space;
    }

    // Replaces the stream's data, so that a second lookup tells whether it read the stream again.
    static void ReplaceData(const GAStream& stream, const std::string& bytes) {
        GTable<GAFilter> filters;
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        stream.SetData(BufferOf(bytes), filters, false);
    }

    int32_t EngineType(const GAStream& stream) {
        const GAutoPtr<GCColorSpace> space = mMap->GetEngineSpaceForStream(stream);
        return space.Get() ? space->GetType() : -1;
    }

    GOICC2GCICCSpaceMap::ProfileHandle ProfileOf(const std::string& path) {
        return GCICCProfileCache::Instance()->GetProfile(NativePath(path));
    }

    GOICC2GCICCSpaceMap* mMap = nullptr;
    GADoc mDoc;
};

// Each kind of profile gets its engine space, the others a remembered empty answer: once a
// stream was answered, even a stream whose data is repaired afterwards keeps its answer.
TEST_F(ICCSpaceMapTest, EngineSpacesByKindAndRememberedAnswers) {
    const std::string garbage = "not an ICC profile at all";
    struct Case {
        const char* name;
        std::string bytes;
        bool flate;
        int32_t type;
        int32_t components;
        int32_t profileKind; // of the profile GetProfileForStream answers
    };
    const Case cases[] = {
        {"gray", ReadFileBytes(kGray), true, kGCICCBasedGray, 1, GCICCProfile::kKindGray},
        {"RGB", ReadFileBytes(kRGB), true, kGCICCBasedRGB, 3, GCICCProfile::kKindRGB},
        {"CMYK", CMYKProfileBytes(), true, kGCICCBasedCMYK, 4, GCICCProfile::kKindCMYK},
        {"Lab", ReadFileBytes(kLab), true, kGCICCBasedLab, 3, GCICCProfile::kKindLab},
        {"unfiltered", ReadFileBytes(kRGB), false, kGCICCBasedRGB, 3, GCICCProfile::kKindRGB},
        {"XYZ", ReadFileBytes(kXYZ), true, -1, 0, GCICCProfile::kKindXYZ},
        {"no profile", garbage, true, -1, 0, GCICCProfile::kKindNone},
        {"empty", std::string(), true, -1, 0, GCICCProfile::kKindNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GAStream stream = ProfileStream(mDoc, c.bytes, c.flate);
        const GAutoPtr<GCColorSpace> space = mMap->GetEngineSpaceForStream(stream);
        ASSERT_EQ(space.Get() ? space->GetType() : -1, c.type);
        if (space.Get()) {
            EXPECT_EQ(space->GetComponentCount(), c.components);
        }
        GOICC2GCICCSpaceMap::ProfileHandle profile;
        mMap->GetProfileForStream(profile, stream);
        if (c.profileKind == GCICCProfile::kKindNone)
            EXPECT_TRUE(profile.IsNull() || !profile->IsValid());
        else
            ASSERT_FALSE(profile.IsNull());
        if (!profile.IsNull()) {
            EXPECT_EQ(profile->GetColorKind(), c.profileKind);
        }

        // Another profile in the same stream object changes no answer.
        ReplaceData(stream, c.type == kGCICCBasedGray ? ReadFileBytes(kRGB) : ReadFileBytes(kGray));
        EXPECT_EQ(EngineType(stream), c.type);
        GOICC2GCICCSpaceMap::ProfileHandle again;
        mMap->GetProfileForStream(again, stream);
        EXPECT_TRUE(again == profile);
    }
}

// Data that cannot be decoded is a stream without a profile, not an exception.
TEST_F(ICCSpaceMapTest, UndecodableStreamGivesEmptyAnswers) {
    const GADict dict(mDoc, GAObjectImp::kCreateDirect);
    dict.Put("Filter", GAName(mDoc, GBuffer("FlateDecode"), GAObjectImp::kCreateDirect));
    // Already "encoded": the bytes are stored as they are and are no zlib data.
    const GAStream stream(mDoc, dict, BufferOf("\xff\xfe garbage, no zlib header"), true,
                          GTable<GAFilter>());
    EXPECT_EQ(EngineType(stream), -1);
    GOICC2GCICCSpaceMap::ProfileHandle profile;
    EXPECT_NO_THROW(mMap->GetProfileForStream(profile, stream));
    EXPECT_TRUE(profile.IsNull() || !profile->IsValid());
    EXPECT_EQ(mMap->GetEngineSpaceCount(), 1);
}

// Entries are per stream object: spaces sharing a stream share its entry, equal bytes in two
// streams are two entries.
TEST_F(ICCSpaceMapTest, OneEntryPerStreamObject) {
    const std::string rgb = ReadFileBytes(kRGB);
    const GAStream shared = ProfileStream(mDoc, rgb);
    const GAStream copy = ProfileStream(mDoc, rgb);
    const GAArray first = ICCBasedSpace(mDoc, shared);
    const GAArray second = ICCBasedSpace(mDoc, shared);

    GAutoPtr<GCColorSpace> a = mMap->GetEngineSpaceForSpace(first);
    GAutoPtr<GCColorSpace> b = mMap->GetEngineSpaceForSpace(second);
    ASSERT_NE(a.Get(), nullptr);
    ASSERT_NE(b.Get(), nullptr);
    // Each caller owns its own copy.
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_TRUE(a.IsOwner());
    EXPECT_EQ(mMap->GetEngineSpaceCount(), 1);
    GOICC2GCICCSpaceMap::ProfileHandle p1;
    GOICC2GCICCSpaceMap::ProfileHandle p2;
    mMap->GetProfileForSpace(p1, first);
    mMap->GetProfileForSpace(p2, second);
    EXPECT_TRUE(p1 == p2);

    EXPECT_EQ(EngineType(copy), kGCICCBasedRGB);
    EXPECT_EQ(mMap->GetEngineSpaceCount(), 2);

    // Spaces whose element 1 is no stream are the caller's error, reported as such.
    const GAArray broken(mDoc, GAObjectImp::kCreateDirect);
    broken.Append(GAName(mDoc, GBuffer("ICCBased"), GAObjectImp::kCreateDirect));
    broken.Append(GANumber(mDoc, 7, GAObjectImp::kCreateDirect));
    EXPECT_THROW(mMap->GetEngineSpaceForSpace(broken), GAExWrongObjectType);
    EXPECT_THROW(mMap->GetProfileForSpace(p1, broken), GAExWrongObjectType);
}

// A save of document A forgets A's entries (the next lookup reads A's streams again) and keeps
// B's; the map answers for B from its tables.
TEST_F(ICCSpaceMapTest, SavingOneDocumentForgetsOnlyItsEntries) {
    GADoc other;
    other.CreateNew();
    const std::string rgb = ReadFileBytes(kRGB);
    const GAStream inB = ProfileStream(other, rgb);
    // A's objects are not to be trusted after the save: they are found again from the root.
    const GAArray streamsOfA(mDoc, GAObjectImp::kCreateDirect);
    streamsOfA.Append(ProfileStream(mDoc, rgb));
    streamsOfA.Append(ProfileStream(mDoc, ReadFileBytes(kXYZ)));
    mDoc.GetRoot().Put("Profiles", streamsOfA);
    mDoc.GetRoot().Put("Pages", GADict(mDoc, GAObjectImp::kCreateIndirect));
    ASSERT_EQ(EngineType(streamsOfA.GetStream(0)), kGCICCBasedRGB);
    ASSERT_EQ(EngineType(inB), kGCICCBasedRGB);
    GOICC2GCICCSpaceMap::ProfileHandle xyz;
    mMap->GetProfileForStream(xyz, streamsOfA.GetStream(1));
    ASSERT_FALSE(xyz.IsNull());
    ASSERT_EQ(xyz->GetColorKind(), GCICCProfile::kKindXYZ);
    GAArray madeInA;
    GAArray madeInB;
    mMap->GetSpaceForProfile(madeInA, ProfileOf(kGray), mDoc);
    mMap->GetSpaceForProfile(madeInB, ProfileOf(kGray), other);
    ASSERT_TRUE(madeInA.IsValid() && madeInB.IsValid());
    ASSERT_EQ(mMap->GetSpaceCount(), 2);

    const std::string gray = ReadFileBytes(kGray);
    ReplaceData(streamsOfA.GetStream(0), gray);
    ReplaceData(streamsOfA.GetStream(1), gray);
    ReplaceData(inB, gray);
    const GAObjectImp* madeInAImp = madeInA.GetImp();
    madeInA = GAArray();

    scratch::ScratchFolder folder;
    mDoc.Save(GADocSaveParams(NativePath(folder.Path("a.pdf")), 0, 0, 0));

    const GAArray saved = mDoc.GetRoot().GetArray("Profiles");
    EXPECT_EQ(EngineType(saved.GetStream(0)), kGCICCBasedGray);
    GOICC2GCICCSpaceMap::ProfileHandle reread;
    mMap->GetProfileForStream(reread, saved.GetStream(1));
    ASSERT_FALSE(reread.IsNull());
    EXPECT_EQ(reread->GetColorKind(), GCICCProfile::kKindGray);
    EXPECT_EQ(EngineType(inB), kGCICCBasedRGB);
    // B keeps its space for the profile, A gets a new one.
    GAArray again;
    mMap->GetSpaceForProfile(again, ProfileOf(kGray), other);
    EXPECT_TRUE(again == madeInB);
    mMap->GetSpaceForProfile(again, ProfileOf(kGray), mDoc);
    ASSERT_TRUE(again.IsValid());
    EXPECT_NE(again.GetImp(), madeInAImp);
    EXPECT_EQ(mMap->GetSpaceCount(), 2);
    other.Close();
}

// A space made for a profile answers for its stream from the map: its engine space and its
// profile are the profile's, without reading the stream it was made with again (whose data is
// replaced here to tell).
TEST_F(ICCSpaceMapTest, MadeSpacesAnswerWithoutReadingTheirStreams) {
    struct Case {
        const char* name;
        std::string path;
        int32_t type;
    };
    const Case cases[] = {
        {"gray", kGray, kGCICCBasedGray},
        {"RGB", kRGB, kGCICCBasedRGB},
        {"Lab", kLab, kGCICCBasedLab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GOICC2GCICCSpaceMap::ProfileHandle profile = ProfileOf(c.path);
        GAArray made;
        mMap->GetSpaceForProfile(made, profile, mDoc);
        ASSERT_TRUE(made.IsValid());
        ReplaceData(made.GetStream(1),
                    c.type == kGCICCBasedGray ? ReadFileBytes(kRGB) : ReadFileBytes(kGray));
        const GAutoPtr<GCColorSpace> space = mMap->GetEngineSpaceForSpace(made);
        ASSERT_NE(space.Get(), nullptr);
        EXPECT_EQ(space->GetType(), c.type);
        EXPECT_TRUE(static_cast<const GCICCBased*>(space.Get())->GetProfile() == profile);
        GOICC2GCICCSpaceMap::ProfileHandle answered;
        mMap->GetProfileForSpace(answered, made);
        EXPECT_TRUE(answered == profile);
    }
}

// The scratch document's entries go when its free-standing objects may be dropped.
TEST_F(ICCSpaceMapTest, ScratchSignalForgetsScratchSpaces) {
    GAArray made;
    MakeICCSpaceFromProfile(made, ProfileOf(kRGB), 0);
    ASSERT_TRUE(made.IsValid());
    EXPECT_TRUE(made.GetDoc() == GetSharedScratchDoc());
    GAArray other;
    mMap->GetSpaceForProfile(other, ProfileOf(kRGB), mDoc);
    GSignal<GADoc>::Get(GOICC2GCICCSpaceMap::kStaleObjectsSignal)->Send(GetSharedScratchDoc());
    EXPECT_EQ(mMap->GetSpaceCount(), 1);
    GAArray again;
    MakeICCSpaceFromProfile(again, ProfileOf(kRGB), 0);
    EXPECT_FALSE(again == made);
}

// One space per profile and document, with N and Range of the profile's kind.
TEST_F(ICCSpaceMapTest, SpacesForProfiles) {
    struct Case {
        const char* name;
        GOICC2GCICCSpaceMap::ProfileHandle profile;
        std::vector<double> range; // empty: no space
    };
    scratch::ScratchFolder folder;
    const std::string cmykPath = folder.Path("cmyk.icc");
    std::ofstream(cmykPath, std::ios::binary) << CMYKProfileBytes();
    const Case cases[] = {
        {"gray", ProfileOf(kGray), {0, 1}},
        {"RGB", ProfileOf(kRGB), {0, 1, 0, 1, 0, 1}},
        {"CMYK", ProfileOf(cmykPath), {0, 1, 0, 1, 0, 1, 0, 1}},
        {"Lab", ProfileOf(kLab), {0, 100, -128, 127, -128, 127}},
        {"XYZ", ProfileOf(kXYZ), {}},
        {"not a profile", ProfileOf(folder.Path("missing.icc")), {}},
    };
    GADoc other;
    other.CreateNew();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t before = mMap->GetSpaceCount();
        GAArray space;
        mMap->GetSpaceForProfile(space, c.profile, mDoc);
        if (c.range.empty()) {
            EXPECT_FALSE(space.IsValid());
            EXPECT_EQ(mMap->GetSpaceCount(), before);
            continue;
        }
        ASSERT_TRUE(space.IsValid());
        ASSERT_EQ(space.GetCount(), 2);
        EXPECT_TRUE(space.GetName(0).EqualsChars("ICCBased"));
        const GADict dict = space.GetStream(1).GetDict();
        EXPECT_EQ(dict.GetNumber("N").GetInt(), int32_t(c.range.size() / 2));
        const GAArray range = dict.GetArray("Range");
        ASSERT_EQ(range.GetCount(), int32_t(c.range.size()));
        for (int32_t i = 0; i < range.GetCount(); ++i)
            EXPECT_EQ(range.GetNumber(i).GetReal(), c.range[size_t(i)]) << i;

        GAArray same;
        mMap->GetSpaceForProfile(same, c.profile, mDoc);
        EXPECT_TRUE(same == space);
        GAArray elsewhere;
        mMap->GetSpaceForProfile(elsewhere, c.profile, other);
        EXPECT_FALSE(elsewhere == space);
        EXPECT_TRUE(elsewhere.GetDoc() == other);
        // The new stream answers with the profile it was made from.
        GOICC2GCICCSpaceMap::ProfileHandle back;
        mMap->GetProfileForSpace(back, space);
        EXPECT_TRUE(back == c.profile);
    }
    other.Close();
}

TEST_F(ICCSpaceMapTest, ScratchSpacesOnlyForTheWantedKind) {
    struct Case {
        const char* name;
        std::string path;
        int32_t wanted;
        bool made;
    };
    const Case cases[] = {
        {"any kind", kRGB, 0, true},
        {"the profile's kind", kRGB, GCICCProfile::kKindRGB, true},
        {"CMYK wanted of RGB", kRGB, GCICCProfile::kKindCMYK, false},
        {"XYZ profile", kXYZ, 0, false},
        {"XYZ wanted of XYZ", kXYZ, GCICCProfile::kKindXYZ, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAArray space;
        MakeICCSpaceFromProfile(space, ProfileOf(c.path), c.wanted);
        EXPECT_EQ(space.IsValid(), c.made);
    }
    GAArray none;
    MakeICCSpaceFromProfile(none, GOICC2GCICCSpaceMap::ProfileHandle(), 0);
    EXPECT_FALSE(none.IsValid());
}

// Without the map, the free function answers no profile.
TEST_F(ICCSpaceMapTest, FreeLookupWithoutMap) {
    const GAArray space = ICCBasedSpace(mDoc, ProfileStream(mDoc, ReadFileBytes(kRGB)));
    GOICC2GCICCSpaceMap::ProfileHandle profile;
    GetProfileForSpace(profile, space);
    ASSERT_FALSE(profile.IsNull());
    EXPECT_EQ(profile->GetColorKind(), GCICCProfile::kKindRGB);
    GOICC2GCICCSpaceMap::Terminate();
    GetProfileForSpace(profile, space);
    EXPECT_TRUE(profile.IsNull());
    GAArray made;
    MakeICCSpaceFromProfile(made, ProfileOf(kRGB), 0);
    EXPECT_FALSE(made.IsValid());
}

// The spaces the map makes, in a saved file: qpdf accepts the file, and decodes each profile
// stream to the very bytes of its profile file.
TEST_F(ICCSpaceMapTest, SavedSpacesAsQpdfReadsThem) {
    QZV_NEED_TOOLS("qpdf", "/usr/bin/python3");
    const std::vector<std::string> paths = {kGray, kRGB, kLab};
    const GAArray spaces(mDoc, GAObjectImp::kCreateDirect);
    for (const std::string& path : paths) {
        GAArray space;
        mMap->GetSpaceForProfile(space, ProfileOf(path), mDoc);
        ASSERT_TRUE(space.IsValid()) << path;
        spaces.Append(space);
    }
    mDoc.GetRoot().Put("ICCSpaces", spaces);
    const GADict pages(mDoc, GAObjectImp::kCreateIndirect);
    pages.Put("Type", GAName(mDoc, GBuffer("Pages"), GAObjectImp::kCreateDirect));
    pages.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
    pages.Put("Count", GANumber(mDoc, 0, GAObjectImp::kCreateDirect));
    mDoc.GetRoot().Put("Pages", pages);

    scratch::ScratchFolder folder;
    const std::string file = folder.Path("spaces.pdf");
    mDoc.Save(GADocSaveParams(NativePath(file), 0, 0, 0));
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;

    // For each space: its family, the stream's N, Range, filter and DecodeParms as qpdf reads
    // them, and whether the stored data, inflated by zlib, equals the profile file.
    const std::string script = R"PY(
import base64, json, subprocess, sys, zlib
out = subprocess.run(["qpdf", "--json=2", "--json-stream-data=inline",
                      "--decode-level=none", sys.argv[1]],
                     check=True, capture_output=True).stdout
objs = json.loads(out)["qpdf"][1]
def value(ref):
    o = objs["obj:" + ref] if isinstance(ref, str) and ref.endswith(" R") else None
    return o["value"] if o and "value" in o else (o if o else ref)
root = value(objs["trailer"]["value"]["/Root"])
for i, ref in enumerate(value(root["/ICCSpaces"])):
    space = value(ref)
    stream = objs["obj:" + space[1]]["stream"]
    d = stream["dict"]
    same = zlib.decompress(base64.b64decode(stream["data"])) == open(sys.argv[2 + i], "rb").read()
    print(space[0], d.get("/N"), d.get("/Range"), d.get("/Filter"), "/DecodeParms" in d, same)
)PY";
    const std::string scriptPath = folder.Path("spaces.py");
    std::ofstream(scriptPath) << script;
    std::string command = "/usr/bin/python3 '" + scriptPath + "' '" + file + "'";
    for (const std::string& path : paths)
        command += " '" + path + "'";
    ASSERT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << output;
    EXPECT_EQ(output, "/ICCBased 1 [0, 1] /FlateDecode False True\n"
                      "/ICCBased 3 [0, 1, 0, 1, 0, 1] /FlateDecode False True\n"
                      "/ICCBased 3 [0, 100, -128, 127, -128, 127] /FlateDecode False True\n");
}

} // namespace
