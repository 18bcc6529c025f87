// Marks: their three forms of properties, the properties setters, the walk's replacement of a
// selected mark's property list, and clones into another document as qpdf reads them.
#include "model/elements/GOMark.h"

#include "core/geometry/GRectBase.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOPSXObject.h"
#include "model/resources/GOPropertiesResource.h"
#include "model/resources/GOXObjectResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gomarktest {

namespace {

using pikepdffixtures::kPython;
using pikepdffixtures::PathOf;

// Checks how a mark holds its property list and what changing, walking and cloning the mark do to
// that list. CountingMark counts change notices and ReplacingVisitor registers a new list in
// mid-walk, so the tests see when a mark changes and when it must not. The fixture keeps a PDF
// document open between library startup and shutdown; the source dictionaries are made in it, and
// their resources are compared by pointer. The last test clones from it into a second document,
// saves that, and has qpdf and a Python script read the result back.
class CountingMark : public GOMark {
public:
    using GOMark::GOMark;
    void NotifyChanged() override { ++mNotified; }
    int32_t mNotified = 0;
};

// Registers a replacement for one property list when the walk visits it.
class ReplacingVisitor : public GORecordingVisitor {
public:
    // The base call comes first, so the visit is on record before the replacement is registered.
    // Registering is all that happens here; whether the mark takes the new list is settled in
    // Process.
    void VisitPropertiesResource(GOPropertiesResource* resource) override {
        GORecordingVisitor::VisitPropertiesResource(resource);
        if (resource == mReplaced)
            mStrategy.TranslateObject(mReplaced, mReplacement, false);
    }
    GOResource* mReplaced = nullptr;
    GOResource* mReplacement = nullptr;
};

} // namespace

class GOMarkTest : public ::testing::Test {
protected:
    // The document is made only once the library is up. If startup fails, the assertion leaves
    // SetUp early; GoogleTest then skips the test body but still runs TearDown.
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDoc.CreateNew();
    }
    // mDoc is a member and outlives this method, so it is closed by hand while the library is
    // still up.
    void TearDown() override {
        mDoc.Close();
        GOLibraryShutdown();
    }

    // kind sets how the dictionary itself is stored. The value under /Name is a direct string and
    // not a PDF name, which is why the JSON at the end shows u:stored and not /stored.
    GADict Properties(uint32_t kind, const char* mcid) {
        const GADict dict(mDoc, kind);
        dict.Put(GName("Name"), GAString(mDoc, GBuffer(mcid), GAObjectImp::kCreateDirect));
        return dict;
    }
    // The tests rely on the factory giving the same pointer for the same dictionary: they ask
    // again through here and compare the answer with the resource a mark holds.
    GOResource* Named(const GADict& dict) {
        return GOObjectFactory::Instance()->GetPropertiesResource(dict);
    }

    GADoc mDoc;
};

