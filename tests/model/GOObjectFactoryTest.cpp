#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/localization/GAllocatorIdler.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GSharedObject.h"
#include "model/GOException.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAScratchDoc.h"
#include "pdf/objects/GAStream.h"
#include "tests/model/GOFactoryFixture.h"
#include "tests/model/GOTestFontResource.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

class GOObjectFactoryTest : public GOFactoryFixture {
protected:
    GOColorSpaceResource* Space(const GAObject& object, bool share = false) {
        return Factory().GetColorSpaceResource(object, share);
    }
    // A pattern space over an array that only the scratch document holds once the test lets go.
    GOColorSpaceResource* UnheldScratchSpace() {
        const GADoc scratch = GetSharedScratchDoc();
        GAArray array(scratch, GAObjectImp::kCreateIndirect);
        array.Append(Name("Pattern", &scratch));
        return Space(array);
    }
    GADict PatternDict(int patternType) {
        GADict dict(mDoc, GAObjectImp::kCreateDirect);
        dict.Put("PatternType", GANumber(mDoc, patternType, GAObjectImp::kCreateDirect));
        return dict;
    }
};

// One resource per object identity: handles of one object share it, equal objects do not.
TEST_F(GOObjectFactoryTest, OneResourcePerObjectIdentity) {
    const GAName name = Name("DeviceRGB");
    const GAObject sameName = name;
    EXPECT_EQ(Space(name), Space(sameName));
    EXPECT_NE(Space(name), Space(Name("DeviceRGB")));
    const GAArray array = Names({"Pattern", "DeviceGray"});
    EXPECT_EQ(Space(array), Space(GAObject(array)));
    EXPECT_NE(Space(array), Space(Names({"Pattern", "DeviceGray"})));
    // The first answer stays, whatever the object says later.
    GOColorSpaceResource* before = Space(array);
    array.Put(1, Name("DeviceCMYK"));
    EXPECT_EQ(Space(array), before);
}

