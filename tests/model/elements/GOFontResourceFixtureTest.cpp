// Font resources of files that cairo, reportlab and pikepdf write (make_font_resource_fixtures.py)
// against pdffonts: type, embedding, subset state and ToUnicode of every font the object factory
// builds a resource for, and the status and embedding answers that follow from them.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingComposite.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOType0FontResource.h"
#include "pdf/objects/GADoc.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gofontresourcefixturetest {

class GOFontResourceFixtureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

TEST_F(GOFontResourceFixtureTest, FontsAsPdffontsListsThem) {
    QZV_NEED_TOOLS("/usr/bin/python3", "pdffonts");
    scratch::ScratchFolder folder;
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/model/make_font_resource_fixtures.py '" +
                                           folder.Path() + "' 2>&1",
                                       &output),
              0)
        << output;
    int32_t composite = 0;
    for (const char* file : {"cairo.pdf", "reportlab.pdf", "pikepdf.pdf"}) {
        const std::string path = folder.Path(file);
        std::string listing;
        ASSERT_EQ(shellcommand::RunCommand("pdffonts '" + path + "'", &listing), 0);
        GODocument document{GPathName(path.c_str())};
        std::istringstream lines(listing);
        std::string line;
        std::getline(lines, line);
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            SCOPED_TRACE(std::string(file) + ": " + line);
            std::vector<std::string> tokens;
            std::istringstream words(line);
            for (std::string word; words >> word;)
                tokens.push_back(word);
            ASSERT_GE(tokens.size(), 7u);
            const size_t n = tokens.size();
            const bool embedded = tokens[n - 5] == "yes";
            const bool subset = tokens[n - 4] == "yes";
            const bool toUnicode = tokens[n - 3] == "yes";
            const auto number = static_cast<uint32_t>(std::stoul(tokens[n - 2]));
            GOFontResource* font = nullptr;
            try {
                font = dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(
                    document.GetPDFDoc().GetObject(number)));
            } catch (const GException&) {
                // Simple fonts get their resources from their own classes.
                ASSERT_EQ(line.find(" CID "), std::string::npos);
                continue;
            }
            ASSERT_NE(font, nullptr);
            EXPECT_EQ(font->IsEmbedded(), embedded);
            EXPECT_EQ(font->IsSubset(), subset);
            EXPECT_EQ(font->GetFontStatus(), subset ? 2 : embedded ? 1 : 0);
            EXPECT_EQ(font->GetEmbeddingKind(), subset ? 2 : embedded ? 1 : 0);
            GString name;
            font->GetFontName(name, false);
            EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), tokens[0]);
            auto* type0 = dynamic_cast<GOType0FontResource*>(font);
            if (!type0)
                continue;
            ++composite;
            EXPECT_EQ(type0->GetCIDFontSubtype(),
                      line.find("CID TrueType") != std::string::npos ? 2 : 1);
            EXPECT_EQ(type0->GetCompositeEncoding().HasToUnicodeCMap(), toUnicode);
            // No installed font stands behind these names here.
            if (!embedded) {
                int32_t reason = 0;
                EXPECT_FALSE(font->CanEmbed(reason));
                EXPECT_EQ(reason, 1);
            }
        }
    }
    EXPECT_EQ(composite, 4);
}

} // namespace gofontresourcefixturetest
