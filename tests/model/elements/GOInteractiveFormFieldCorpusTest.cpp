// Full names of the form fields of the corpus against qpdf's form listing: every field entry
// qpdf lists whose own dictionary and every /Parent above it carry a partial name (where qpdf
// and the model agree on what a full name is; qpdf leaves nameless parts out) has the full name
// qpdf gives. Each file runs in a child process (a worker that takes one file after another), so
// that a crash or a hang names the file.
#include "model/elements/GOInteractiveFormField.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/CorpusChildren.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gointeractiveformfieldcorpustest {

constexpr unsigned kSecondsPerFile = 120;
constexpr size_t kParallelChildren = 3;

std::string Hex(const std::string& bytes) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The field of the dictionary with fields for its /Parent chain; null when a dictionary of the
// chain has no /T or the chain comes back to itself.
GSharedObject<GOInteractiveFormField> NamedChain(const GADict& dict) {
    std::vector<GADict> chain;
    for (GAObject at = dict; !at.IsNull(); at = GADict(at).Get("Parent")) {
        if (at.GetType() != GAObjectImp::kDict || !GADict(at).HasKey("T"))
            return GSharedObject<GOInteractiveFormField>();
        for (const GADict& earlier : chain) {
            if (earlier == at)
                return GSharedObject<GOInteractiveFormField>();
        }
        chain.emplace_back(at);
    }
    GSharedObject<GOInteractiveFormField> field;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        field = GSharedObject<GOInteractiveFormField>(new GOInteractiveFormField(*it, field.Get()));
    return field;
}

// Reports "<object number> x<full name in hex>" per named entry, "<object number> -" for the
// others, or "refused" when the file does not open.
std::string ReportOf(const std::string& file, const std::vector<int>& objects) {
    alarm(kSecondsPerFile);
    std::string report;
    try {
        GODocument doc{GPathName(file.c_str())};
        for (int number : objects) {
            std::string name = "-";
            try {
                const GAObject object = doc.GetPDFDoc().GetObject(static_cast<uint32_t>(number));
                if (object.GetType() == GAObjectImp::kDict) {
                    const GSharedObject<GOInteractiveFormField> field = NamedChain(GADict(object));
                    if (!field.IsNull())
                        name = "x" +
                               Hex(GString::ToStdString(field->GetFullName(), GUtf8EncodingGet()));
                }
            } catch (const GAException&) {
                name = "-";
            }
            report += std::to_string(number) + " " + name + "\n";
        }
    } catch (const GAException&) {
        report = "refused\n";
    }
    return report;
}

TEST(GOInteractiveFormFieldCorpusTest, FullNamesAsQpdfGivesThem) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    const std::string corpus = testtools::CorpusDir();
    std::vector<std::string> files = corpusfiles::CorpusPdfFiles(corpus, true);
    if (const char* only = std::getenv("QZV_CORPUS_ONLY"))
        corpusfiles::KeepFilesNaming(files, only);
    std::string command = std::string(pikepdffixtures::kPython) +
                          " " QZV_SOURCE_DIR "/tests/model/corpus_field_names.py";
    for (const std::string& file : files)
        command += " '" + file + "'";
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(command + " 2>/dev/null", &output), 0);
    // file index -> (object number, qpdf's full name in hex), in qpdf's order.
    std::map<size_t, std::vector<std::pair<int, std::string>>> expected;
    std::istringstream lines(output);
    size_t index = 0;
    int number = 0;
    std::string name;
    while (lines >> index >> number >> name)
        expected[index].emplace_back(number, name);
    std::vector<size_t> withForms;
    for (const auto& entry : expected)
        withForms.push_back(entry.first);

    ASSERT_TRUE(GOLibraryStartup());
    std::vector<corpuschildren::ChildEnd> ends;
    ASSERT_TRUE(corpuschildren::RunInWorkers(
        withForms.size(), kParallelChildren,
        [&](size_t i) {
            std::vector<int> objects;
            for (const auto& field : expected[withForms[i]])
                objects.push_back(field.first);
            return ReportOf(files[withForms[i]], objects);
        },
        ends));
    GOLibraryShutdown();

    int compared = 0;
    int unnamed = 0;
    int refused = 0;
    for (size_t i = 0; i < withForms.size(); ++i) {
        const std::string& file = files[withForms[i]];
        SCOPED_TRACE(file);
        EXPECT_FALSE(ends[i].crashed);
        EXPECT_FALSE(ends[i].timedOut);
        if (ends[i].report == "refused\n") {
            ++refused;
            continue;
        }
        std::map<int, std::string> ours;
        std::istringstream report(ends[i].report);
        while (report >> number >> name)
            ours[number] = name;
        for (const auto& field : expected[withForms[i]]) {
            const auto found = ours.find(field.first);
            ASSERT_NE(found, ours.end()) << "object " << field.first;
            if (found->second == "-") {
                ++unnamed;
                continue;
            }
            ++compared;
            EXPECT_EQ(found->second, field.second) << "object " << field.first;
        }
    }
    std::printf("[field corpus] files with forms %zu refused %d; names compared %d, entries "
                "with a nameless part %d\n",
                withForms.size(), refused, compared, unnamed);
    EXPECT_GT(compared, 0);
}

} // namespace gointeractiveformfieldcorpustest
