// The clone strategies: what each does with a clip state and a resource, MergeRes reusing what
// the target already has, DeepRes copying afresh on request, and the copies checked by qpdf in
// the saved target.

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOCloneStrategyReplaceRes.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/ShallowCloneWithClip.h"
#include "model/content/GOCloneStrategyDeepClipping.h"
#include "model/elements/GOClippingObject.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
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

// The processing strategy copies a resource into the resource's own document (a shared device
// space into the scratch document, say) with its replaced objects put in. A replacement that
// lives in another document is copied into that document first, once: the copy holds objects
// of its own document only, and qpdf reads the saved copy.
TEST_F(GOCloneStrategyTest, ReplaceResCopiesReplacementsOfAnotherDocumentIntoTheCopy) {
    QZV_NEED_TOOLS("qpdf", kPython);
    const auto calGray = [](const GADoc& doc, double x) {
        GAArray space(doc, GAObjectImp::kCreateIndirect);
        space.Append(GAName(doc, GBuffer("CalGray"), GAObjectImp::kCreateDirect));
        GADict parameters(doc, GAObjectImp::kCreateDirect);
        GAArray white(doc, GAObjectImp::kCreateDirect);
        for (const double v : {x, 1.0, 1.089})
            white.Append(GANumber(doc, v, GAObjectImp::kCreateDirect));
        parameters.Put(GName("WhitePoint"), white);
        space.Append(parameters);
        return space;
    };
    const GAArray base = calGray(mSource, 1.0);
    GAArray pattern(mSource, GAObjectImp::kCreateIndirect);
    pattern.Append(GAName(mSource, GBuffer("Pattern"), GAObjectImp::kCreateDirect));
    pattern.Append(base);
    GSharedObject<GOColorSpaceResource> space(
        GOObjectFactory::Instance()->GetColorSpaceResource(pattern, false));
    ASSERT_FALSE(space.IsNull());
    const GAArray replacement = calGray(mTarget, 0.9505);
    GACopyMap table;
    table.Set(GAPinnedObject(base), GAPinnedObject(replacement));
    GOCloneStrategyReplaceRes strategy(&table, mSource);
    GOResource* copy = nullptr;
    ASSERT_NO_THROW(copy = strategy.CloneResource(space.Get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, space.Get());
    EXPECT_EQ(strategy.CloneResource(space.Get()), copy) << "asked again, the same copy";
    const GAArray copied(copy->GetPDFObject());
    EXPECT_TRUE(copied.GetDoc() == mSource);
    const GAObject copiedBase = copied.Get(1);
    EXPECT_TRUE(copiedBase.GetDoc() == mSource);
    EXPECT_FALSE(copiedBase.GetImp() == replacement.GetImp());

    // Saved in the source document, qpdf reads the copy with the replacement's values.
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("copied.pdf");
    mSource.GetRoot().Put(GName("Copied"), copied);
    const GADict pages(mSource, GAObjectImp::kCreateIndirect);
    pages.Put(GName("Type"), GAName(mSource, GBuffer("Pages"), GAObjectImp::kCreateDirect));
    pages.Put(GName("Kids"), GAArray(mSource, GAObjectImp::kCreateDirect));
    pages.Put(GName("Count"), GANumber(mSource, 0, GAObjectImp::kCreateDirect));
    mSource.GetRoot().Put(GName("Pages"), pages);
    mSource.Save(GADocSaveParams(PathOf(file), 0, 0, 0));
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    EXPECT_EQ(shellcommand::RunCommand(
                  "qpdf --json '" + file + "' | " + kPython + " -c \"" +
                      "import json,sys\n"
                      "d=json.load(sys.stdin)\n"
                      "objs=d['qpdf'][1]\n"
                      "val=lambda v: objs['obj:'+v]['value'] if isinstance(v,str) and "
                      "v.endswith(' R') else v\n"
                      "c=val(val(objs['trailer']['value']['/Root'])['/Copied'])\n"
                      "b=val(c[1])\n"
                      "print(c[0], b[0], val(b[1])['/WhitePoint'])\"",
                  &output),
              0)
        << output;
    EXPECT_EQ(output, "/Pattern /CalGray [0.9505, 1, 1.089]\n");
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
