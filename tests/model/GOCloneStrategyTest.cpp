// The clone strategies: what each does with a clip state and a resource, MergeRes reusing what
// the target already has, DeepRes copying afresh on request, and the copies checked by qpdf in
// the saved target.

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOClippingObject.h"
#include "model/GOCloneStrategyDeepClipping.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOCloneStrategyReplaceRes.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/ShallowCloneWithClip.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAPinnedObject.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

using pikepdffixtures::kPython;
using pikepdffixtures::PathOf;

// A clip state with nothing but its identity, enough to see who copies it.
class TestClip : public GOClippingObject {
public:
    TestClip() = default;
    TestClip(const TestClip& other) : GOClippingObject(other) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override {
        return std::make_unique<TestClip>(*this);
    }
    void Process(GOVisitor&) override {}
    void GetBBox(GRectBase<double>&, int32_t) override {}
    bool Contains(const GOClippingObject* clip) const override { return !clip || clip == this; }
    bool IntersectsQuad(const GQuad&, bool) override { return false; }
    bool HasClips() const override { return true; }
    bool ContainsText() const override { return false; }
};

class GOCloneStrategyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mSource.CreateNew();
        mTarget.CreateNew();
    }
    void TearDown() override {
        mTarget.Close();
        mSource.Close();
        GOLibraryShutdown();
    }

    // An indirect [/Pattern /<base>] in the document and its colour space.
    static GOColorSpaceResource* PatternSpace(const GADoc& doc, const char* base) {
        GAArray array(doc, GAObjectImp::kCreateIndirect);
        array.Append(GAName(doc, GBuffer("Pattern"), GAObjectImp::kCreateDirect));
        array.Append(GAName(doc, GBuffer(base), GAObjectImp::kCreateDirect));
        return GOObjectFactory::Instance()->GetColorSpaceResource(array, false);
    }

    GADoc mSource;
    GADoc mTarget;
};

// What each strategy hands back, asked twice for one resource and twice for one clip state.
TEST_F(GOCloneStrategyTest, EachStrategyCopiesOrSharesAsItsFamilyDoes) {
    enum Answer { kUnchanged, kOneCopy, kCopyPerCall };
    GACopyMap replacements;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<GOCloneStrategy>(const GADoc&)> make;
        Answer resource;
        Answer clip;
    };
    const Case cases[] = {
        {"DeepRes",
         [](const GADoc& d) { return std::make_unique<GOCloneStrategyDeepRes>(d, false); },
         kOneCopy, kCopyPerCall},
        {"DeepRes always copying",
         [](const GADoc& d) { return std::make_unique<GOCloneStrategyDeepRes>(d, true); },
         kCopyPerCall, kCopyPerCall},
        {"MergeRes", [](const GADoc& d) { return std::make_unique<GOCloneStrategyMergeRes>(d); },
         kOneCopy, kOneCopy},
        {"Shallow", [](const GADoc& d) { return std::make_unique<GOCloneStrategyShallow>(d); },
         kUnchanged, kUnchanged},
        {"Shallow, empty form",
         [](const GADoc&) { return std::make_unique<GOCloneStrategyShallow>(); }, kUnchanged,
         kUnchanged},
        {"DeepClipping",
         [](const GADoc& d) { return std::make_unique<GOCloneStrategyDeepClipping>(d); },
         kUnchanged, kCopyPerCall},
        {"ShallowCloneWithClip",
         [](const GADoc& d) { return std::make_unique<ShallowCloneWithClip>(d); }, kUnchanged,
         kCopyPerCall},
        {"ReplaceRes",
         [&replacements](const GADoc& d) {
             return std::make_unique<GOCloneStrategyReplaceRes>(&replacements, d);
         },
         kOneCopy, kUnchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GOCloneStrategy> strategy = c.make(mTarget);
        EXPECT_EQ(strategy->CloneResource(nullptr), nullptr);
        EXPECT_EQ(strategy->CloneClipState(nullptr), nullptr);

        GSharedObject<GOColorSpaceResource> source(PatternSpace(mSource, "DeviceCMYK"));
        GSharedObject<GOResource> first(strategy->CloneResource(source.Get()));
        GSharedObject<GOResource> second(strategy->CloneResource(source.Get()));
        if (c.resource == kUnchanged) {
            EXPECT_EQ(first.Get(), source.Get());
            EXPECT_EQ(second.Get(), source.Get());
        } else {
            ASSERT_NE(first.Get(), source.Get());
            EXPECT_TRUE(first->GetPDFObject().GetDoc() == mTarget);
            EXPECT_TRUE(first->GetPDFObject().IsEquivalent(source->GetPDFObject()));
            EXPECT_EQ(first.Get() == second.Get(), c.resource == kOneCopy);
        }

        GSharedObject<GOClippingObject> clip(new TestClip);
        GSharedObject<GOClippingObject> clipFirst(strategy->CloneClipState(clip.Get()));
        GSharedObject<GOClippingObject> clipSecond(strategy->CloneClipState(clip.Get()));
        if (c.clip == kUnchanged) {
            EXPECT_EQ(clipFirst.Get(), clip.Get());
            EXPECT_EQ(clipSecond.Get(), clip.Get());
        } else {
            EXPECT_NE(clipFirst.Get(), clip.Get());
            EXPECT_NE(clipSecond.Get(), clip.Get());
            EXPECT_EQ(clipFirst.Get() == clipSecond.Get(), c.clip == kOneCopy);
        }
    }
}