TEST_F(GOObjectFactoryTest, ColorSpacesFromPDFObjects) {
    struct Case {
        const char* name;
        std::function<GAObject()> object;
        bool share;
        int32_t type;     // 0: an exception
        int32_t errorId;  // -1: the object layer's wrong-type exception
        bool sharedSpace; // the factory's shared space of the type
        bool newEntry;    // cached under the object
    };
    const auto number = [&] { return GAObject(GANumber(mDoc, 3, 0)); };
    const Case cases[] = {
        {"/DeviceRGB", [&] { return Name("DeviceRGB"); }, false, 513, 0, false, true},
        {"/DeviceRGB shared", [&] { return Name("DeviceRGB"); }, true, 513, 0, true, false},
        {"/DeviceCMYK shared", [&] { return Name("DeviceCMYK"); }, true, 514, 0, true, false},
        {"/DeviceGray", [&] { return Name("DeviceGray"); }, false, 520, 0, false, true},
        {"/Pattern", [&] { return Name("Pattern"); }, true, 32768, 0, false, true},
        {"[/DeviceRGB]", [&] { return Names({"DeviceRGB"}); }, false, 513, 0, true, false},
        {"[/DeviceGray]", [&] { return Names({"DeviceGray"}); }, false, 520, 0, true, false},
        {"[/DeviceCMYK]", [&] { return Names({"DeviceCMYK"}); }, false, 514, 0, true, false},
        {"[/Pattern]", [&] { return Names({"Pattern"}); }, false, 32768, 0, false, true},
        {"[/Pattern /DeviceRGB]",
         [&] {
             return Names({"Pattern", "DeviceRGB"});
         },
         false, 16384, 0, false, true},
        {"[/Pattern /DeviceRGB /X]",
         [&] {
             return Names({"Pattern", "DeviceRGB", "X"});
         },
         false, 0, 1112030, false, false},
        {"/Foo", [&] { return Name("Foo"); }, false, 0, 1112030, false, false},
        {"[/Foo]", [&] { return Names({"Foo"}); }, false, 0, 1112030, false, false},
        {"number", number, false, 0, 1112031, false, false},
        {"PatternType 3", [&] { return PatternDict(3); }, false, 0, 1111008, false, false},
        {"no PatternType", [&] { return GADict(mDoc, 0); }, false, 0, -1, false, false},
        {"[3]",
         [&] {
             GAArray array(mDoc, 0);
             array.Append(number());
             return array;
         },
         false, 0, -1, false, false},
        // Families whose classes come later are refused, never answered with another class.
        // CIE-based families are built without reading their parameters.
        {"[/CalRGB]", [&] { return Names({"CalRGB"}); }, false, 1025, 0, false, true},
        {"[/CalGray]", [&] { return Names({"CalGray"}); }, false, 1032, 0, false, true},
        {"[/Lab]", [&] { return Names({"Lab"}); }, false, 1028, 0, false, true},
        {"[/ICCBased]", [&] { return Names({"ICCBased"}); }, false, 1152, 0, false, true},
        {"[/Indexed]",
         [&] {
             return Names({"Indexed", "DeviceRGB"});
         },
         false, 16, 0, false, true},
        // Special and uncoloured tiling spaces are built without reading their elements.
        {"[/Separation]", [&] { return Names({"Separation"}); }, false, 32, 0, false, true},
        {"[/DeviceN]", [&] { return Names({"DeviceN"}); }, false, 64, 0, false, true},
        {"[/UncoloredPattern]", [&] { return Names({"UncoloredPattern"}); }, false, 8192, 0, false,
         true},
        {"shading pattern", [&] { return PatternDict(2); }, false, 2048, 0, false, true},
        {"tiling pattern", [&] { return PatternDict(1); }, false, 4096, 0, false, true},
    };
    // The shared spaces enter the cache under their own names when first made.
    Factory().GetDeviceRGBSpace();
    Factory().GetDeviceCMYKSpace();
    Factory().GetDeviceGraySpace();
    Factory().GetPatternSpace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GAObject object = c.object();
        const int32_t entries = Factory().GetResourceCount();
        if (c.type == 0) {
            try {
                Space(object, c.share);
                ADD_FAILURE() << "a colour space was made";
            } catch (const GOSimpleException& e) {
                EXPECT_EQ(e.GetErrorId(), c.errorId);
            } catch (const GAExWrongObjectType&) {
                EXPECT_EQ(c.errorId, -1);
            }
            EXPECT_EQ(Factory().GetResourceCount(), entries);
            continue;
        }
        GOColorSpaceResource* space = Space(object, c.share);
        EXPECT_EQ(space->GetType(), c.type);
        const int32_t afterFirst = Factory().GetResourceCount();
        GOColorSpaceResource* shared = nullptr;
        if (c.type == 513)
            shared = Factory().GetDeviceRGBSpace();
        else if (c.type == 514)
            shared = Factory().GetDeviceCMYKSpace();
        else if (c.type == 520)
            shared = Factory().GetDeviceGraySpace();
        else if (c.type == 32768)
            shared = Factory().GetPatternSpace();
        if (shared) {
            EXPECT_EQ(space == shared, c.sharedSpace);
        }
        EXPECT_EQ(Space(object, c.share), space);
        EXPECT_EQ(Factory().GetResourceCount(), afterFirst);
        EXPECT_EQ(afterFirst - entries >= 1, c.newEntry);
        if (c.newEntry) {
            EXPECT_TRUE(space->GetPDFObject() == object);
        }
    }
}

