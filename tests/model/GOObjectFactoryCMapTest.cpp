// CMaps and ToUnicode maps of font dictionaries, loaded through the object factory's cache.
#include "model/GOObjectFactory.h"

#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/formats/GFCMapCIDImp.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFCMapUnicode.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/model/FontResourceTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goobjectfactorycmaptest {

using fontresourcetest::Name;
using fontresourcetest::Number;
using fontresourcetest::Stream;

// One range of two-byte codes with consecutive CIDs: 8140 gives 633, 8141 gives 634, and the last
// code, 817E, gives 633 + 62 = 695.
const char* const kSections = "1 begincidrange\n<8140> <817E> 633\nendcidrange\n";

// Gives each test a started library, an open document and a factory that looks CMap programs up in
// mManager, where the one program known at first is Parent-H.
class GOObjectFactoryCMapTest : public ::testing::Test {
protected:
    // The library has to start first, since the factory instance exists only while it runs.
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
        mManager.programs["Parent-H"] = cmaptest::CIDProgram("Parent-H", kSections);
        GOObjectFactory::Instance()->SetParsedStreamManager(&mManager);
    }
    // The order matters. The factory must let go of mManager while the factory still exists and
    // before the fixture's members are destroyed. The document handle and then the document go
    // next, and the library that they rely on ends last.
    void TearDown() override {
        GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    // The length is passed explicitly, so the program is taken whole. Two calls with the same text
    // give two streams, which lets the chain test below link streams of one program to each other.
    GAStream CMapStream(const std::string& program) const {
        return Stream(mDoc, GBuffer(program.data(), static_cast<int32_t>(program.size())));
    }

    cmaptest::RecordingManager mManager;
    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
};

TEST_F(GOObjectFactoryCMapTest, NamesAndStreamsWithTheirParents) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const std::string child = cmaptest::CIDProgram("Child-H", "");
    // This program names its parent itself with usecmap, so the stream needs no UseCMap entry in
    // its dictionary. It has no code ranges of its own.
    const std::string namingChild =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/Parent-H usecmap\n"
        "/CMapName /Child-H def\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\n"
        "end\n";
    const struct {
        const char* name;
        // The objects are made by functions so that each case builds its own inside the loop, with
        // its UseCMap entry in place before the factory sees the stream.
        std::function<GAObject()> object;
        bool loaded;
        bool parent;
    } cases[] = {
        {"known name", [&] { return GAObject(Name(mDoc, "Parent-H")); }, true, false},
        {"unknown name", [&] { return GAObject(Name(mDoc, "Nowhere-H")); }, false, false},
        {"stream without parent", [&] { return GAObject(CMapStream(child)); }, true, false},
        {"UseCMap of a known name",
         [&] {
             const GAStream s = CMapStream(child);
             s.GetDict().Put("UseCMap", Name(mDoc, "Parent-H"));
             return GAObject(s);
         },
         true, true},
        {"UseCMap of an unknown name",
         [&] {
             // The child's own program is the same one that loads without a parent, yet a parent
             // that can't be found fails the whole load instead of giving a CMap without it.
             const GAStream s = CMapStream(child);
             s.GetDict().Put("UseCMap", Name(mDoc, "Nowhere-H"));
             return GAObject(s);
         },
         false, false},
        {"parent named by the program", [&] { return GAObject(CMapStream(namingChild)); }, true,
         true},
        {"number", [&] { return GAObject(Number(mDoc, 3)); }, false, false},
        {"stream of no CMap", [&] { return GAObject(CMapStream("garbage")); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GAObject object = c.object();
        GFCMapCID cmap;
        EXPECT_EQ(factory.LoadCMap(object, cmap), c.loaded);
        EXPECT_EQ(cmap.IsEmpty(), !c.loaded);
        if (c.loaded) {
            // The parent column counts only for loaded CMaps; a failed load leaves an empty one,
            // with nothing to ask for a parent.
            EXPECT_EQ(cmap.GetImp()->GetUseCMap() != nullptr, c.parent);
        }
        // The answer is cached, failures as an empty CMap.
        EXPECT_TRUE(factory.GetCMapCache().IsActive(object) ||
                    factory.GetCMapCache().IsIdle(object));
        // The second load must give the same answer without a new entry in the manager's list of
        // requests. This holds for failures too, so an unknown name is looked up once and not on
        // each use.
        const size_t asked = mManager.asked.size();
        GFCMapCID again;
        EXPECT_EQ(factory.LoadCMap(object, again), c.loaded);
        EXPECT_EQ(mManager.asked.size(), asked);
    }
}

// A UseCMap chain that comes back to itself ends as a failed load instead of recursing.
TEST_F(GOObjectFactoryCMapTest, LoopingAndDeepChainsFail) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const std::string program = cmaptest::CIDProgram("Loop-H", "");
    const GAStream a = CMapStream(program);
    const GAStream b = CMapStream(program);
    // The loop can only be closed once both streams exist: a names b as its parent, and b names a.
    a.GetDict().Put("UseCMap", b);
    b.GetDict().Put("UseCMap", a);
    GFCMapCID cmap;
    EXPECT_FALSE(factory.LoadCMap(a, cmap));
    EXPECT_TRUE(cmap.IsEmpty());

    // This chain has no loop. It starts with a stream without a parent, and each of the 200 added
    // streams names the one before it, so loading the last one would have to go through 201
    // streams. It is the depth alone that makes it fail.
    GAStream last = CMapStream(program);
    for (int i = 0; i < 200; ++i) {
        const GAStream next = CMapStream(program);
        next.GetDict().Put("UseCMap", last);
        last = next;
    }
    EXPECT_FALSE(factory.LoadCMap(last, cmap));
}

