// CMaps and ToUnicode maps of font dictionaries, loaded through the object factory's cache.
#include "model/GOObjectFactory.h"

#include "core/text/GString.h"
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
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goobjectfactorycmaptest {

using fontresourcetest::Name;
using fontresourcetest::Number;
using fontresourcetest::Stream;

const char* const kSections = "1 begincidrange\n<8140> <817E> 633\nendcidrange\n";

class GOObjectFactoryCMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
        mManager.programs["Parent-H"] = cmaptest::CIDProgram("Parent-H", kSections);
        GOObjectFactory::Instance()->SetParsedStreamManager(&mManager);
    }
    void TearDown() override {
        GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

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
    const std::string namingChild =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/Parent-H usecmap\n"
        "/CMapName /Child-H def\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\n"
        "end\n";
    const struct {
        const char* name;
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
            EXPECT_EQ(cmap.GetImp()->GetUseCMap() != nullptr, c.parent);
        }
        // The answer is cached, failures as an empty CMap.
        EXPECT_TRUE(factory.GetCMapCache().IsActive(object) ||
                    factory.GetCMapCache().IsIdle(object));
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
    a.GetDict().Put("UseCMap", b);
    b.GetDict().Put("UseCMap", a);
    GFCMapCID cmap;
    EXPECT_FALSE(factory.LoadCMap(a, cmap));
    EXPECT_TRUE(cmap.IsEmpty());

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
    const std::string program =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<00> <FF>\n"
        "endcodespacerange\n1 beginbfchar\n<41> <0041>\nendbfchar\nendcmap\n"
        "CMapName currentdict /CMap defineresource pop\nend\nend\n";
    GFCMapUnicode map;
    EXPECT_TRUE(factory.LoadToUnicodeCMap(CMapStream(program), map));
    EXPECT_FALSE(map.IsEmpty());
    const GAStream broken = CMapStream("garbage");
    EXPECT_FALSE(factory.LoadToUnicodeCMap(broken, map));
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(factory.LoadToUnicodeCMap(Number(mDoc, 1), map));
}

} // namespace goobjectfactorycmaptest