// The scratch document's Lab spaces are made once per white point and answered again, so that
// work asking for one on every conversion adds nothing; a purge leaves them, and forgetting the
// scratch document lets them go with the rest of it.
TEST_F(GOObjectFactoryTest, ScratchLabSpacesAreMadeOnceAndGoWithTheScratchDocument) {
    const GADoc scratch = GetSharedScratchDoc();
    ASSERT_TRUE(scratch.IsValid());
    GAObject before[2];
    for (const bool fallback : {false, true}) {
        SCOPED_TRACE(fallback ? "fallback white point" : "D50");
        GOColorSpaceResource* lab = Factory().GetScratchLabSpace(fallback);
        ASSERT_NE(lab, nullptr);
        EXPECT_EQ(lab->GetType(), GOColorSpaceResource::kLab);
        EXPECT_TRUE(lab->GetPDFObject().GetDoc() == scratch);
        // The points are CreateLabSpace's.
        GOColorSpaceResource* made = GOObjectFactory::CreateLabSpace(mDoc, fallback);
        double got[3];
        double want[3];
        lab->GetWhitePoint(got[0], got[1], got[2]);
        made->GetWhitePoint(want[0], want[1], want[2]);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(got[i], want[i]) << i;
        lab->GetBlackPoint(got[0], got[1], got[2]);
        made->GetBlackPoint(want[0], want[1], want[2]);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(got[i], want[i]) << i;
        const int32_t entries = Factory().GetResourceCount();
        for (int32_t i = 0; i < 20; ++i)
            ASSERT_EQ(Factory().GetScratchLabSpace(fallback), lab) << i;
        EXPECT_EQ(Factory().GetResourceCount(), entries);
        before[fallback ? 1 : 0] = lab->GetPDFObject();
    }
    EXPECT_FALSE(before[0] == before[1]);

    Factory().PurgeUnusedResources();
    for (const bool fallback : {false, true})
        EXPECT_TRUE(Factory().GetScratchLabSpace(fallback)->GetPDFObject() ==
                    before[fallback ? 1 : 0]);

    Factory().ForgetDocument(scratch);
    const int32_t entries = Factory().GetResourceCount();
    for (const bool fallback : {false, true}) {
        GOColorSpaceResource* again = Factory().GetScratchLabSpace(fallback);
        ASSERT_NE(again, nullptr);
        EXPECT_FALSE(again->GetPDFObject() == before[fallback ? 1 : 0]);
    }
    EXPECT_EQ(Factory().GetResourceCount(), entries + 2);
}

// Lab spaces by their points: each pair of points has its one space while it is among the last
// pairs made, the oldest pair left behind goes from the kept ones, and asking for it again makes
// it anew; a purge then finds the one left behind.
TEST_F(GOObjectFactoryTest, ScratchLabSpacesWithPointsAreKeptForTheLastPointsMade) {
    constexpr int32_t kLimit = GOObjectFactory::kKeptScratchLabLimit;
    const double black[3] = {0, 0, 0};
    GAObject made[kLimit + 1];
    const auto whiteOf = [](int32_t i, double out[3]) {
        out[0] = 0.9 + 0.01 * i;
        out[1] = 1;
        out[2] = 1.0 + 0.01 * i;
    };
    for (int32_t i = 0; i <= kLimit; ++i) {
        double white[3];
        whiteOf(i, white);
        GOColorSpaceResource* lab = Factory().GetScratchLabSpaceWithPoints(white, black);
        ASSERT_NE(lab, nullptr);
        double got[3];
        lab->GetWhitePoint(got[0], got[1], got[2]);
        EXPECT_EQ(got[0], white[0]) << i;
        EXPECT_EQ(got[2], white[2]) << i;
        made[i] = lab->GetPDFObject();
    }
    // The last kLimit are kept: asking for them adds nothing.
    const int32_t entries = Factory().GetResourceCount();
    for (int32_t i = kLimit; i >= 1; --i) {
        double white[3];
        whiteOf(i, white);
        EXPECT_TRUE(Factory().GetScratchLabSpaceWithPoints(white, black)->GetPDFObject() == made[i])
            << i;
    }
    EXPECT_EQ(Factory().GetResourceCount(), entries);
    // The first was let go by the kept ones: only the cache holds it, and a purge drops it.
    made[0] = GAObject();
    EXPECT_TRUE(Factory().PurgeUnusedResources());
    EXPECT_EQ(Factory().GetResourceCount(), entries - 1);
    double first[3];
    whiteOf(0, first);
    ASSERT_NE(Factory().GetScratchLabSpaceWithPoints(first, black), nullptr);
    EXPECT_EQ(Factory().GetResourceCount(), entries);
    // The named white points are among the pairs.
    const double fallback[3] = {double(0.95f), 1, double(1.089f)};
    EXPECT_EQ(Factory().GetScratchLabSpaceWithPoints(fallback, black),
              Factory().GetScratchLabSpace(true));
}

// The cache answers by identity: a built space stays the answer when its array changes, and a
// failed build leaves nothing behind, so the next request builds what the array then names.
TEST_F(GOObjectFactoryTest, CacheHitsWinAndFailuresAreNotCached) {
    const GAArray array = Names({"Separation", "Gold", "DeviceCMYK"});
    GOColorSpaceResource* separation = Space(array, false);
    array.Put(0, Name("Indexed"));
    EXPECT_EQ(Space(array, false), separation);
    const GAArray unknown = Names({"Foo"});
    const int32_t entries = Factory().GetResourceCount();
    EXPECT_THROW(Space(unknown, false), GOSimpleException);
    EXPECT_EQ(Factory().GetResourceCount(), entries);
    unknown.Put(0, Name("DeviceN"));
    EXPECT_EQ(Space(unknown, false)->GetType(), GOColorSpaceResource::kDeviceN);
}