// Each row builds a mark through one of the constructors. A stored or direct dictionary turns into
// a resource, an inline one stays with the mark itself, and a number counts as no properties at
// all.
TEST_F(GOMarkTest, ThePropertiesOfTheThreeForms) {
    const GADict inlineDict = Properties(GAObjectImp::kCreateInline, "inline");
    const GADict stored = Properties(GAObjectImp::kCreateIndirect, "stored");
    const GADict direct = Properties(GAObjectImp::kCreateDirect, "direct");
    GOResource* named = Named(stored);
    struct Case {
        const char* name;
        std::unique_ptr<CountingMark> mark;
        bool hasProperties;
        GOResource* resource;
        GAObject properties;
        int32_t type;
        int32_t notified;
    };
    Case cases[] = {
        {"DP with an inline dictionary",
         std::make_unique<CountingMark>(GBuffer("OC"), GAObject(inlineDict), 0), true, nullptr,
         inlineDict, 0, 0},
        {"BDC with a stored dictionary",
         std::make_unique<CountingMark>(GBuffer("Span"), GAObject(stored), 1), true, named, stored,
         1, 0},
        {"a direct dictionary of the file",
         std::make_unique<CountingMark>(GBuffer("P"), GAObject(direct), 1), true, Named(direct),
         direct, 1, 0},
        {"DP with a named list", std::make_unique<CountingMark>(GBuffer("OC"), named, 0), true,
         named, stored, 0, 0},
        {"MP", std::make_unique<CountingMark>(GBuffer("Tag"), 0), false, nullptr, GAObject(), 0, 0},
        {"BMC", std::make_unique<CountingMark>(GBuffer("Span"), 7), false, nullptr, GAObject(), 7,
         0},
        {"a number", std::make_unique<CountingMark>(GBuffer("X"), GANumber(mDoc, 3, 0), 0), false,
         nullptr, GAObject(), 0, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kinds are the same in every row: how the properties are held has no effect on them.
        EXPECT_TRUE(c.mark->GetKindSet() ==
                    (GOObjectKindSet(1) | GOObjectKindSet(12) | GOObjectKindSet(16)));
        EXPECT_EQ(c.mark->HasProperties(), c.hasProperties);
        EXPECT_EQ(c.mark->GetPropertiesResource(), c.resource);
        EXPECT_EQ(c.mark->GetResource(), c.resource);
        // For a mark made from a resource this is the dictionary behind it, so the row built from
        // named must return stored.
        const GAObject properties = c.mark->GetProperties();
        if (c.properties.IsNull())
            EXPECT_TRUE(properties.IsNull());
        else
            EXPECT_TRUE(properties == c.properties);
        EXPECT_EQ(c.mark->GetMarkType(), c.type);
        // Building a mark is not a change, even where a dictionary becomes a resource, so every
        // row expects 0.
        EXPECT_EQ(c.mark->mNotified, c.notified);
    }
}

// One mark goes through the forms in turn, and each setter has to drop what the one before it
// left. The running count shows one notice for each SetProperties call: 1 after the stored
// dictionary, 2 after the inline one, 3 after the number.
TEST_F(GOMarkTest, SettersKeepAtMostOneFormOfProperties) {
    const GADict inlineDict = Properties(GAObjectImp::kCreateInline, "inline");
    const GADict stored = Properties(GAObjectImp::kCreateIndirect, "stored");
    CountingMark mark(GBuffer("OC"), 0);
    mark.SetProperties(stored);
    EXPECT_EQ(mark.GetPropertiesResource(), Named(stored));
    EXPECT_EQ(mark.mNotified, 1);
    mark.SetProperties(inlineDict);
    EXPECT_EQ(mark.GetPropertiesResource(), nullptr);
    EXPECT_TRUE(mark.GetProperties() == inlineDict);
    EXPECT_EQ(mark.mNotified, 2);
    // A number clears both.
    mark.SetProperties(GANumber(mDoc, 1, GAObjectImp::kCreateDirect));
    EXPECT_FALSE(mark.HasProperties());
    EXPECT_EQ(mark.GetPropertiesResource(), nullptr);
    EXPECT_TRUE(mark.GetProperties().IsNull());
    EXPECT_EQ(mark.mNotified, 3);
    // An inline list is put back so that the null resource has something to clear: passing null
    // must drop the inline form too.
    mark.SetProperties(inlineDict);
    mark.SetPropertiesResource(nullptr);
    EXPECT_FALSE(mark.HasProperties());
    EXPECT_TRUE(mark.GetProperties().IsNull());
    mark.SetPropertiesResource(Named(stored));
    EXPECT_TRUE(mark.HasProperties());
    EXPECT_TRUE(mark.GetProperties() == stored);
}

// The same walk runs twice and differs only in the selection. The replacement is registered both
// times, yet only the selected mark may swap its list and send a notice.
TEST_F(GOMarkTest, ProcessReplacesTheListOfASelectedMarkOnly) {
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        GOResource* old = Named(Properties(GAObjectImp::kCreateIndirect, "old"));
        GOResource* replacement = Named(Properties(GAObjectImp::kCreateIndirect, "new"));
        CountingMark mark(GBuffer("OC"), old, 0);
        mark.PushSelection(selected);
        ReplacingVisitor visitor;
        visitor.mReplaced = old;
        visitor.mReplacement = replacement;
        mark.Process(visitor);
        EXPECT_EQ(mark.GetPropertiesResource(), selected ? replacement : old);
        EXPECT_EQ(mark.mNotified, selected ? 1 : 0);
        // The stop flag of the visitor's strategy is up after the selected pass alone.
        EXPECT_EQ(visitor.mStrategy.TestAndClearStop(), selected);
        // The resource is visited before the mark, so a replacement registered there is known by
        // the time the mark itself is reached.
        EXPECT_EQ(visitor.mCalls,
                  (std::vector<std::string>{"VisitPropertiesResource", "VisitMark"}));
    }
    // Without a resource only the mark is visited; its failure goes to the handler.
    class ThrowingVisitor : public GORecordingVisitor {
    public:
        void VisitMark(GOMark*) override { throw GOSimpleException(1111008); }
    };
    ThrowingVisitor throwing;
    GOMark bare(GBuffer("Tag"), 0);
    // Process must return normally. An exception that got out would end the test before the count
    // is read.
    bare.Process(throwing);
    EXPECT_EQ(throwing.mHandled, 1);
}

