// The JavaScript finder over small files written by pikepdf: every find against a walk over the
// qpdf --json view of the same file.

#include "actiontool/GOJavascriptProcessor.h"

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gojavascriptprocessortest {

using pikepdffixtures::PathOf;
using Finds = std::vector<std::string>;

// Writes each find as the fixture script does.
class RecordingProcessor : public GOJavascriptProcessor {
public:
    void FoundAction(const GADict& container, const GName& key, const GADict& action) override {
        mFinds.push_back("action " + std::to_string(NumberOf(container)) + " " +
                         GBuffer::ToStdString(key.Text()) + " " + std::to_string(NumberOf(action)));
    }
    void FoundNameTree(const GADict& names, const GName& key, const GADict&) override {
        mFinds.push_back("tree " + std::to_string(NumberOf(names)) + " " +
                         GBuffer::ToStdString(key.Text()));
    }
    Finds mFinds;

private:
    static uint32_t NumberOf(const GADict& dict) { return dict.IsDirect() ? 0 : dict.GetObjNum(); }
};

Finds ReadFinds(const std::string& path) {
    std::ifstream in(path);
    Finds lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class GOJavascriptProcessorTest : public ::testing::Test {
protected:
    // The fixtures are written once: the deep one takes a while.
    void SetUp() override {
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/actiontool/make_javascript_fixtures.py", Folder()));
        }
    }
    static void TearDownTestSuite() { Folder().reset(); }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> folder;
        return folder;
    }

    // Document, then every page, then every page's annotations.
    static Finds WalkAll(const std::string& name) {
        GODocument doc(PathOf(Folder()->Path(name + ".pdf")));
        RecordingProcessor receiver;
        ProcessDocumentJavaScript(doc, receiver);
        const int32_t count = doc.GetPageCount();
        for (int32_t index = 0; index < count; ++index)
            ProcessPageJavaScript(*doc.GetPage(index), receiver);
        receiver.mFinds.push_back("pages " + std::to_string(count));
        for (int32_t index = 0; index < count; ++index) {
            GTable<GOAnnotation*>& annotations = doc.GetPage(index)->GetAnnotations();
            for (int32_t at = 0; at < annotations.GetCount(); ++at)
                ProcessAnnotationJavaScript(*annotations[at], receiver);
        }
        return receiver.mFinds;
    }
};

TEST_F(GOJavascriptProcessorTest, FindsEqualTheWalkOverTheQpdfView) {
    struct Case {
        const char* name;
        // What the case is built to give, so that an empty reference cannot pass; the reference
        // also has the page count.
        size_t count;
    };
    const Case cases[] = {
        {"next-array", 2},
        {"outline-nested", 2},
        {"names-without-javascript", 0},
        {"names-with-javascript", 1},
        {"annotation-both", 3},
        {"wrong-types", 0},
        {"outline-loop", 2},
        {"deep-chains", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Finds expected = ReadFinds(Folder()->Path(std::string(c.name) + ".finds"));
        EXPECT_EQ(expected.size(), c.count + 1);
        EXPECT_EQ(WalkAll(c.name), expected);
    }
}

TEST_F(GOJavascriptProcessorTest, AnnotationAdditionalActionsComeBeforeItsAction) {
    const Finds finds = WalkAll("annotation-both");
    ASSERT_EQ(finds.size(), 4u);
    EXPECT_EQ(finds[2].substr(0, 9), "action 10") << finds[2];
    EXPECT_NE(finds[2].find(" E "), std::string::npos) << finds[2];
    EXPECT_NE(finds[3].find(" A "), std::string::npos) << finds[3];
}

// Actions built in memory: what counts as JavaScript.
TEST(GOJavascriptActionTest, RecognisesJavaScriptThroughNextEntries) {
    GADoc doc;
    doc.CreateNew();
    auto action = [&](const char* type) {
        GADict dict(doc, GAObjectImp::kCreateDirect);
        dict.Put(GName("S"), GAName(doc, GBuffer(type), GAObjectImp::kCreateDirect));
        return dict;
    };
    const GADict plain = action("GoTo");
    EXPECT_FALSE(IsJavaScriptAction(plain));
    EXPECT_TRUE(IsJavaScriptAction(action("JavaScript")));
    EXPECT_FALSE(IsJavaScriptAction(GAObject()));
    EXPECT_FALSE(IsJavaScriptAction(GAName(doc, GBuffer("JavaScript"), 0)));

    const GADict viaDict = action("GoTo");
    viaDict.Put(GName("Next"), action("JavaScript"));
    EXPECT_TRUE(IsJavaScriptAction(viaDict));

    GAArray next(doc, GAObjectImp::kCreateDirect);
    next.Append(action("URI"));
    next.Append(GAName(doc, GBuffer("JavaScript"), 0));
    const GADict viaArray = action("GoTo");
    viaArray.Put(GName("Next"), next);
    EXPECT_FALSE(IsJavaScriptAction(viaArray));
    next.Append(action("JavaScript"));
    EXPECT_TRUE(IsJavaScriptAction(viaArray));

    // An "S" that is a string is not a name.
    GADict stringType(doc, GAObjectImp::kCreateDirect);
    stringType.Put(GName("S"), GAString(doc, GBuffer("JavaScript"), 0));
    EXPECT_FALSE(IsJavaScriptAction(stringType));
}

} // namespace gojavascriptprocessortest
