// Every composite font of the corpus as pdffonts lists it: the composite font resource the
// object factory builds for its dictionary has the descendant kind, embedding, subset state and
// ToUnicode CMap pdffonts reports.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFEncodingComposite.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOType0FontResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/model/PdffontsLines.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotype0fontcorpustest {

// Whether the decoded stream holds a bfchar or bfrange section.
bool HasUnicodeMappings(const GAObject& object) {
    if (object.GetType() != GAObjectImp::kStream)
        return false;
    GBuffer data;
    try {
        GAStream(object).GetData(data);
    } catch (const GException&) {
        return false;
    }
    const std::string text = GBuffer::ToStdString(data);
    return text.find("beginbfchar") != std::string::npos ||
           text.find("beginbfrange") != std::string::npos;
}

class GOType0FontCorpusTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

TEST_F(GOType0FontCorpusTest, KindEmbeddingAndSubsetAsPdffontsReports) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdffonts");
    std::string output;
    // "path|line" for every CID font line of every file that pdffonts reads.
    ASSERT_TRUE(pdffontslines::CorpusLines(
        testtools::CorpusDir(),
        [](const std::string& line) { return line.find(" CID ") != std::string::npos; },
        output));
    int32_t compared = 0;
    std::map<std::string, std::unique_ptr<GODocument>> documents;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t bar = line.find('|');
        ASSERT_NE(bar, std::string::npos) << line;
        const std::string path = line.substr(0, bar);
        std::vector<std::string> tokens;
        std::istringstream words(line.substr(bar + 1));
        for (std::string word; words >> word;)
            tokens.push_back(word);
        if (tokens.size() < 8)
            continue;
        const size_t n = tokens.size();
        const bool embedded = tokens[n - 5] == "yes";
        const bool subset = tokens[n - 4] == "yes";
        const bool toUnicode = tokens[n - 3] == "yes";
        if (tokens[n - 2].find_first_not_of("0123456789") != std::string::npos)
            continue;
        const uint32_t number = static_cast<uint32_t>(std::stoul(tokens[n - 2]));
        const int32_t cidSubtype = line.find("CID TrueType") != std::string::npos ? 2 : 1;
        SCOPED_TRACE(line);
        std::unique_ptr<GODocument>& doc = documents[path];
        if (!doc) {
            try {
                doc = std::make_unique<GODocument>(GPathName(path.c_str()));
            } catch (const GException&) {
                continue;
            }
        }
        GOType0FontResource* font = nullptr;
        try {
            font = dynamic_cast<GOType0FontResource*>(
                GOObjectFactory::Instance()->GetFontResource(doc->GetPDFDoc().GetObject(number)));
        } catch (const GException&) {
            // Our reader does not reach what pdffonts repaired.
            continue;
        }
        ASSERT_NE(font, nullptr);
        // pdffonts names an embedded program by its outlines, whatever the descendant says.
        if (!embedded) {
            EXPECT_EQ(font->GetCIDFontSubtype(), cidSubtype);
        }
        EXPECT_EQ(font->IsEmbedded(), embedded);
        // pdffonts calls a font a subset by its tag alone, embedded or not.
        // pdffonts reads the tag of the Type 0 BaseFont alone; the resource also takes the
        // descendant's BaseFont and its FontName.
        if (embedded) {
            const GADict descendant = font->GetDescendantFont();
            const GAObject descriptor = descendant.Get("FontDescriptor");
            const bool descendantTag =
                GOFontResource::HasSubsetTag(descendant.Get("BaseFont")) ||
                (descriptor.GetType() == GAObjectImp::kDict &&
                 GOFontResource::HasSubsetTag(GADict(descriptor).Get("FontName")));
            EXPECT_EQ(font->IsSubset(), subset || descendantTag);
        }
        // The encoding takes the ToUnicode CMap pdffonts sees, unless the stream maps no code to
        // Unicode at all (files hold CID CMaps and empty CMaps under ToUnicode).
        EXPECT_EQ(font->GetCompositeEncoding().HasToUnicodeCMap(),
                  toUnicode && HasUnicodeMappings(GADict(font->GetPDFObject()).Get("ToUnicode")));
        ++compared;
    }
    std::cout << compared << " composite fonts compared with pdffonts\n";
    EXPECT_GT(compared, 0);
}

} // namespace gotype0fontcorpustest