// A resource of another family registered under an object is no colour space, however the
// object looks: asking for one is refused instead of answered with the wrong class.
// The resource kind comes from /Type where that names a family, else from the first of the
// family keys present; a stream without any of them is no resource.
TEST_F(GOObjectFactoryTest, ResourceKindsByTypeAndKeys) {
    // Streams need a document that writes to a file.
    GADoc fileDoc;
    fileDoc.CreateNew();
    const auto dictIn = [this](const GADoc& doc,
                               std::initializer_list<std::pair<const char*, const char*>> keys) {
        GADict d(doc, GAObjectImp::kCreateDirect);
        for (const auto& key : keys)
            d.Put(key.first, Name(key.second, &doc));
        return d;
    };
    const auto dict = [&](std::initializer_list<std::pair<const char*, const char*>> keys) {
        return dictIn(mDoc, keys);
    };
    const auto stream = [&](std::initializer_list<std::pair<const char*, const char*>> keys) {
        return GAStream(fileDoc, dictIn(fileDoc, keys), GBuffer(), false, GTable<GAFilter>());
    };
    struct Case {
        const char* name;
        std::function<GAObject()> object;
        int32_t kind;
    };
    const Case cases[] = {
        {"name", [&] { return Name("DeviceRGB"); }, 3},
        {"array", [&] { return Names({"Pattern"}); }, 3},
        {"number", [&] { return GANumber(mDoc, 1, GAObjectImp::kCreateDirect); }, 0},
        {"font by type",
         [&] {
             return dict({{"Type", "Font"}});
         },
         1},
        {"type before keys",
         [&] {
             return dict({{"Type", "Font"}, {"ShadingType", "A"}});
         },
         1},
        {"pattern by type",
         [&] {
             return dict({{"Type", "Pattern"}});
         },
         3},
        {"graphics state",
         [&] {
             return dict({{"Type", "ExtGState"}});
         },
         5},
        {"other type, subtype",
         [&] {
             return dict({{"Type", "X"}, {"Subtype", "Type1"}});
         },
         1},
        {"pattern type key",
         [&] {
             return dict({{"PatternType", "A"}});
         },
         3},
        {"shading type only",
         [&] {
             return dict({{"ShadingType", "A"}});
         },
         6},
        {"empty dictionary", [&] { return dict({}); }, 7},
        {"XObject stream",
         [&] {
             return stream({{"Type", "XObject"}});
         },
         2},
        {"pattern stream",
         [&] {
             return stream({{"Type", "Pattern"}});
         },
         3},
        {"stream with subtype",
         [&] {
             return stream({{"Subtype", "Form"}});
         },
         2},
        {"shading stream",
         [&] {
             return stream({{"ShadingType", "A"}});
         },
         6},
        {"empty stream", [&] { return stream({}); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GOObjectFactory::GetResourceKind(c.object()), c.kind);
    }
    try {
        Factory().GetResource(stream({}));
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1111008);
    }
    // A cached resource answers whatever its object's kind.
    GOColorSpaceResource* space = Space(Names({"Pattern"}));
    EXPECT_EQ(Factory().GetResource(space->GetPDFObject()), space);
    fileDoc.Close();
}

TEST_F(GOObjectFactoryTest, ACachedResourceOfAnotherFamilyIsNoColorSpace) {
    const GAName name = Name("DeviceRGB");
    int releases = 0;
    const GSharedObject<GOTestFontResource> font(new GOTestFontResource(name, &releases));
    Factory().RegisterResource(font.Get());
    try {
        Space(name);
        ADD_FAILURE() << "a font was answered as a colour space";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1112031);
    }
}

