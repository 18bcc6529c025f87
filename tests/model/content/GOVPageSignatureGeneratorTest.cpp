#include "model/content/GOVPageSignatureGenerator.h"

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContentParser.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPageSignature.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAStream.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govpagesignaturegeneratortest {

using Tokens = std::vector<std::pair<int32_t, int32_t>>;

std::string TokensText(const Tokens& tokens) {
    std::string text;
    for (const auto& [code, operand] : tokens)
        text += " " + std::to_string(code) + (operand == -1 ? "" : ":" + std::to_string(operand));
    return text;
}

Tokens TokensOf(const GOPageSignature& signature) {
    Tokens tokens;
    for (int32_t i = 0; i < signature.GetCount(); ++i)
        tokens.emplace_back(signature.GetToken(i).code, signature.GetToken(i).operand);
    return tokens;
}

class GOVPageSignatureGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/content/make_page_signature_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
        mDoc = std::make_unique<GODocument>(
            pikepdffixtures::PathOf(mFolder->Path() + "/signature-page.pdf"));
        mPage = mDoc->GetPage(0);
    }
    void TearDown() override {
        mContent.reset();
        mPage = GSharedObject<GOPage>();
        mDoc.reset();
        if (mStarted)
            GOLibraryShutdown();
    }

    // Reads the bytes as the page's content; a failure fails the test.
    void Parse(const std::string& bytes) {
        GTable<GAObject> streams;
        streams.Append(CreateStreamFromBuffer(mDoc->GetPDFDoc(),
                                              GBuffer(bytes.data(), int32_t(bytes.size()))));
        mContent = std::make_unique<GOPageContent>(mPage.Get());
        GOContentParser parser;
        parser.Parse(streams, *mPage->GetResources(), *mContent);
    }

    // The page's visits around the walk of the content read by Parse, which is not the page's own.
    void Walk(GOPageSignature& signature) {
        const GOContextStack::Token page = GOContextStack::PushPage(mPage.Get());
        GOVPageSignatureGenerator generator(signature);
        generator.VisitPage(mPage.Get());
        mContent->Process(generator);
        generator.LeavePage(mPage.Get());
        GOContextStack::Pop(page);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    bool mStarted = false;
    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
    std::unique_ptr<GOPageContent> mContent;
};

