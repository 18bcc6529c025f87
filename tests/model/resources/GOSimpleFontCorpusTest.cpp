// Every Type 1, TrueType and multiple-master font of the corpus: the simple font resource the
// object factory builds has the widths python3-pikepdf reads from its Widths, and the type,
// embedding and subset state pdffonts reports.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOSimpleFontResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "tests/CorpusShard.h"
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
namespace gosimplefontcorpustest {

std::vector<std::string> SplitFields(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    return fields;
}

class GOSimpleFontCorpusTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override {
        mDocuments.clear();
        GOLibraryShutdown();
    }

    // The corpus file's simple font resource at the object; null when our reader cannot open
    // the file or reach the font there (what another reader repaired).
    GOSimpleFontResource* Font(const std::string& path, uint32_t object) {
        std::unique_ptr<GODocument>& doc = mDocuments[path];
        if (!doc) {
            try {
                doc = std::make_unique<GODocument>(GPathName(path.c_str()));
            } catch (const GException&) {
                return nullptr;
            }
        }
        try {
            return dynamic_cast<GOSimpleFontResource*>(
                GOObjectFactory::Instance()->GetFontResource(doc->GetPDFDoc().GetObject(object)));
        } catch (const GException&) {
            return nullptr;
        }
    }

    std::map<std::string, std::unique_ptr<GODocument>> mDocuments;
};

TEST_F(GOSimpleFontCorpusTest, WidthsAsPikepdfReadsThem) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("/usr/bin/python3");
    std::string output;
    ASSERT_EQ(
        shellcommand::RunCommand("find '" + testtools::CorpusDir() +
                                     "' -name '*.pdf' | sort | /usr/bin/python3 " QZV_SOURCE_DIR
                                     "/tests/model/resources/list_simple_font_widths.py",
                                 &output),
        0);
    int32_t fonts = 0;
    int32_t widths = 0;
    int32_t unreachable = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> f = SplitFields(line, '|');
        ASSERT_GE(f.size(), 4u) << line;
        const int64_t first = std::stoll(f[2]);
        const int64_t last = std::stoll(f[3]);
        if (first < 0 || last > 255 || first > last)
            continue;
        SCOPED_TRACE(line.substr(0, 200));
        GOSimpleFontResource* font = Font(f[0], static_cast<uint32_t>(std::stoul(f[1])));
        if (!font) {
            ++unreachable;
            continue;
        }
        const std::vector<std::string> entries =
            f.size() > 4 ? SplitFields(f[4], ',') : std::vector<std::string>();
        double missing = 0;
        try {
            missing = font->GetMissingWidth();
            for (size_t i = 0; i < entries.size() && first + int64_t(i) <= last; ++i) {
                const uint8_t code = static_cast<uint8_t>(first + int64_t(i));
                const double expected = entries[i] == "x" || std::stod(entries[i]) < 0
                                            ? missing
                                            : std::stod(entries[i]);
                EXPECT_EQ(font->GetWidth(code), expected) << "code " << int(code);
                ++widths;
            }
        } catch (const GException& e) {
            ADD_FAILURE() << "failure " << e.GetErrorId();
        }
        ++fonts;
    }
    std::cout << fonts << " simple fonts, " << widths << " widths compared with pikepdf; "
              << unreachable << " fonts our reader does not reach\n";
    EXPECT_GT(fonts, 100);
}

TEST_F(GOSimpleFontCorpusTest, TypeEmbeddingAndSubsetAsPdffontsReports) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdffonts");
    std::string output;
    // "path|line" for every Type 1, Type 1C, MM and TrueType font line that pdffonts gives, of
    // this shard's files; the counts of the whole corpus are checked by the shard that completes
    // them.
    ASSERT_TRUE(pdffontslines::CorpusLines(
        testtools::CorpusDir(),
        [](const std::string& line) {
            const auto has = [&](const char* part) { return line.find(part) != std::string::npos; };
            return (has("  Type 1") || has("  TrueType") || has("  MM Type 1")) && !has(" CID ");
        },
        output, true));
    int32_t compared = 0;
    int32_t typesDiffer = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t bar = line.find('|');
        ASSERT_NE(bar, std::string::npos) << line;
        const std::string path = line.substr(0, bar);
        const std::string columns = line.substr(bar + 1);
        std::vector<std::string> tokens;
        std::istringstream words(columns);
        for (std::string word; words >> word;)
            tokens.push_back(word);
        const size_t n = tokens.size();
        if (n < 8 || tokens[n - 2].find_first_not_of("0123456789") != std::string::npos)
            continue;
        const bool embedded = tokens[n - 5] == "yes";
        const bool subset = tokens[n - 4] == "yes";
        SCOPED_TRACE(line);
        GOSimpleFontResource* font = Font(path, static_cast<uint32_t>(std::stoul(tokens[n - 2])));
        if (!font)
            continue;
        try {
            const bool trueType = columns.find(" TrueType") != std::string::npos;
            // pdffonts names an embedded program by its outlines, whatever the Subtype says.
            if (font->GetFontType() == 5 && !trueType)
                ++typesDiffer;
            if (!embedded) {
                EXPECT_EQ(font->GetFontType() == 5, trueType);
            }
            EXPECT_EQ(font->IsEmbedded(), embedded);
            // pdffonts calls a font a subset by its tag alone, embedded or not; the resource
            // needs the font file as well.
            EXPECT_EQ(font->IsSubset(), embedded && subset);
        } catch (const GException& e) {
            ADD_FAILURE() << "failure " << e.GetErrorId();
        }
        ++compared;
    }
    if (corpusshard::SumOverShards(compared, typesDiffer)) {
        std::cout << compared << " simple fonts compared with pdffonts (" << typesDiffer
                  << " embedded TrueType dictionaries that pdffonts names by other outlines)\n";
        EXPECT_GT(compared, 100);
    }
}

} // namespace gosimplefontcorpustest