TEST_F(GOObjectFactoryTest, SharedSpacesStandOnScratchNamesAndLiveUntilTheScratchIsForgotten) {
    const GADoc scratch = GetSharedScratchDoc();
    const GSharedObject<GOColorSpaceResource> rgb(Factory().GetDeviceRGBSpace());
    EXPECT_EQ(Factory().GetDeviceRGBSpace(), rgb.Get());
    EXPECT_TRUE(rgb->GetPDFObject().GetDoc() == scratch);
    EXPECT_TRUE(GAName(rgb->GetPDFObject()).EqualsChars("DeviceRGB"));
    EXPECT_TRUE(GAName(Factory().GetPatternSpace()->GetPDFObject()).EqualsChars("Pattern"));
    // Entered in the cache under its own name.
    EXPECT_EQ(Space(rgb->GetPDFObject()), rgb.Get());

    const GSharedObject<GOColorSpaceResource> cmyk(Factory().GetDeviceCMYKSpace());
    Factory().ForgetDocument(scratch);
    EXPECT_NE(Factory().GetDeviceRGBSpace(), rgb.Get());
    EXPECT_NE(Factory().GetDeviceCMYKSpace(), cmyk.Get());
}

TEST_F(GOObjectFactoryTest, ForgetDocumentBuildsAnewAndLeavesOtherDocumentsAlone) {
    const GAArray mine = Names({"Pattern"});
    const GADoc other(GAMakeInMemoryDocument());
    GAArray theirs(other, 0);
    theirs.Append(Name("Pattern", &other));
    const GSharedObject<GOColorSpaceResource> before(Space(mine));
    GOColorSpaceResource* kept = Space(theirs);
    int releases = 0;
    const GSharedObject<GOTestFontResource> font(
        new GOTestFontResource(Names({"Font"}), &releases));
    Factory().TouchFontResource(font.Get());

    Factory().ForgetDocument(mDoc);
    EXPECT_NE(Space(mine), before.Get());
    EXPECT_EQ(Space(theirs), kept);
    EXPECT_EQ(Factory().GetRecentFontCount(), 0);
    EXPECT_EQ(releases, 1);
    other.Close();
}

TEST_F(GOObjectFactoryTest, ReplaceResourceKeyWithoutAnEntryChangesNothing) {
    Space(Names({"Pattern"}));
    const int32_t entries = Factory().GetResourceCount();
    const GAArray unknown = Names({"Pattern"});
    const GAArray other = Names({"Pattern"});
    Factory().ReplaceResourceKey(unknown, other);
    EXPECT_EQ(Factory().GetResourceCount(), entries);
    EXPECT_NE(Space(other), nullptr);
    EXPECT_EQ(Factory().GetResourceCount(), entries + 1);
}

TEST_F(GOObjectFactoryTest, FindEquivalentResourcePrefersTheDocumentsOwn) {
    const GADoc other(GAMakeInMemoryDocument());
    GAArray foreign(other, 0);
    foreign.Append(Name("Pattern", &other));
    foreign.Append(Name("DeviceRGB", &other));
    GOColorSpaceResource* source = Space(foreign);
    EXPECT_EQ(Factory().FindEquivalentResource(source, other), source);
    EXPECT_EQ(Factory().FindEquivalentResource(source, mDoc), nullptr);
    Space(Names({"Pattern", "DeviceCMYK"}));
    GOColorSpaceResource* equal = Space(Names({"Pattern", "DeviceRGB"}));
    EXPECT_EQ(Factory().FindEquivalentResource(source, mDoc), equal);
    other.Close();
}

TEST_F(GOObjectFactoryTest, RecentFontsKeepFiftyMostRecentlyUsed) {
    std::vector<int> releases(GOObjectFactory::kRecentFontLimit + 1, 0);
    std::vector<GSharedObject<GOTestFontResource>> fonts;
    for (int& counter : releases)
        fonts.emplace_back(new GOTestFontResource(Names({"Font"}), &counter));
    for (int i = 0; i < GOObjectFactory::kRecentFontLimit; ++i)
        Factory().TouchFontResource(fonts[i].Get());
    // Touching one already listed moves it up without growing the list.
    Factory().TouchFontResource(fonts[0].Get());
    EXPECT_EQ(Factory().GetRecentFontCount(), GOObjectFactory::kRecentFontLimit);
    Factory().TouchFontResource(fonts.back().Get());
    EXPECT_EQ(Factory().GetRecentFontCount(), GOObjectFactory::kRecentFontLimit);
    // The least recently used is font 1 now, not font 0.
    EXPECT_EQ(releases[0], 0);
    EXPECT_EQ(releases[1], 1);
    EXPECT_EQ(fonts[1]->GetRefCount(), 1);
    EXPECT_EQ(fonts[0]->GetRefCount(), 2);
}