TEST_F(GOVPageSignatureGeneratorTest, TokensOfContents) {
    struct Case {
        const char* name;
        const char* content;
        // Code:operand, or the code alone for an operand of -1.
        const char* tokens;
    };
    const Case cases[] = {
        {"one filled rectangle", "0 0 10 10 re f", "13:0 15 19 17:1 16 14"},
        {"two sub-paths", "0 0 m 1 1 l 5 5 m 6 6 l S", "13:0 15 19 19 17:2 16 14"},
        // The clip path's sub-path and the clip path come once, before the first path.
        {"two paths under one clip path", "0 0 50 50 re W n 0 0 10 10 re f 5 5 10 10 re f",
         "13:0 15 20 6:1 19 17:1 19 17:1 16 14"},
        // The clip path is recorded at its sub-path token (2): the group {clip, inner clip}
        // refers to it, and so does the third path when the clip is back in force.
        {"a clip met again after another",
         "q 0 0 50 50 re W n 0 0 10 10 re f q 20 20 5 5 re W n 21 21 1 1 re f Q 1 1 2 2 re f Q",
         "13:0 15 20 6:1 19 17:1 0:2 34:2 20 6:1 1 19 17:1 34:2 19 17:1 16 14"},
        {"no clip after a clip", "q 0 0 5 5 re W n 0 0 1 1 re f Q 2 2 1 1 re f",
         "13:0 15 20 6:1 19 17:1 33 19 17:1 16 14"},
        {"an object inside a compatibility section", "0 0 1 1 re f BX 2 2 1 1 re f EX 4 4 1 1 re f",
         "13:0 15 19 17:1 29 19 17:1 30 19 17:1 16 14"},
        {"an object inside two marked-content levels",
         "0 0 1 1 re f /A <</X 1>> BDC /B <</Y 2>> BDC 2 2 1 1 re f EMC EMC 4 4 1 1 re f",
         "13:0 15 19 17:1 25 27 25 27 19 17:1 28 26 28 26 19 17:1 16 14"},
        // The outer level is still the state in force when the content is left.
        {"one level of two left", "/A BMC /B BMC 0 0 1 1 re f EMC 2 2 1 1 re f EMC",
         "13:0 15 25 27 25 27 19 17:1 28 26 19 17:1 28 26 16 14"},
        {"a level open at the end of the content", "/A BMC 0 0 1 1 re f",
         "13:0 15 25 27 19 17:1 28 26 16 14"},
        {"a point and an empty sequence", "/P MP /S BMC EMC", "13:0 15 24 25 27 28 26 16 14"},
        {"a text, an image and an inline image",
         "BT /F1 12 Tf (abc) Tj ET /Im1 Do BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI",
         "13:0 15 21:3 22 23 16 14"},
        // The form's level is closed when its content is left; the page's when the page's is.
        {"a form under a level", "/B BMC /Fm1 Do EMC",
         "13:0 15 25 27 9 11 25 27 19 17:1 28 26 12 10 28 26 16 14"},
        // The text's characters cannot be read: it counts none and keeps its token.
        {"a text of a glyph that cannot be read", "BT /F3 10 Tf (a) Tj ET 0 0 1 1 re f",
         "13:0 15 21:0 19 17:1 16 14"},
        {"a text that only clips", "BT 7 Tr /F1 12 Tf (ab) Tj ET 0 0 1 1 re f",
         "13:0 15 7:2 19 17:1 16 14"},
        {"two texts that only clip", "BT 7 Tr /F1 12 Tf (ab) Tj 10 0 Td (c) Tj ET 0 0 1 1 re f",
         "13:0 15 2:2 7:2 7:1 3 19 17:1 16 14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_THROW(Parse(c.content));
        GOPageSignature signature;
        Walk(signature);
        EXPECT_EQ(TokensText(TokensOf(signature)), std::string(" ") + c.tokens);
    }
}

TEST_F(GOVPageSignatureGeneratorTest, PathWithoutSubPathsBringsItsClipUpToDate) {
    ASSERT_NO_THROW(Parse("0 0 50 50 re W n 0 0 1 1 re f 2 2 1 1 re f"));
    auto* first = dynamic_cast<GOPath*>(mContent->GetAt(0));
    ASSERT_NE(first, nullptr);
    first->DeleteSubPathAt(0);
    ASSERT_EQ(first->GetSubPathCount(), 0);
    GOPageSignature signature;
    Walk(signature);
    // No 17 for the first path, whose clip is written all the same; the second path's is
    // already in force.
    EXPECT_EQ(
        TokensText(TokensOf(signature)),
        TokensText({{13, 0}, {15, -1}, {20, -1}, {6, 1}, {19, -1}, {17, 1}, {16, -1}, {14, -1}}));
}

TEST_F(GOVPageSignatureGeneratorTest, TokensKeepTheirObjects) {
    ASSERT_NO_THROW(Parse("0 0 50 50 re W n 0 0 10 10 re f"));
    auto* path = dynamic_cast<GOPath*>(mContent->GetAt(0));
    ASSERT_NE(path, nullptr);
    GOPageSignature signature;
    signature.AppendToken(14, -1, nullptr);
    Walk(signature);
    ASSERT_EQ(signature.GetCount(), 8);
    GOClippingObject* clip = path->GetClipState();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(signature.GetToken(0).object, mPage.Get());
    EXPECT_EQ(signature.GetToken(1).object, mContent.get());
    EXPECT_NE(signature.GetToken(2).object, nullptr);
    EXPECT_EQ(signature.GetToken(3).object, clip);
    EXPECT_EQ(signature.GetToken(4).object, path->GetSubPath(0));
    EXPECT_EQ(signature.GetToken(5).object, path);
    EXPECT_EQ(signature.GetToken(6).object, nullptr);
    EXPECT_EQ(signature.IndexOf(path), 5);
    EXPECT_EQ(signature.IndexOf(clip), 3);
}

// The page's own walk: its stored index, its content (none, read, or failing to read, which the
// walk's handler takes), annotations that add nothing; the scopes it enters are left.
TEST_F(GOVPageSignatureGeneratorTest, GenerateSignatureWalksThePage) {
    struct Case {
        int32_t page;
        const char* tokens;
    };
    const Case cases[] = {
        {0, "13:0 15 16 14"},
        {1, "13:1 15 19 17:1 16 14"},
        {2, "13:2 14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        GSharedObject<GOPage> page = mDoc->GetPage(c.page);
        GODocument* document = GOContextStack::CurrentDocument();
        const int32_t depth = GOContextStack::GetPageDepth();
        GOPageSignature signature;
        signature.AppendToken(14, -1, nullptr);
        page->GenerateSignature(signature);
        EXPECT_EQ(TokensText(TokensOf(signature)), std::string(" ") + c.tokens);
        EXPECT_EQ(signature.GetToken(0).object, page.Get());
        EXPECT_EQ(GOContextStack::GetPageDepth(), depth);
        EXPECT_EQ(GOContextStack::CurrentDocument(), document);
    }
}

} // namespace govpagesignaturegeneratortest
