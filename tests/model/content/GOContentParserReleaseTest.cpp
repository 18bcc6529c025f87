// Contents read from a page hold no reference that keeps the page's document open once the
// document, its pages and their contents are dropped.

#include "tests/model/content/ContentParserFixture.h"

#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADocFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocontentparserreleasetest {

using contentparserfixture::ContentParserFixture;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class GOContentParserReleaseTest : public ContentParserFixture {};

TEST_F(GOContentParserReleaseTest, ReadContentsLetTheirDocumentClose) {
    // The document count is read through the native factory, so the test stops here if the default
    // factory is of another type.
    auto* factory = dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault());
    ASSERT_NE(factory, nullptr);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"no inline objects", "0 0 10 10 re f\n"},
        {"inline property list", "/T << /A 1 >> BDC EMC\n"},
        {"inline property list of a point", "/T << /A [1 << /B 2 >>] >> DP\n"},
        {"inline image", "q 1 0 0 1 0 0 cm BI /W 1 /H 1 /BPC 8 /CS /G ID \x7f EI Q\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the document that is already open. Each case drops it at its end, so
        // the later ones open it anew.
        if (!mDoc) {
            mDoc = std::make_unique<GODocument>(
                pikepdffixtures::PathOf(mFolder->Path() + "/parser-resources.pdf"));
        }
        // Documents that nobody uses any more are cleared first; otherwise they would be counted
        // as open and spoil the comparison.
        factory->ReleaseUnusedDocuments();
        const int32_t open = factory->GetDocumentCount();
        ASSERT_EQ(Parse(c.bytes), 0);
        // Guards against an empty read, which would hold no references and prove nothing.
        EXPECT_GT(mContent->GetCount(), 0);
        mContent.reset();
        mPage = GSharedObject<GOPage>();
        mDoc.reset();
        factory->ReleaseUnusedDocuments();
        // The count included mDoc's document, so exactly one must go. A single reference left by
        // the content would keep it at its old value.
        EXPECT_EQ(factory->GetDocumentCount(), open - 1);
    }
}

} // namespace gocontentparserreleasetest

namespace gocontentparserreleasetest {

TEST(GOContentParserReleaseFileTest, PageContentsWithInlineDictionariesLetTheirDocumentClose) {
    // This test has no fixture, so it makes its own folder and starts and ends the library itself.
    auto scratch = std::make_unique<scratch::ScratchFolder>();
    ASSERT_TRUE(GOLibraryStartup());
    auto* factory = dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault());
    ASSERT_NE(factory, nullptr);
    const char* contents[] = {"0 0 m 10 10 l S\n", "/T << /A 1 >> BDC EMC\n", "<< /A 1 >> pop\n"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        const std::string path = scratch->Path() + "/page.pdf";
        // The shell needs the single quotes: without them the "<<" in a content would be taken as
        // a redirection. The contents must therefore hold no single quote themselves.
        const std::string command = "/usr/bin/python3 -c \"import pikepdf,sys; p=pikepdf.new(); "
                                    "p.add_blank_page(page_size=(200,200)); "
                                    "p.pages[0].Contents=p.make_stream(sys.argv[2].encode()); "
                                    "p.save(sys.argv[1])\" '" +
                                    path + "' '" + content + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        factory->ReleaseUnusedDocuments();
        // Taken before the file is opened, so the count has to come back to this very number.
        const int32_t held = factory->GetDocumentCount();
        {
            // The inner scope ends the page, the document and the file handle, in that order,
            // before the count is read again.
            const GADoc file = factory->OpenDocument(GPathName(path.c_str()), GBuffer(), true);
            GODocument doc(file, false);
            const GSharedObject<GOPage> page = doc.GetPage(0);
            // A content that fails to read is accepted, because its document must be let go in
            // that case too.
            try {
                page->GetContent();
            } catch (const GException&) {
            }
        }
        factory->ReleaseUnusedDocuments();
        EXPECT_EQ(factory->GetDocumentCount(), held);
    }
    GOLibraryShutdown();
}

} // namespace gocontentparserreleasetest