class GOObjectFactoryPurgeTest : public GOObjectFactoryTest {
protected:
    void SetUp() override {
        GOObjectFactoryTest::SetUp();
        GAllocator::Get().SetMemoryReleased(false);
    }
    void TearDown() override {
        GAllocator::Get().SetMemoryReleased(false);
        GOObjectFactoryTest::TearDown();
    }
};

TEST_F(GOObjectFactoryPurgeTest, MessagesDropUnheldScratchResourcesAndReportLowMemoryRelief) {
    struct Case {
        const char* name;
        int32_t message;
        bool droppable;
        bool reported;
    };
    const Case cases[] = {
        {"low memory frees", GAllocator::kLowMemoryMessageId, true, true},
        {"low memory finds nothing", GAllocator::kLowMemoryMessageId, false, false},
        {"idle frees but never reports", GAllocatorIdler::kTrimMessageId, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAllocator::Get().SetMemoryReleased(false);
        Factory().GetDeviceRGBSpace();
        if (c.droppable)
            UnheldScratchSpace();
        const int32_t entries = Factory().GetResourceCount();
        Factory().Receive(c.message, GEmptyMessage());
        EXPECT_EQ(Factory().GetResourceCount(), entries - (c.droppable ? 1 : 0));
        EXPECT_EQ(GAllocator::Get().IsMemoryReleased(), c.reported);
    }
}

TEST_F(GOObjectFactoryPurgeTest, PurgeKeepsWhatOthersHold) {
    const GSharedObject<GOColorSpaceResource> heldByElement(UnheldScratchSpace());
    const GADoc scratch = GetSharedScratchDoc();
    GAArray array(scratch, GAObjectImp::kCreateIndirect);
    array.Append(Name("Pattern", &scratch));
    Space(array);              // the object is still in use
    Space(Names({"Pattern"})); // not of the scratch document
    GOColorSpaceResource* shared = Factory().GetDeviceGraySpace();
    const int32_t entries = Factory().GetResourceCount();
    EXPECT_FALSE(Factory().PurgeUnusedResources());
    EXPECT_EQ(Factory().GetResourceCount(), entries);
    EXPECT_EQ(Factory().GetDeviceGraySpace(), shared);
}

// A font the recently used list holds besides the cache is dropped from both, and lets its
// program go.
TEST_F(GOObjectFactoryPurgeTest, PurgeDropsListedFontsThatNobodyElseHolds) {
    const GADoc scratch = GetSharedScratchDoc();
    int releases = 0;
    {
        GADict dict(scratch, GAObjectImp::kCreateIndirect);
        const GSharedObject<GOTestFontResource> font(new GOTestFontResource(dict, &releases));
        Factory().RegisterResource(font.Get());
        Factory().TouchFontResource(font.Get());
    }
    const int32_t entries = Factory().GetResourceCount();
    EXPECT_TRUE(Factory().PurgeUnusedResources());
    EXPECT_EQ(Factory().GetResourceCount(), entries - 1);
    EXPECT_EQ(Factory().GetRecentFontCount(), 0);
    EXPECT_EQ(releases, 1);
}

// The factory listens to the pool's messages by itself; a purge announces itself with the
// scratch document's save-or-close message, and forgetting the scratch document from there
// changes nothing.
TEST_F(GOObjectFactoryPurgeTest, PurgeRunsOnThePoolsMessagesAndIgnoresForgettingTheScratch) {
    class ForgetScratch : public GReceiver<GADoc> {
    public:
        void Receive(int32_t, const GADoc& doc) override {
            ++mCalls;
            GOObjectFactory::Instance()->ForgetDocument(doc);
        }
        int mCalls = 0;
    };
    GOColorSpaceResource* rgb = Factory().GetDeviceRGBSpace();
    UnheldScratchSpace();
    const int32_t entries = Factory().GetResourceCount();
    auto receiver = std::make_unique<ForgetScratch>();
    receiver->Connect(705);
    GSignal<GEmptyMessage>::Get(GAllocatorIdler::kTrimMessageId)->Send(GEmptyMessage());
    EXPECT_GE(receiver->mCalls, 1);
    receiver.reset();
    EXPECT_EQ(Factory().GetResourceCount(), entries - 1);
    EXPECT_EQ(Factory().GetDeviceRGBSpace(), rgb);
}

} // namespace
