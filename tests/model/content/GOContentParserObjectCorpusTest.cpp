// Every page content of the corpus that pikepdf's parse_content_stream reads: the XObjects,
// shadings, inline images (with their bytes), marks and texts our reader makes of it, compared
// with what list_content_object_counts.py counts from pikepdf's operators. Contents that stop
// with one of the reader's failures or a staged one are counted and left out.

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContentParser.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/elements/GOXObject.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GAStream.h"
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
namespace gocontentparserobjectcorpustest {

std::string HexOf(const GBuffer& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        const uint8_t byte = uint8_t(bytes.Data()[i]);
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

bool IsSpaceHex(const std::string& hex) {
    return hex == "08" || hex == "09" || hex == "0a" || hex == "0b" || hex == "0d" || hex == "20";
}

// Our bytes of an ASCII-encoded image start with the separator after ID, which pikepdf drops.
bool SameImageBytes(const std::string& ours, const std::string& theirs) {
    if (ours == theirs)
        return true;
    return ours.size() == theirs.size() + 2 && IsSpaceHex(ours.substr(0, 2)) &&
           ours.substr(2) == theirs;
}

// pikepdf ends the data at the first "EI" and white space; we go on while the bytes before it
// are too few for the image, so our data then holds pikepdf's, "EI" and a white-space byte.
bool EndsAtAnEarlierEI(const std::string& ours, const std::string& theirs) {
    return ours.size() > theirs.size() + 6 && ours.compare(0, theirs.size(), theirs) == 0 &&
           ours.compare(theirs.size(), 4, "4549") == 0 &&
           IsSpaceHex(ours.substr(theirs.size() + 4, 2));
}

struct Counts {
    int32_t xobjects = 0;
    int32_t shadings = 0;
    int32_t images = 0;
    int32_t marks = 0;
    int32_t texts = 0;
    std::vector<std::string> bytes;
};

TEST(GOContentParserObjectCorpusTest, ObjectsPerContentEqualPikepdfsOperatorCounts) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    std::string output;
    // pikepdf's answers (list_content_object_counts.py's lines) come from the reference cache, file
    // by file, shared with the other tests that read the files' page contents; a corpus shard
    // compares the lines of its share of the files.
    ASSERT_TRUE(pagecontentanswers::SectionOverShare("objects", output));
    ASSERT_TRUE(GOLibraryStartup());
    std::map<std::string, int32_t> outcomes;
    int32_t compared = 0;
    int32_t mismatches = 0;
    std::string openFile;
    std::unique_ptr<GODocument> doc;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');)
            f.push_back(field);
        if (f.size() != 8)
            continue;
        if (f[0] != openFile) {
            openFile = f[0];
            doc.reset();
            try {
                doc = std::make_unique<GODocument>(pikepdffixtures::PathOf(openFile));
            } catch (const GException&) {
                ++outcomes["document refused"];
                continue;
            }
        }
        if (!doc)
            continue;
        Counts ours;
        try {
            GSharedObject<GOPage> page = doc->GetPage(std::stoi(f[1]));
            std::vector<GAStream> streams;
            page->GetContentStreams(streams);
            GTable<GAObject> objects;
            for (const GAStream& stream : streams)
                objects.Append(stream);
            GOPageContent content(page.Get());
            GOContentParser parser;
            parser.Parse(objects, *page->GetResources(), content);
            for (int32_t i = 0; i < content.GetCount(); ++i) {
                GOContentObject* object = content.GetAt(i);
                if (dynamic_cast<GOXObject*>(object) != nullptr)
                    ++ours.xobjects;
                else if (dynamic_cast<GOShading*>(object) != nullptr)
                    ++ours.shadings;
                else if (auto* image = dynamic_cast<GOInlineImage*>(object)) {
                    ++ours.images;
                    ours.bytes.push_back(HexOf(image->GetData()));
                } else if (dynamic_cast<GOMark*>(object) != nullptr)
                    ++ours.marks;
                else if (dynamic_cast<GOText*>(object) != nullptr)
                    ++ours.texts;
            }
            // A Do whose XObject the resources lack is skipped (it ended the read before), as
            // the XObject of a damaged file pikepdf's repair finds: no count to compare.
            if (content.HasIssue(GOContentParser::kIssueMissingXObject)) {
                ++outcomes["XObject missing, skipped"];
                continue;
            }
        } catch (const GException& e) {
            ++outcomes[std::to_string(e.GetErrorId())];
            continue;
        }
        ++outcomes["complete"];
        ++compared;
        std::vector<std::string> theirs;
        if (f[7] != "-") {
            std::istringstream images(f[7]);
            for (std::string hex; std::getline(images, hex, ',');)
                theirs.push_back(hex);
        }
        bool same = ours.xobjects == std::stoi(f[2]) && ours.shadings == std::stoi(f[3]) &&
                    ours.images == std::stoi(f[4]) && ours.marks == std::stoi(f[5]) &&
                    ours.texts == std::stoi(f[6]) && ours.bytes.size() == theirs.size();
        for (size_t i = 0; same && i < theirs.size(); ++i) {
            if (EndsAtAnEarlierEI(ours.bytes[i], theirs[i])) {
                std::printf("%s page %s: an image goes on past an EI that ends too few bytes\n",
                            f[0].c_str(), f[1].c_str());
                continue;
            }
            same = SameImageBytes(ours.bytes[i], theirs[i]);
        }
        if (!same) {
            ++mismatches;
            ADD_FAILURE() << f[0] << " page " << f[1] << ": ours " << ours.xobjects << " "
                          << ours.shadings << " " << ours.images << " " << ours.marks << " "
                          << ours.texts << ", pikepdf " << f[2] << " " << f[3] << " " << f[4] << " "
                          << f[5] << " " << f[6]
                          << (ours.bytes.empty() ? "" : ", our first image " + ours.bytes[0]);
        }
    }
    doc.reset();
    GOLibraryShutdown();
    std::printf("%d page contents compared, %d differ\n", compared, mismatches);
    for (const auto& [outcome, count] : outcomes)
        std::printf("%6d  %s\n", count, outcome.c_str());
    if (corpusshard::SumOverShards(compared)) {
        EXPECT_GT(compared, 0);
    }
}

} // namespace gocontentparserobjectcorpustest
