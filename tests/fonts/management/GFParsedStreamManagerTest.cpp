/*
 * Exercises font lookup by name from the registry down to the opened file. Managers over scratch
 * folders are pushed onto GFFontSourceRegistry, whose current parsed stream manager then answers
 * from the newest one first; other tests use GFParsedStreamManagerFiles directly for its cache,
 * CMap chains and Type 1 metrics. The registry is shared by the whole process and counted, so each
 * test that calls Start has to balance it with End, or the first registry test would not find a
 * null instance. Expected fonts are told apart by the path they were opened from, since the same
 * font is copied into several folders.
 */
#include "fonts/management/GFParsedStreamManager.h"

#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/streams/GMemoryInStream.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/management/GFCMap.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontEnumerator.h"
#include "fonts/management/GFFontSourceRegistry.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFParsedStream.h"
#include "fonts/management/GFParsedStreamImp.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "tests/TestTools.h"
#include "tests/fonts/Type1Fixtures.h"
#include "tests/fonts/management/FileSourceSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace fonttest;

namespace {

// Gives a file manager that knows just this one folder. The caller owns it and hands it on to a
// registry or a stream manager.
std::unique_ptr<GFFileManager> ManagerOver(const std::string& folder) {
    auto manager = std::make_unique<GFFileManager>();
    manager->AddFolder(GPathName(folder.c_str()));
    return manager;
}

// Looks a font up with CID fonts not allowed and returns the path it came from. A failed lookup
// gives "(none)", which cannot be mistaken for one of the full paths the tests expect.
std::string FoundPath(GFParsedStreamManager& manager, const std::string& name) {
    GFParsedStream font;
    if (!manager.FindFont(GBuffer(name.c_str()), font, false))
        return "(none)";
    return Utf8(font.GetPathName().GetPathString());
}

// Asks the opened font itself for its name, so a test can tell which member of a collection was
// really loaded. Wrapping the stream in a GFFont raises a GFException if it is not a font.
std::string PostScriptName(const GFParsedStream& stream) {
    GBuffer name;
    GFFont(stream).GetPostScriptName(name);
    return std::string(name.CStr());
}

// A CMap program mapping the printable one-byte codes to CIDs, or to Unicode.
std::string CMapProgram(const std::string& name, const std::string& uses, bool unicode = false) {
    std::string text = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n";
    // An empty name leaves the usecmap line out, which makes a CMap without a parent.
    if (!uses.empty())
        text += "/" + uses + " usecmap\n";
    // The type written here has to agree with the mapping section chosen below: 1 goes with CID
    // ranges, 2 with Unicode characters.
    text += "/CIDSystemInfo << /Registry (Adobe) /Ordering (Test) /Supplement 0 >> def\n"
            "/CMapName /" +
            name + " def\n/CMapType " + (unicode ? "2" : "1") +
            " def\n1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    // The Unicode form maps the single code 0x41 to U+0041. The CID form counts up from CID 1 at
    // 0x20, so 0x41 gives 1 + 0x21 = CID 34.
    text += unicode ? "1 beginbfchar\n<41> <0041>\nendbfchar\n"
                    : "1 begincidrange\n<20> <7E> 1\nendcidrange\n";
    return text + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// Names the direct parent only; a longer chain has to be followed step by step from the returned
// implementation. "(none)" stands for a CMap without a parent.
std::string UsedCMapName(const GFParsedStream& cmap) {
    const GFCMapImp* parent = GFCMap(cmap).GetImp()->GetUseCMap();
    return parent ? Utf8(parent->GetName()) : std::string("(none)");
}

// Two calls of Start need two of End before the instance goes away, and the second Start must hand
// back the same object instead of replacing it.
TEST(GFFontSourceRegistryTest, StartsAndEndsCounted) {
    ASSERT_EQ(GFFontSourceRegistry::Instance(), nullptr);
    GFFontSourceRegistry::Start();
    GFFontSourceRegistry* first = GFFontSourceRegistry::Instance();
    ASSERT_NE(first, nullptr);
    GFFontSourceRegistry::Start();
    EXPECT_EQ(GFFontSourceRegistry::Instance(), first);
    GFFontSourceRegistry::End();
    EXPECT_EQ(GFFontSourceRegistry::Instance(), first);

    // With nothing pushed, the default manager finds and opens nothing.
    GSmartPtr<GFParsedStreamManager> current = first->GetParsedStreamManager();
    EXPECT_EQ(current->GetClassKey(), GName("GFParsedStreamManager"));
    GFParsedStream out;
    EXPECT_FALSE(current->FindFont(GBuffer("DejaVuSans"), out, true));
    // A fresh record belongs to no manager, so Open has to refuse it and leave the output handle
    // empty.
    GSharedObject<GFFileInfoCached> record(new GFFileInfoCached());
    EXPECT_FALSE(current->Open(record.Get(), out));
    EXPECT_TRUE(out.IsEmpty());
    // The reference is given up before the last End, so that the test does not keep a manager
    // beyond the registry it came from.
    current.Reset();

    GFFontSourceRegistry::End();
    EXPECT_EQ(GFFontSourceRegistry::Instance(), nullptr);
    // One End too many must leave no debt behind: the instance stays null, and the next single
    // Start has to bring up a registry again.
    GFFontSourceRegistry::End();
    EXPECT_EQ(GFFontSourceRegistry::Instance(), nullptr);
    GFFontSourceRegistry::Start();
    EXPECT_NE(GFFontSourceRegistry::Instance(), nullptr);
    GFFontSourceRegistry::End();
}

// What was found through the registry's manager is known to be its own until the count moves: a
// manager pushed or popped moves it.
TEST(GFFontSourceRegistryTest, TheChangeCountMovesWithEveryManagerPushedOrPopped) {
    GFFontSourceRegistry::Start();
    GFFontSourceRegistry& registry = *GFFontSourceRegistry::Instance();
    uint64_t last = GFFontSourceRegistry::GetChangeCount();
    // The depth of the stack runs 1, 2, 1, 0, 1, 0, so the count is checked on pushes onto an
    // empty and a filled stack and on pops down to both.
    for (const bool push : {true, true, false, false, true, false}) {
        SCOPED_TRACE(push ? "push" : "pop");
        if (push)
            registry.PushFileManager(std::make_unique<GFFileManager>(), !push);
        else
            registry.Pop();
        // Compared with the value just before the step, and for difference alone. A count that
        // went back to an earlier value would pass here as long as neighbouring values differ.
        EXPECT_NE(GFFontSourceRegistry::GetChangeCount(), last);
        last = GFFontSourceRegistry::GetChangeCount();
    }
    GFFontSourceRegistry::End();
}

TEST(GFFontSourceRegistryTest, PushedManagersAnswerNewestFirstUntilPopped) {
    QZV_NEED_TOOLS("fc-query");
    scratch::ScratchFolder scratch;
    // The lookup names are read from the font files by fc-query, so the test does not depend on
    // how the installed fonts spell them.
    const std::string sans = FcQueryNames(kDejaVuSans).at(0);
    const std::string serif = FcQueryNames(kDejaVuSerif).at(0);
    const std::string olderSans = CopyInto(scratch.Path("older"), "sans.ttf", kDejaVuSans);
    const std::string olderSerif = CopyInto(scratch.Path("older"), "serif.ttf", kDejaVuSerif);
    const std::string newerSans = CopyInto(scratch.Path("newer"), "sans.ttf", kDejaVuSans);
    CopyInto(scratch.Path("alone"), "sans.ttf", kDejaVuSans);

    GFFontSourceRegistry::Start();
    GFFontSourceRegistry& registry = *GFFontSourceRegistry::Instance();
    // One pushed manager is handed out as it is; from the second on, a combined manager stands in
    // front of them, as the class keys show.
    registry.PushFileManager(ManagerOver(scratch.Path("older")), false);
    EXPECT_EQ(registry.GetParsedStreamManager()->GetClassKey(),
              GName("GFParsedStreamManagerFiles"));
    registry.PushFileManager(ManagerOver(scratch.Path("newer")), false);
    EXPECT_EQ(registry.GetParsedStreamManager()->GetClassKey(),
              GName("GFParsedStreamManagerCombined"));
    EXPECT_EQ(registry.GetFileManagers().GetCount(), 2);
    // The sans font lies in both folders and must come from the newer one. The serif font lies in
    // the older folder only, so the search has to go on there after the newer one fails.
    EXPECT_EQ(FoundPath(*registry.GetParsedStreamManager(), sans), newerSans);
    EXPECT_EQ(FoundPath(*registry.GetParsedStreamManager(), serif), olderSerif);

    // Pushed with true, this manager shuts out the ones below it: the serif font they hold is not
    // found until the Pop takes it away again.
    registry.PushFileManager(ManagerOver(scratch.Path("alone")), true);
    EXPECT_EQ(FoundPath(*registry.GetParsedStreamManager(), serif), "(none)");
    registry.Pop();
    EXPECT_EQ(FoundPath(*registry.GetParsedStreamManager(), serif), olderSerif);
    registry.Pop();
    EXPECT_EQ(FoundPath(*registry.GetParsedStreamManager(), sans), olderSans);
    registry.Pop();
    EXPECT_EQ(FoundPath(*registry.GetParsedStreamManager(), sans), "(none)");
    EXPECT_EQ(registry.GetFileManagers().GetCount(), 0);
    // A Pop with nothing left on the stack has to be harmless.
    registry.Pop();
    GFFontSourceRegistry::End();
}

// The manager should open a font once and share it afterwards, whether it is reached by name or by
// record, and should open only records it holds itself.
TEST(GFParsedStreamManagerFilesTest, OpensRecordsThroughItsCache) {
    scratch::ScratchFolder scratch;
    MakeNamedFonts(scratch.Path("f"));
    GFParsedStreamManagerFiles manager(ManagerOver(scratch.Path("f")));

    GFParsedStream first;
    ASSERT_TRUE(manager.FindFont(GBuffer("Trio-Three"), first, false));
    EXPECT_EQ(PostScriptName(first), "Trio-Three");
    GFParsedStream again;
    ASSERT_TRUE(manager.FindFont(GBuffer("trio three"), again, false));
    // Both spellings normalise to "triothree", so the second search must return the same
    // implementation object, not a second parse of the file.
    EXPECT_EQ(again.GetParsedStreamImp(), first.GetParsedStreamImp());

    GFFileManager::InfoRef record;
    ASSERT_TRUE(manager.GetFileManager().FindWithFallback(GBuffer("Trio-Two"), GFKinds::Font(),
                                                          record, false));
    // The record points at the second member of a collection, counted from 0. Open has to honour
    // that index, which the PostScript name below proves.
    EXPECT_EQ(record->GetCollectionIndex(), 1);
    GFParsedStream member;
    ASSERT_TRUE(manager.Open(record.Get(), member));
    EXPECT_EQ(PostScriptName(member), "Trio-Two");

    // A record the manager does not hold is not opened.
    GSharedObject<GFFileInfoCached> stranger(new GFFileInfoCached());
    // The stranger gets the path of a real font file, so a refusal cannot be put down to a missing
    // file: what counts is that the record is not one of the manager's own.
    stranger->SetPath(record->GetPath());
    stranger->SetCollectionIndex(0);
    GFParsedStream none;
    EXPECT_FALSE(manager.Open(stranger.Get(), none));
}

// Covers a parent that is missing, a CMap that names itself and two that name each other. In these
// cases the search must come to an end and report failure, yet still hand out the CMap that was
// asked for.
TEST(GFParsedStreamManagerFilesTest, CMapChainsEndAtMissingOrRepeatedNames) {
    scratch::ScratchFolder scratch;
    const std::string folder = scratch.Path("CMap");
    ::mkdir(folder.c_str(), 0700);
    // Each file is named like the CMap in it. The second member is the parent it asks for, with an
    // empty string for none.
    struct File {
        const char* name;
        const char* uses;
    } files[] = {{"Test-H", ""},         {"Test-V", "Test-H"}, {"Outer-V", "Test-V"},
                 {"Orphan-V", "Gone-H"}, {"Self-H", "Self-H"}, {"LoopA-H", "LoopB-H"},
                 {"LoopB-H", "LoopA-H"}};
    for (const File& file : files)
        scratch::WriteFile(folder + "/" + file.name, CMapProgram(file.name, file.uses));

    // The resource folder of CMaps, as the application's start-up gives it.
    ::setenv("QZV_FOLDER_7", folder.c_str(), 1);
    // Drops folders that were looked up earlier, so that folder 7 is worked out anew from the
    // variable just set.
    ClearSpecialFolders();
    GFParsedStreamManagerFiles manager(ManagerOver(Utf8(GPathName(7).GetPathString())));
    ::unsetenv("QZV_FOLDER_7");
    // Cleared once more after the variable is gone, so later tests do not inherit the scratch
    // folder. The manager was built in between and keeps the folder it was given.
    ClearSpecialFolders();

    // A false result does not mean an empty handle. Orphan-V gives false because Gone-H does not
    // exist, but the handle holds Orphan-V without a parent. A null in the last member marks the
    // name for which the handle does stay empty.
    struct Case {
        const char* name;
        bool found;
        const char* uses; // the CMap attached, or "(none)"
    } cases[] = {
        {"Test-H", true, "(none)"},    {"Test-V", true, "Test-H"},  {"Outer-V", true, "Test-V"},
        {"Orphan-V", false, "(none)"}, {"Self-H", false, "(none)"}, {"LoopA-H", false, "(none)"},
        {"Nowhere-H", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GFParsedStream cmap;
        EXPECT_EQ(manager.FindCMapCID(GBuffer(c.name), cmap), c.found);
        if (!c.uses) {
            EXPECT_TRUE(cmap.IsEmpty());
            continue;
        }
        ASSERT_EQ(cmap.GetKind(), GFKinds::CMapCID());
        GBuffer name;
        GFCMap(cmap).GetName(name);
        EXPECT_STREQ(name.CStr(), c.name);
        EXPECT_EQ(UsedCMapName(cmap), c.uses);
        // This chain has two steps, Outer-V to Test-V to Test-H, so the grandparent is checked as
        // well: a parent must arrive with its own parent attached.
        if (std::string(c.name) == "Outer-V") {
            const GFCMapImp* used = GFCMap(cmap).GetImp()->GetUseCMap();
            ASSERT_NE(used, nullptr);
            ASSERT_NE(used->GetUseCMap(), nullptr);
            EXPECT_EQ(Utf8(used->GetUseCMap()->GetName()), "Test-H");
        }
    }
    GFParsedStream unicode;
    // Test-H exists, but as a CID CMap, so the search for Unicode CMaps must not give it out.
    EXPECT_FALSE(manager.FindCMapUnicode(GBuffer("Test-H"), unicode));
}

TEST(GFParsedStreamManagerFilesTest, ACMapUsesOnlyACMapOfItsOwnKind) {
    const std::string cidText = CMapProgram("Cid-H", "");
    const std::string unicodeText = CMapProgram("Uni-H", "", true);
    const GBuffer cid(cidText.data(), static_cast<int32_t>(cidText.size()));
    const GBuffer unicode(unicodeText.data(), static_cast<int32_t>(unicodeText.size()));
    GMemoryInStream cidStream(cid);
    GMemoryInStream unicodeStream(unicode);
    // Not const, unlike the other map, because the test tries to attach a parent to it.
    GFCMap cidMap(cidStream);
    const GFCMap unicodeMap(unicodeStream);
    ASSERT_EQ(cidMap.GetKind(), GFKinds::CMapCID());
    ASSERT_EQ(unicodeMap.GetKind(), GFKinds::CMapUnicode());
    try {
        cidMap.SetUseCMap(unicodeMap);
        ADD_FAILURE() << "no exception";
    } catch (const GFException& e) {
        EXPECT_EQ(e.GetCode(), 700044);
    }
    // The refusal has to come before anything is attached: after the exception the map is still
    // without a parent.
    EXPECT_EQ(cidMap.GetImp()->GetUseCMap(), nullptr);
}

// Enumerates the same two folders with and without duplicates. The sans font is in both folders,
// the serif font only in the older one.
TEST(GFFontEnumeratorTest, GivesTheNewestManagersFontsFirst) {
    QZV_NEED_TOOLS("fc-query");
    scratch::ScratchFolder scratch;
    const std::string sans = FcQueryNames(kDejaVuSans).at(0);
    const std::string serif = FcQueryNames(kDejaVuSerif).at(0);
    const std::string olderSans = CopyInto(scratch.Path("older"), "sans.ttf", kDejaVuSans);
    const std::string olderSerif = CopyInto(scratch.Path("older"), "serif.ttf", kDejaVuSerif);
    const std::string newerSans = CopyInto(scratch.Path("newer"), "sans.ttf", kDejaVuSans);

    GFFontSourceRegistry::Start();
    GFFontSourceRegistry& registry = *GFFontSourceRegistry::Instance();
    registry.PushFileManager(ManagerOver(scratch.Path("older")), false);
    registry.PushFileManager(ManagerOver(scratch.Path("newer")), false);
    {
        // With true, a font already given by a newer manager is left out, so the older copy of the
        // sans font does not appear. The enclosing block ends the enumerator before the registry
        // is shut down.
        GFFontEnumerator unique(*registry.GetParsedStreamManager(), true);
        std::vector<std::string> given;
        while (unique.Next())
            given.push_back(PathOf(unique.Current()));
        EXPECT_EQ(given, (std::vector<std::string>{newerSans, olderSerif}));
    }
    {
        GFFontEnumerator all(*registry.GetParsedStreamManager(), false);
        std::vector<std::string> given;
        while (all.Next())
            given.push_back(PathOf(all.Current()));
        ASSERT_EQ(given.size(), 3u);
        EXPECT_EQ(given[0], newerSans);
        // Only the newest manager's font has a fixed place. The two from the older folder are
        // compared as a multiset, because their order within one folder is not part of the check.
        EXPECT_EQ(std::multiset<std::string>(given.begin() + 1, given.end()),
                  (std::multiset<std::string>{olderSans, olderSerif}));
    }
    GFFontSourceRegistry::End();
}

// Metrics are matched to a font program by the file name without its extension. The paths recorded
// in the opened stream show which sibling was taken, and the kerning flag shows that it was put to
// use.
TEST(GFParsedStreamManagerFilesTest, Type1FontsOpenWithTheirMetricsSibling) {
    scratch::ScratchFolder scratch;
    const std::string folder = scratch.Path("type1");
    const std::string urw = kURWType1Folder;
    const std::string pfm = Type1Fixture("NimbusSans-Regular.pfm");
    // AFM and PFM: the AFM wins; PFM only: that one; neither: the program alone.
    CopyInto(folder, "C059-Roman.t1", urw + "/C059-Roman.t1");
    CopyInto(folder, "C059-Roman.afm", urw + "/C059-Roman.afm");
    // The PFM of another font under this name is enough: it must lose to the AFM, so it should not
    // turn up among the paths.
    CopyInto(folder, "C059-Roman.pfm", pfm);
    CopyInto(folder, "NimbusSans-Regular.t1", urw + "/NimbusSans-Regular.t1");
    CopyInto(folder, "NimbusSans-Regular.pfm", pfm);
    CopyInto(folder, "P052-Roman.t1", urw + "/P052-Roman.t1");
    CopyInto(folder, "mm.pfb", Type1Fixture("mm.pfb"));
    CopyInto(folder, "cid.cid", Type1Fixture("cid.cid"));
    GFParsedStreamManagerFiles manager(ManagerOver(folder));

    const struct {
        // The files are listed in the order in which the stream must record them: the font program
        // first, then its metrics.
        const char* name;
        std::vector<std::string> files;
    } cases[] = {
        {"C059-Roman", {"C059-Roman.t1", "C059-Roman.afm"}},
        {"NimbusSans-Regular", {"NimbusSans-Regular.t1", "NimbusSans-Regular.pfm"}},
        {"P052-Roman", {"P052-Roman.t1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GFParsedStream font;
        ASSERT_TRUE(manager.FindFont(GBuffer(c.name), font, false));
        EXPECT_EQ(font.GetKind(), GFKinds::FontType1());
        EXPECT_EQ(PostScriptName(font), c.name);
        const GTable<GPathName>& paths = font.GetParsedStreamImp()->GetPaths();
        ASSERT_EQ(paths.GetCount(), static_cast<int32_t>(c.files.size()));
        for (int32_t i = 0; i < paths.GetCount(); ++i)
            EXPECT_EQ(Utf8(paths[i].GetPathString()), folder + "/" + c.files[i]);
        // Metrics attached: the kerning pairs of the AFM or PFM reach the face.
        EXPECT_EQ(FT_HAS_KERNING(GFFont(font).GetImp()->GetFace()) != 0, c.files.size() == 2);
    }

    GFParsedStream master;
    // A multiple master font has its own search. The ordinary one must not return it, even though
    // the name matches.
    ASSERT_TRUE(manager.FindMMFont(GBuffer("Fixture-MM"), master));
    EXPECT_EQ(master.GetKind(), GFKinds::FontMMType1());
    GFParsedStream notAFont;
    EXPECT_FALSE(manager.FindFont(GBuffer("Fixture-MM"), notAFont, false));

    // A CID-keyed Type 1 font is found only where CID fonts are allowed.
    GFParsedStream cid;
    EXPECT_FALSE(manager.FindFont(GBuffer("Fixture-CID"), cid, false));
    ASSERT_TRUE(manager.FindFont(GBuffer("Fixture-CID"), cid, true));
    EXPECT_EQ(cid.GetKind(), GFKinds::FontType1());
}

} // namespace
