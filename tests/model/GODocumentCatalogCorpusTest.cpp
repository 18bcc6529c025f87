// Every file of the corpus that both readers open: page layout, page mode, full screen, the
// viewer flags, the open action and the catalog's output intents (subtype, condition
// identifier, condition) as the model reads them, against pikepdf's (qpdf's) reading of the
// same catalog (catalog_corpus_reading.py).
#include "model/GODocument.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/native/GODPartNode.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace godocumentcatalogcorpustest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

std::string CatalogUtf8(const GString& text) {
    const std::string bytes = GString::ToStdString(text, GUtf8EncodingGet());
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 || c == '|')
            return "-";
    return bytes;
}

// One field per intent: "null", or subtype, condition identifier, condition and whether there
// is a profile, joined by "|".
std::string IntentFields(const GTable<GOOutputIntent*>& intents) {
    std::string line;
    for (int32_t i = 0; i < intents.GetCount(); ++i) {
        GOOutputIntent* intent = intents[i];
        if (intent == nullptr) {
            line += "\tnull";
            continue;
        }
        GBuffer subtype;
        GString identifier;
        GString condition;
        const std::string s = intent->GetSubtype(subtype)
                                  ? CatalogUtf8(GString(subtype, GUtf8EncodingGet(), false))
                                  : "-";
        const std::string id =
            intent->GetOutputConditionIdentifier(identifier) ? CatalogUtf8(identifier) : "-";
        const std::string c = intent->GetOutputCondition(condition) ? CatalogUtf8(condition) : "-";
        line += "\t" + s + "|" + id + "|" + c + "|" + (intent->HasDestOutputProfile() ? "P" : "-");
    }
    return line;
}

// The model's line in the script's format, without the path.
std::string ModelLine(GODocument& doc) {
    std::string line = std::to_string(doc.GetPageLayout()) + "\t" +
                       std::to_string(doc.GetPageMode()) + "\t" + (doc.IsFullScreen() ? "1" : "0") +
                       "\t";
    for (int32_t flag = 0; flag < 6; ++flag)
        line += doc.GetViewerPreference(flag) ? "1" : "0";
    GString label;
    int32_t kind = -1;
    double zoom = 0;
    if (doc.GetOpenAction(label, kind, zoom)) {
        char number[32];
        std::snprintf(number, sizeof number, "%g", zoom);
        line += "\t" + std::to_string(kind) + " " + number;
    } else {
        line += "\tbad";
    }
    GTable<GOOutputIntent*> intents;
    doc.GetOutputIntents(intents);
    line += IntentFields(intents);
    const int32_t pages = std::min(doc.GetPageCount(), 50);
    for (int32_t i = 0; i < pages; ++i) {
        const GSharedObject<GOPage> page = doc.GetPage(i);
        if (page->GetPageDict().Get("OutputIntents").GetType() != GAObjectImp::kArray)
            continue;
        GTable<GOOutputIntent*> pageIntents;
        page->GetOutputIntents(pageIntents);
        line += "\tp" + std::to_string(i) + IntentFields(pageIntents);
    }
    return line;
}

TEST(GODocumentCatalogCorpusTest, CatalogPropertiesReadAsPikepdfReadsThem) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    const std::vector<std::string> files =
        corpusfiles::CorpusPdfFiles(testtools::CorpusDir(), true);
    ASSERT_FALSE(files.empty());
    std::string command = std::string(pikepdffixtures::kPython) +
                          " " QZV_SOURCE_DIR "/tests/model/catalog_corpus_reading.py";
    for (const std::string& file : files)
        command += " '" + file + "'";
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(command + " 2>/dev/null", &output), 0);
    std::map<std::string, std::string> expected;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            expected[line.substr(0, tab)] = line.substr(tab + 1);
    }
    ASSERT_GT(expected.size(), files.size() / 2);
    ASSERT_TRUE(GOLibraryStartup());
    int compared = 0;
    for (const auto& [file, line] : expected) {
        try {
            GODocument doc{GPathName(file.c_str())};
            const std::string model = ModelLine(doc);
            EXPECT_EQ(model, line) << file;
            ++compared;
        } catch (const GException&) {
            // A file the model refuses to open is not compared.
        }
    }
    GOLibraryShutdown();
    EXPECT_GT(compared, static_cast<int>(expected.size()) * 9 / 10);
}

// The script's reading of one file, without the path; empty when it cannot read it.
std::string ScriptLine(const std::string& file) {
    std::string output;
    shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                 " " QZV_SOURCE_DIR "/tests/model/catalog_corpus_reading.py '" +
                                 file + "' 2>/dev/null",
                             &output);
    const size_t tab = output.find('\t');
    if (tab == std::string::npos)
        return "";
    std::string line = output.substr(tab + 1);
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

TEST(GODocumentCatalogCorpusTest, PageAndCatalogIntentsOfAPikepdfFileBeforeAndAfterAChange) {
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    std::unique_ptr<scratch::ScratchFolder> folder;
    pikepdffixtures::WriteFixtures("tests/model/make_output_intent_fixture.py", folder);
    const std::string file = folder->Path("intents.pdf");
    const std::string expected = ScriptLine(file);
    ASSERT_FALSE(expected.empty());
    ASSERT_TRUE(GOLibraryStartup());
    {
        GODocument doc{GPathName(file.c_str())};
        EXPECT_EQ(ModelLine(doc), expected);
        // The second page's array is shared with the third: a change copies it.
        GOOutputIntent* made =
            new GOOutputIntent(GADict(doc.GetPDFDoc(), GAObjectImp::kCreateIndirect));
        made->SetSubtype(GBuffer("GTS_PDFX"));
        made->SetOutputConditionIdentifier(GString("FOGRA51"));
        doc.GetPage(1)->SetOutputIntent(0, made);
        doc.RemoveOutputIntent(2);
        const std::string saved = folder->Path("saved.pdf");
        doc.SetSavePath(pikepdffixtures::PathOf(saved));
        doc.Save(nullptr);
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + saved + "' 2>&1", &output), 0)
            << output;
        EXPECT_EQ(ScriptLine(saved), "0\t0\t0\t000000\t0 100\tGTS_PDFX|FOGRA39|Coated|P\t"
                                     "GTS_PDFA1|-|sRGB|-\tp1\tGTS_PDFX|FOGRA51|-|-\tp2\t"
                                     "GTS_PDFX|CGATS TR 006|-|-");
    }
    GOLibraryShutdown();
}

} // namespace godocumentcatalogcorpustest
