// The signature of every corpus page whose content reads complete, written by the page's walk:
// one painting token per
// object painted on the page itself (paths, texts, XObjects, shadings, inline images) as
// list_page_painting_counts.py counts them with pikepdf; it packs and unpacks to the same
// tokens, and the file opened a second time gives the same signature.

#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentParser.h"
#include "model/resources/GOPackedPageSignature.h"
#include "model/resources/GOPageSignature.h"
#include "tests/CorpusShard.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/content/PageContentAnswers.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govpagesignaturegeneratorcorpustest {

struct Painted {
    int32_t paths = 0;
    int32_t texts = 0;
    int32_t xobjects = 0;
    int32_t shadings = 0;
    int32_t images = 0;

    bool operator==(const Painted& other) const {
        return paths == other.paths && texts == other.texts && xobjects == other.xobjects &&
               shadings == other.shadings && images == other.images;
    }
    std::string Text() const {
        return std::to_string(paths) + " " + std::to_string(texts) + " " +
               std::to_string(xobjects) + " " + std::to_string(shadings) + " " +
               std::to_string(images);
    }
};

// The painting tokens outside forms (9 ... 10).
Painted PaintedOf(const GOPageSignature& signature) {
    Painted painted;
    int32_t formDepth = 0;
    for (int32_t i = 0; i < signature.GetCount(); ++i) {
        const int32_t code = signature.GetToken(i).code;
        if (code == GOPageSignatureToken::kLeaveForm) {
            --formDepth;
            continue;
        }
        if (formDepth == 0) {
            switch (code) {
            case GOPageSignatureToken::kPath:
                ++painted.paths;
                break;
            case GOPageSignatureToken::kText:
                ++painted.texts;
                break;
            case GOPageSignatureToken::kXObject:
            case GOPageSignatureToken::kForm:
            case GOPageSignatureToken::kPSXObject:
            case GOPageSignatureToken::kImage:
                ++painted.xobjects;
                break;
            case GOPageSignatureToken::kShading:
                ++painted.shadings;
                break;
            case GOPageSignatureToken::kInlineImage:
                ++painted.images;
                break;
            default:
                break;
            }
        }
        if (code == GOPageSignatureToken::kForm)
            ++formDepth;
    }
    return painted;
}

std::vector<std::pair<int32_t, int32_t>> TokensOf(const GOPageSignature& signature) {
    std::vector<std::pair<int32_t, int32_t>> tokens;
    for (int32_t i = 0; i < signature.GetCount(); ++i)
        tokens.emplace_back(signature.GetToken(i).code, signature.GetToken(i).operand);
    return tokens;
}

// Reads the page's content (its failures pass), then writes the signature through the page's
// walk, which processes the content built.
void SignatureOf(GOPage& page, GOPageSignature& signature) {
    (void)page.GetContent();
    page.GenerateSignature(signature);
}

TEST(GOVPageSignatureGeneratorCorpusTest, PaintingTokensEqualPikepdfsPaintedObjects) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    std::string output;
    // pikepdf's answers (list_page_painting_counts.py's lines) come from the reference cache, file
    // by file, shared with the other tests that read the files' page contents; a corpus shard
    // compares the lines of its share of the files.
    ASSERT_TRUE(pagecontentanswers::SectionOverShare("painting", output));
    ASSERT_TRUE(GOLibraryStartup());
    std::map<std::string, int32_t> outcomes;
    int32_t compared = 0;
    std::string openFile;
    std::unique_ptr<GODocument> doc;
    std::unique_ptr<GODocument> again;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');)
            f.push_back(field);
        if (f.size() != 7)
            continue;
        if (f[0] != openFile) {
            openFile = f[0];
            doc.reset();
            again.reset();
            try {
                doc = std::make_unique<GODocument>(pikepdffixtures::PathOf(openFile));
                again = std::make_unique<GODocument>(pikepdffixtures::PathOf(openFile));
            } catch (const GException&) {
                ++outcomes["document refused"];
                doc.reset();
                continue;
            }
        }
        if (!doc)
            continue;
        SCOPED_TRACE(f[0] + " page " + f[1]);
        GOPageSignature signature;
        GOPageSignature second;
        try {
            SignatureOf(*doc->GetPage(std::stoi(f[1])), signature);
            SignatureOf(*again->GetPage(std::stoi(f[1])), second);
        } catch (const GException& e) {
            ++outcomes[std::to_string(e.GetErrorId())];
            continue;
        }
        // A Do whose XObject the resources lack was skipped (it ended the read before), as the
        // XObject of a damaged file pikepdf's repair finds: no count to compare.
        {
            const GOContent* content = doc->GetPage(std::stoi(f[1]))->GetContent();
            if (content != nullptr && content->HasIssue(GOContentParser::kIssueMissingXObject)) {
                ++outcomes["XObject missing, skipped"];
                continue;
            }
        }
        ++outcomes["complete"];
        ++compared;
        Painted theirs;
        theirs.paths = std::stoi(f[2]);
        theirs.texts = std::stoi(f[3]);
        theirs.xobjects = std::stoi(f[4]);
        theirs.shadings = std::stoi(f[5]);
        theirs.images = std::stoi(f[6]);
        const Painted ours = PaintedOf(signature);
        EXPECT_TRUE(ours == theirs) << "ours " << ours.Text() << ", pikepdf " << theirs.Text();
        EXPECT_EQ(TokensOf(second), TokensOf(signature));
        GOPackedPageSignature packed;
        signature.Pack(packed);
        const GOPageSignature read(packed);
        EXPECT_EQ(TokensOf(read), TokensOf(signature));
    }
    doc.reset();
    again.reset();
    GOLibraryShutdown();
    std::printf("%d pages compared\n", compared);
    for (const auto& [outcome, count] : outcomes)
        std::printf("%6d  %s\n", count, outcome.c_str());
    if (corpusshard::SumOverShards(compared)) {
        EXPECT_GT(compared, 0);
    }
}

} // namespace govpagesignaturegeneratorcorpustest