TEST_F(GOObjectFactoryCMapTest, ToUnicodeMaps) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    // A one-byte code space from 00 to FF with a single mapping, code 41 to U+0041.
    const std::string program =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<00> <FF>\n"
        "endcodespacerange\n1 beginbfchar\n<41> <0041>\nendbfchar\nendcmap\n"
        "CMapName currentdict /CMap defineresource pop\nend\nend\n";
    GFCMapUnicode map;
    EXPECT_TRUE(factory.LoadToUnicodeCMap(CMapStream(program), map));
    EXPECT_FALSE(map.IsEmpty());
    const GAStream broken = CMapStream("garbage");
    // The map still holds the result of the good load here, so this also shows that a failed load
    // empties it and leaves no old mappings behind.
    EXPECT_FALSE(factory.LoadToUnicodeCMap(broken, map));
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(factory.LoadToUnicodeCMap(Number(mDoc, 1), map));
}

// What a CID CMap answers: its name, writing mode and the CIDs of a few codes (-1 for a code it
// does not map).
std::vector<int32_t> Answers(const GFCMapCID& cmap) {
    // The answers are put in one flat list, so two CMaps loaded separately can be compared by what
    // they do and not by identity. The CMap must not be empty, since its implementation is used
    // without a check.
    std::vector<int32_t> answers;
    GBuffer name;
    cmap.GetName(name);
    answers.assign(name.Data(), name.Data() + name.Length());
    answers.push_back(cmap.GetWritingMode());
    const auto* imp = static_cast<const GFCMapCIDImp*>(cmap.GetImp());
    for (const char* code : {"\x00\x00", "\x00\x41", "\x12\x34", "\x81\x40", "\xff\xff", "\x41"}) {
        int32_t cid = -1;
        // The value is set to -1 again on failure, so the list does not depend on what a failed
        // lookup leaves in cid.
        if (!imp->GetCID(GShortString(code), cid))
            cid = -1;
        answers.push_back(cid);
    }
    return answers;
}