// An equal space of the target is taken, and a second user of the same source space is given
// it again without a second search: the target's space no longer equals the source when asked.
TEST_F(GOCloneStrategyTest, MergeResReusesTheTargetsEqualSpaceWithoutSearchingTwice) {
    GSharedObject<GOColorSpaceResource> existing(PatternSpace(mTarget, "DeviceCMYK"));
    GSharedObject<GOColorSpaceResource> source(PatternSpace(mSource, "DeviceCMYK"));
    GOCloneStrategyMergeRes strategy(mTarget);
    EXPECT_EQ(strategy.CloneResource(source.Get()), existing.Get());

    GAArray(existing->GetPDFObject())
        .Put(1, GAName(mTarget, GBuffer("DeviceRGB"), GAObjectImp::kCreateDirect));
    EXPECT_EQ(strategy.CloneResource(source.Get()), existing.Get());

    // A space that already lives in the target is its own answer.
    EXPECT_EQ(strategy.CloneResource(existing.Get()), existing.Get());
    // A space without an equal in the target is copied.
    GSharedObject<GOColorSpaceResource> gray(PatternSpace(mSource, "DeviceGray"));
    GOResource* copy = strategy.CloneResource(gray.Get());
    EXPECT_NE(copy, gray.Get());
    EXPECT_TRUE(copy->GetPDFObject().GetDoc() == mTarget);
}

// The replacement registered for a space answers for it, as the factory's resource of the
// replacing object.
TEST_F(GOCloneStrategyTest, ReplaceResAnswersTheRegisteredReplacement) {
    GSharedObject<GOColorSpaceResource> source(PatternSpace(mSource, "DeviceCMYK"));
    GSharedObject<GOColorSpaceResource> replacement(PatternSpace(mSource, "DeviceRGB"));
    GACopyMap table;
    table.Set(GAPinnedObject(source->GetPDFObject()), GAPinnedObject(replacement->GetPDFObject()));
    GOCloneStrategyReplaceRes strategy(&table, mSource);
    EXPECT_EQ(strategy.CloneResource(source.Get()), replacement.Get());
}

// Replacements that live in another document (the factory's shared device spaces of its scratch
// document, a space of the source document) are copied into the target once, and that copy then
// answers for the resource: the saved target, read by qpdf, holds them as its own objects.
TEST_F(GOCloneStrategyTest, ReplaceResCopiesAReplacementOfAnotherDocumentIntoTheTarget) {
    QZV_NEED_TOOLS("qpdf", kPython);
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("replaced.pdf");
    {
        GODocument target(true);
        target.InsertNewPage(0, GRectBase<double>(0, 0, 200, 200));
        const GADoc& doc = target.GetPDFDoc();
        GSharedObject<GOColorSpaceResource> cmyk(PatternSpace(mSource, "DeviceCMYK"));
        GSharedObject<GOColorSpaceResource> gray(PatternSpace(mSource, "DeviceGray"));
        GSharedObject<GOColorSpaceResource> device(
            GOObjectFactory::Instance()->GetDeviceRGBSpace());
        GSharedObject<GOColorSpaceResource> pattern(PatternSpace(mSource, "DeviceRGB"));
        ASSERT_FALSE(device->GetPDFObject().GetDoc() == doc);
        GACopyMap table;
        table.Set(GAPinnedObject(cmyk->GetPDFObject()), GAPinnedObject(device->GetPDFObject()));
        table.Set(GAPinnedObject(gray->GetPDFObject()), GAPinnedObject(pattern->GetPDFObject()));
        GOCloneStrategyReplaceRes strategy(&table, doc);
        GADict spaces(doc, GAObjectImp::kCreateDirect);
        GOResource* forCmyk = strategy.CloneResource(cmyk.Get());
        GOResource* forGray = strategy.CloneResource(gray.Get());
        ASSERT_NE(forCmyk, nullptr);
        ASSERT_NE(forGray, nullptr);
        EXPECT_TRUE(forCmyk->GetPDFObject().GetDoc() == doc);
        EXPECT_TRUE(forGray->GetPDFObject().GetDoc() == doc);
        // Asked again, the strategy answers the copies it made.
        EXPECT_EQ(strategy.CloneResource(cmyk.Get()), forCmyk);
        EXPECT_EQ(strategy.CloneResource(gray.Get()), forGray);
        ASSERT_NO_THROW(spaces.Put(GName("Device"), forCmyk->GetPDFObject()));
        ASSERT_NO_THROW(spaces.Put(GName("Pattern"), forGray->GetPDFObject()));
        ASSERT_NO_THROW(spaces.Put(GName("PatternAgain"), forGray->GetPDFObject()));
        target.GetPage(0)
            ->GetPageDict()
            .GetDict(GName("Resources"))
            .Put(GName("ColorSpace"), spaces);
        const GADocSaveParams params(PathOf(file), 0, 0, 0);
        target.Save(&params);
    }
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    EXPECT_EQ(shellcommand::RunCommand(
                  "qpdf --json '" + file + "' | " + kPython + " -c \"" +
                      "import json,sys\n"
                      "d=json.load(sys.stdin)\n"
                      "objs=d['qpdf'][1]\n"
                      "val=lambda v: objs['obj:'+v]['value'] if isinstance(v,str) and "
                      "v.endswith(' R') else v\n"
                      "page=val(d['pages'][0]['object'])\n"
                      "cs=val(val(page['/Resources'])['/ColorSpace'])\n"
                      "print(' '.join(k+'='+str(val(cs[k])) for k in sorted(cs)))\"",
                  &output),
              0)
        << output;
    EXPECT_EQ(output, "/Device=/DeviceRGB /Pattern=['/Pattern', '/DeviceRGB'] "
                      "/PatternAgain=['/Pattern', '/DeviceRGB']\n");
}

