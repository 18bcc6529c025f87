// The version keys and the output-intent sub-checks over the real-PDF corpus against the same
// rules applied to what qpdf and exiftool read from each file (pdfx_corpus_reference.py): every
// file's masks for every code and its PDF/A flavours, and every output intent of the catalog and
// of the pages under every version. Files the engine cannot open are left out.
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/resources/GOOutputIntent.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "visitors/services/GOPDFXOutputIntentChecks.h"
#include "visitors/services/GOPDFXVersionKeys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopdfxcorpustest {

using pikepdffixtures::PathOf;

constexpr off_t kMaxFileSize = 1 << 20;
constexpr int32_t kFirstVersion = -1;
constexpr int32_t kVersionCount = 13;
constexpr int32_t kUntouched = 99;

std::vector<std::string> Fields(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, separator))
        fields.push_back(field);
    return fields;
}

// "code:kind" pairs, kind "." for an out value left alone, as the engine writes them.
std::string Pair(int32_t code, int32_t kind) {
    return std::to_string(code) + ":" + (kind == kUntouched ? "." : std::to_string(kind));
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : ",") + item;
    return out;
}

struct EngineIntent {
    std::string profile;
    std::string reference;
    std::string registry;
    std::string condition;
};

EngineIntent CheckIntent(const GOOutputIntent& intent) {
    std::vector<std::string> profile;
    std::vector<std::string> reference;
    std::vector<std::string> registry;
    for (int32_t i = 0; i < kVersionCount; ++i) {
        const int32_t version = kFirstVersion + i;
        int32_t kind = kUntouched;
        const int32_t code = GOPDFXSupport::CheckDestOutputProfile(intent, version, kind);
        profile.push_back(Pair(code, kind));
        kind = kUntouched;
        const int32_t refCode = GOPDFXSupport::CheckDestOutputProfileRef(intent, version, kind);
        reference.push_back(Pair(refCode, kind));
        GString identifier;
        GString registryName;
        registry.push_back(std::to_string(GOPDFXSupport::CheckOutputConditionRegistry(
            intent, version, identifier, registryName)));
    }
    return {Joined(profile), Joined(reference), Joined(registry),
            std::to_string(GOPDFXSupport::CheckOutputIntentCondition(intent))};
}

// The owner's output intents: "catalog" or a page number.
bool IntentsOf(GODocument& doc, const std::string& owner, GTable<GOOutputIntent*>& intents) {
    try {
        if (owner == "catalog") {
            doc.GetOutputIntents(intents);
        } else {
            const int32_t page = std::stoi(owner);
            if (page >= doc.GetPageCount())
                return false;
            doc.GetPage(page)->GetOutputIntents(intents);
        }
        return true;
    } catch (const GException&) {
        return false;
    }
}

TEST(GOPDFXCorpusTest, KeysAndOutputIntentsAgreeWithQpdfAndExiftool) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf", "exiftool");
    scratch::ScratchFolder folder;
    const std::vector<std::string> files = testtools::SmallCorpusPdfs(kMaxFileSize);
    ASSERT_FALSE(files.empty());
    const std::string list = folder.Path("files.txt");
    {
        std::ofstream out(list);
        for (const std::string& file : files)
            out << file << "\n";
    }
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/services/pdfx_corpus_reference.py '" +
                                           list + "' 2>/dev/null",
                                       &output),
              0);

    std::map<std::string, std::unique_ptr<GODocument>> open;
    auto documentOf = [&](const std::string& path) -> GODocument* {
        auto found = open.find(path);
        if (found != open.end())
            return found->second.get();
        std::unique_ptr<GODocument> doc;
        try {
            doc = std::make_unique<GODocument>(PathOf(path));
        } catch (const GException&) {
        }
        // Only the file of the lines being read stays open.
        open.clear();
        return (open[path] = std::move(doc)).get();
    };

    int32_t files_compared = 0;
    int32_t intents_compared = 0;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> fields = Fields(line, '\t');
        if (fields.size() < 2 || fields[0] == "S")
            continue;
        GODocument* doc = documentOf(fields[1]);
        if (doc == nullptr)
            continue;
        SCOPED_TRACE(line);
        if (fields[0] == "K" && fields.size() == 4) {
            std::vector<std::string> masks;
            for (int32_t i = 0; i < kVersionCount; ++i)
                masks.push_back(
                    std::to_string(GOPDFXSupport::CheckVersionKeys(*doc, kFirstVersion + i)));
            std::vector<std::string> flavours;
            for (int32_t flavour = -1; flavour <= 5; ++flavour)
                flavours.push_back(GOPDFXSupport::IsPDFAFlavour(*doc, flavour) ? "1" : "0");
            EXPECT_EQ(Joined(masks), fields[2]);
            EXPECT_EQ(Joined(flavours), fields[3]);
            ++files_compared;
        } else if (fields[0] == "I" && fields.size() == 8) {
            GTable<GOOutputIntent*> intents;
            const int32_t index = std::stoi(fields[3]);
            ASSERT_TRUE(IntentsOf(*doc, fields[2], intents));
            ASSERT_LT(index, intents.GetCount());
            const EngineIntent engine = CheckIntent(*intents[index]);
            EXPECT_EQ(engine.profile, fields[4]);
            EXPECT_EQ(engine.reference, fields[5]);
            EXPECT_EQ(engine.registry, fields[6]);
            EXPECT_EQ(engine.condition, fields[7]);
            ++intents_compared;
        }
    }
    // Most of the corpus is compared, and the files with output intents are many.
    if (corpusshard::SumOverShards(files_compared, intents_compared)) {
        EXPECT_GE(files_compared, 600);
        EXPECT_GE(intents_compared, 5);
        RecordProperty("comparedFiles", files_compared);
        RecordProperty("comparedIntents", intents_compared);
    }
}

} // namespace gopdfxcorpustest