// The identity CMaps kept by the factory are those found again on each request: from a manager
// that holds its own, from one that finds none (the built-in ones), and again from the other
// manager once it changes; kept, a second request asks the manager nothing.
TEST_F(GOObjectFactoryCMapTest, KeptIdentityCMapsAreThoseFoundAgain) {
    // Keeping is a static setting of the factory class and is switched off during the loop. The
    // destructor switches it on again even when an ASSERT leaves the test early.
    struct ScopedKept {
        ~ScopedKept() { GOObjectFactory::SetIdentityCMapsKept(true); }
    } restore;
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    cmaptest::RecordingManager own;
    own.programs["Identity-H"] = cmaptest::CIDProgram("Identity-H", kSections);
    // This differs from Identity-H both in its range and in its writing mode, so handing out one
    // for the other would show in the answers.
    own.programs["Identity-V"] = cmaptest::CIDProgram(
        "Identity-V", "1 begincidrange\n<0000> <00FF> 7\nendcidrange\n/WMode 1 def\n");
    GFParsedStreamManager none;
    const struct {
        const char* name;
        GFParsedStreamManager* manager;
    } managers[] = {{"own programs", &own}, {"none found", &none}, {"own again", &own}};
    for (const auto& m : managers) {
        factory.SetParsedStreamManager(m.manager);
        // The vertical CMap is requested again after the horizontal one, to show that keeping the
        // second does not displace or replace the first.
        for (const char* name : {"Identity-V", "Identity-H", "Identity-V"}) {
            SCOPED_TRACE(std::string(m.name) + " " + name);
            // With keeping off, the load shows what the present manager yields. The load with
            // keeping on must then answer alike, even right after a change of manager.
            GOObjectFactory::SetIdentityCMapsKept(false);
            GFCMapCID found;
            ASSERT_TRUE(factory.LoadPredefinedCMap(GString(name), found));
            GOObjectFactory::SetIdentityCMapsKept(true);
            GFCMapCID kept;
            ASSERT_TRUE(factory.LoadPredefinedCMap(GString(name), kept));
            EXPECT_EQ(Answers(kept), Answers(found));
            const size_t asked = own.asked.size();
            GFCMapCID again;
            ASSERT_TRUE(factory.LoadPredefinedCMap(GString(name), again));
            // Here the CMaps themselves must be equal, not just their answers, and the manager own
            // must not have been asked again.
            EXPECT_TRUE(again == kept);
            EXPECT_EQ(own.asked.size(), asked);
        }
    }
    // A name that merely looks like an identity CMap gets no built-in one, and the manager set
    // last has no program for it.
    GFCMapCID other;
    EXPECT_FALSE(factory.LoadPredefinedCMap(GString("Identity-X"), other));
}

// A manager made where one that has gone was (the same address) is another: the identity CMaps
// it finds are its own, not those kept from the first.
TEST_F(GOObjectFactoryCMapTest, AManagerMadeWhereAnotherWasFindsItsOwnIdentityCMaps) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    // Placement new into this buffer puts both managers at the same address, so a check of the
    // manager's address alone could not tell them apart.
    alignas(cmaptest::RecordingManager) unsigned char storage[sizeof(cmaptest::RecordingManager)];
    // The two programs differ only in their first CID. Code 1234 is 52 past 1200, so it gives 7 +
    // 52 = 59 with the first and 300 + 52 = 352 with the second.
    const char* const ranges[] = {"1 begincidrange\n<1200> <12FF> 7\nendcidrange\n",
                                  "1 begincidrange\n<1200> <12FF> 300\nendcidrange\n"};
    std::vector<int32_t> answers[2];
    for (int m = 0; m < 2; ++m) {
        auto* manager = new (storage) cmaptest::RecordingManager();
        manager->programs["Identity-H"] = cmaptest::CIDProgram("Identity-H", ranges[m]);
        factory.SetParsedStreamManager(manager);
        GFCMapCID found;
        // An ASSERT would leave the test here, with the manager not destroyed and the factory
        // still pointing into the local buffer.
        EXPECT_TRUE(factory.LoadPredefinedCMap(GString("Identity-H"), found));
        if (!found.IsEmpty())
            answers[m] = Answers(found);
        // An object made by placement new has to be destroyed by hand; the buffer itself is not
        // freed.
        manager->~RecordingManager();
    }
    // The factory must not go on pointing at the destroyed manager, whose storage ends with this
    // test.
    factory.SetParsedStreamManager(&mManager);
    ASSERT_EQ(answers[0].size(), answers[1].size());
    // If the first manager's CMap were handed out again, the lists would be equal. Two failed
    // loads would also be caught, as both lists would then be empty.
    EXPECT_NE(answers[0], answers[1]);
}

} // namespace goobjectfactorycmaptest