// Reads the saved file with qpdf: each colour-space name of the first page's resources with the
// object it names, and how many objects are [/Pattern /DeviceCMYK].
std::map<std::string, std::string> QpdfColorSpaces(const std::string& file, int& cmykPatterns) {
    std::string output;
    shellcommand::RunCommand(
        "qpdf --json '" + file + "' | " + kPython + " -c \"" +
            "import json,sys\n"
            "d=json.load(sys.stdin)\n"
            "objs=d['qpdf'][1]\n"
            "val=lambda v: objs['obj:'+v]['value'] if isinstance(v,str) and v.endswith(' R') "
            "else v\n"
            "page=val(d['pages'][0]['object'])\n"
            "for k,v in val(val(page['/Resources'])['/ColorSpace']).items(): "
            "print(k,v.split()[0])\n"
            "print('cmyk',sum(1 for o in objs.values() if o.get('value')==['/Pattern',"
            "'/DeviceCMYK']))\"",
        &output);
    std::map<std::string, std::string> names;
    std::istringstream in(output);
    for (std::string key, value; in >> key >> value;) {
        if (key == "cmyk")
            cmykPatterns = std::stoi(value);
        else
            names[key] = value;
    }
    return names;
}

// Copies from another document land in a saved target that qpdf accepts: the merged space is the
// target's own object, while always-copy makes a new object per call.
TEST_F(GOCloneStrategyTest, CopiesIntoASavedTargetAsQpdfSeesThem) {
    QZV_NEED_TOOLS("qpdf", kPython);
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("target.pdf");
    {
        GODocument target(true);
        target.InsertNewPage(0, GRectBase<double>(0, 0, 200, 200));
        const GADoc& doc = target.GetPDFDoc();
        GADict spaces(doc, GAObjectImp::kCreateDirect);
        GSharedObject<GOColorSpaceResource> existing(PatternSpace(doc, "DeviceCMYK"));
        GSharedObject<GOColorSpaceResource> cmyk(PatternSpace(mSource, "DeviceCMYK"));
        GSharedObject<GOColorSpaceResource> rgb(PatternSpace(mSource, "DeviceRGB"));
        spaces.Put(GName("Existing"), existing->GetPDFObject());
        {
            GOCloneStrategyMergeRes merge(doc);
            spaces.Put(GName("Merged"), merge.CloneResource(cmyk.Get())->GetPDFObject());
            spaces.Put(GName("MergedAgain"), merge.CloneResource(cmyk.Get())->GetPDFObject());
            spaces.Put(GName("Copied"), merge.CloneResource(rgb.Get())->GetPDFObject());
        }
        {
            GOCloneStrategyDeepRes deep(doc, true);
            spaces.Put(GName("Fresh1"), deep.CloneResource(cmyk.Get())->GetPDFObject());
            spaces.Put(GName("Fresh2"), deep.CloneResource(cmyk.Get())->GetPDFObject());
        }
        target.GetPage(0)
            ->GetPageDict()
            .GetDict(GName("Resources"))
            .Put(GName("ColorSpace"), spaces);
        // Without merging equal objects on save, which would hide what the strategies did.
        const GADocSaveParams params(PathOf(file), 0, 0, 0);
        target.Save(&params);
    }
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;

    int cmykPatterns = -1;
    std::map<std::string, std::string> names = QpdfColorSpaces(file, cmykPatterns);
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names["/Merged"], names["/Existing"]);
    EXPECT_EQ(names["/MergedAgain"], names["/Existing"]);
    EXPECT_NE(names["/Copied"], names["/Existing"]);
    EXPECT_NE(names["/Fresh1"], names["/Existing"]);
    EXPECT_NE(names["/Fresh1"], names["/Fresh2"]);
    // The target's own object and the two fresh copies; the merge added none.
    EXPECT_EQ(cmykPatterns, 3);
}

} // namespace