// Clones into a second document: the named list as a copy there, the inline dictionary copied
// into it, and a PostScript XObject element's resource; the saved document passes qpdf and holds
// the copied properties and XObject.
TEST_F(GOMarkTest, ClonesIntoAnotherDocument) {
    QZV_NEED_TOOLS("qpdf", kPython);
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("target.pdf");
    {
        // The block ends the life of the target document before the tools open the file. The
        // clones are declared after the document, so they are destroyed before it.
        GODocument target(true);
        target.InsertNewPage(0, GRectBase<double>(0, 0, 200, 200));
        const GADoc& doc = target.GetPDFDoc();
        const GADict inlineDict = Properties(GAObjectImp::kCreateInline, "inline");
        GOMark named(GBuffer("OC"), Named(Properties(GAObjectImp::kCreateIndirect, "stored")), 0);
        GOMark inlined(GBuffer("Span"), inlineDict, 1);
        named.PushSelection(true);
        // One deep strategy serves both marks, the PostScript element and, through its low-level
        // strategy, the copying of entries further down.
        GOCloneStrategyDeepRes strategy(doc, false);
        const std::unique_ptr<GOObject> namedCopy = named.Clone(strategy);
        const std::unique_ptr<GOObject> inlineCopy = inlined.Clone(strategy);
        auto& a = static_cast<GOMark&>(*namedCopy);
        auto& b = static_cast<GOMark&>(*inlineCopy);
        EXPECT_TRUE(a.IsSelected());
        EXPECT_EQ(a.GetTag(), GBuffer("OC"));
        EXPECT_EQ(a.GetMarkType(), 0);
        ASSERT_NE(a.GetPropertiesResource(), nullptr);
        // Sharing the source's resource would leave the clone with a dictionary of the fixture's
        // document.
        EXPECT_NE(a.GetPropertiesResource(), named.GetPropertiesResource());
        EXPECT_TRUE(a.GetProperties().GetDoc() == doc);
        EXPECT_TRUE(b.HasProperties());
        EXPECT_EQ(b.GetPropertiesResource(), nullptr);
        // The list is still inline, with no resource, but it is a different dictionary and lives
        // in the target.
        EXPECT_FALSE(b.GetProperties() == inlineDict);
        EXPECT_TRUE(b.GetProperties().GetDoc() == doc);
        // The shallow strategy has no object-layer strategy: the same dictionary.
        GOCloneStrategyShallow shallow;
        const std::unique_ptr<GOObject> sameCopy = inlined.Clone(shallow);
        EXPECT_TRUE(static_cast<GOMark&>(*sameCopy).GetProperties() == inlineDict);

        const GADict psDict(mDoc, GAObjectImp::kCreateDirect);
        psDict.Put(GName("Type"), GAName(mDoc, GBuffer("XObject"), GAObjectImp::kCreateDirect));
        psDict.Put(GName("Subtype"), GAName(mDoc, GBuffer("PS"), GAObjectImp::kCreateDirect));
        const GAStream ps(mDoc, psDict, GBuffer("0 0 moveto"), false, GTable<GAFilter>());
        GOPSXObject element(GOObjectFactory::Instance()->GetXObjectResource(ps));
        const std::unique_ptr<GOObject> elementCopy = element.Clone(strategy);
        auto* psCopy = dynamic_cast<GOPSXObject*>(elementCopy.get());
        ASSERT_NE(psCopy, nullptr);
        ASSERT_NE(psCopy->GetXObjectResource(), nullptr);
        EXPECT_TRUE(psCopy->GetXObjectResource()->GetStream().GetDoc() == doc);
        // The stream is put into the page's /Resources by hand, so that the script has a path to
        // it: page, /Resources, /XObject, /PS0.
        const GADict xobjects(doc, GAObjectImp::kCreateDirect);
        xobjects.Put(GName("PS0"), psCopy->GetXObjectResource()->GetStream());
        target.GetPage(0)
            ->GetPageDict()
            .GetDict(GName("Resources"))
            .Put(GName("XObject"), xobjects);

        const GADict properties(doc, GAObjectImp::kCreateDirect);
        properties.Put(GName("P0"), a.GetProperties());
        // b holds its list in the inline form, so its entries are copied into a new indirect
        // dictionary and that one goes under /P1. a's list comes from a resource and goes under
        // /P0 as it is.
        const GADict copied(doc, GAObjectImp::kCreateIndirect);
        copied.CopyEntriesFrom(GADict(b.GetProperties()), *strategy.GetLowLevelStrategy());
        properties.Put(GName("P1"), copied);
        target.GetPage(0)
            ->GetPageDict()
            .GetDict(GName("Resources"))
            .Put(GName("Properties"), properties);
        const GADocSaveParams params(PathOf(file), 0, 0, 0);
        target.Save(&params);
    }
    std::string output;
    // Error output is merged in, so a failure prints what qpdf complained about.
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    output.clear();
    // qpdf's JSON writes a reference as a string such as 7 0 R and files the object under obj:7 0
    // R. val follows one such reference and returns other values as they are, so an entry may be
    // direct or indirect. A stream has its dictionary under stream and dict instead of under
    // value.
    shellcommand::RunCommand(
        "qpdf --json '" + file + "' | " + kPython + " -c \"" +
            "import json,sys\n"
            "d=json.load(sys.stdin)\n"
            "objs=d['qpdf'][1]\n"
            "val=lambda v: objs['obj:'+v]['value'] if isinstance(v,str) and v.endswith(' R') "
            "else v\n"
            "page=val(d['pages'][0]['object'])\n"
            "props=val(val(page['/Resources'])['/Properties'])\n"
            "ps=objs['obj:'+val(page['/Resources'])['/XObject']['/PS0']]['stream']['dict']\n"
            "print(val(props['/P0'])['/Name'], val(props['/P1'])['/Name'], ps['/Subtype'])\"",
        &output);
    EXPECT_EQ(output, "u:stored u:inline /PS\n");
}

} // namespace gomarktest
