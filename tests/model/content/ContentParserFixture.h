/*
 * Gives every test its own opened document and parses bytes chosen by the test against one of its
 * pages. SetUp writes the fixture files, starts the library and opens the document, in that order.
 * Parse wraps bytes in a stream and hands it to ParseStreams, which leaves the page and the
 * content read so far in members. PathAt and Issues read that content, so they need a parse first:
 * the pointer is null until then.
 */
#pragma once

// The pages of parser-resources.pdf (written by pikepdf) with contents read from bytes given by
// the test.

#include "core/streams/GAbortException.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContentParser.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAStream.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace contentparserfixture {

class ContentParserFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/content/make_content_parser_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        // Set only once the startup has succeeded, so that TearDown never shuts down a library
        // that did not start.
        mStarted = true;
        mDoc = std::make_unique<GODocument>(
            pikepdffixtures::PathOf(mFolder->Path() + "/parser-resources.pdf"));
    }
    void TearDown() override {
        // Released in the reverse order of their making: the content was built on the page, the
        // page came from the document, and the library goes last.
        mContent.reset();
        mPage = GSharedObject<GOPage>();
        mDoc.reset();
        if (mStarted)
            GOLibraryShutdown();
    }

    // Reads the bytes as the content of the page; answers the failure's id, 0 when none.
    // A requested stop passes.
    int32_t Parse(const std::string& bytes, int32_t pageIndex = 0) {
        GTable<GAObject> streams;
        streams.Append(CreateStreamFromBuffer(mDoc->GetPDFDoc(),
                                              GBuffer(bytes.data(), int32_t(bytes.size()))));
        return ParseStreams(streams, pageIndex);
    }
    // Each call replaces the page and the content of the one before. After a failure mContent
    // still holds what was read up to it.
    int32_t ParseStreams(const GTable<GAObject>& streams, int32_t pageIndex = 0) {
        mPage = mDoc->GetPage(pageIndex);
        mContent = std::make_unique<GOPageContent>(mPage.Get());
        GOContentParser parser;
        try {
            parser.Parse(streams, *mPage->GetResources(), *mContent);
        } catch (const GAbortException&) {
            // Caught ahead of GException, so a stop reaches the test as an exception and is not
            // turned into an error id.
            throw;
        } catch (const GException& e) {
            return e.GetErrorId();
        }
        return 0;
    }
    GOPath* PathAt(int32_t index) const {
        return index < mContent->GetCount() ? dynamic_cast<GOPath*>(mContent->GetAt(index))
                                            : nullptr;
    }
    std::vector<int32_t> Issues() const {
        std::vector<int32_t> issues;
        // Asks for the codes 0 to 15 in ascending order; an issue with a higher code would not
        // show up here.
        for (int32_t code = 0; code <= 15; ++code) {
            if (mContent->HasIssue(code))
                issues.push_back(code);
        }
        return issues;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    bool mStarted = false;
    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
    std::unique_ptr<GOPageContent> mContent;
};

} // namespace contentparserfixture
