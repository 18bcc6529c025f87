// Every corpus file with optional content: the layers and their states under the default
// configuration, as the model reads them, against what qpdf --json shows of /OCProperties; and
// the membership dictionaries and layers the pages' /Properties name are read without failing
// beyond the object layer's exceptions.
#include "model/resources/GOOCProperties.h"
#include "tests/FileBytes.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/elements/GOOCGroup.h"
#include "model/native/GOOCGroupBase.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/OCTestSupport.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace gooccorpustest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

// Files whose bytes show optional content, or an object stream that may hide it.
std::vector<std::string> Candidates() {
    std::vector<std::string> found;
    for (const std::string& file : corpusfiles::CorpusPdfFiles(testtools::CorpusDir(), false)) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes = filebytes::ReadStream(in);
        if (bytes.find("OCProperties") != std::string::npos ||
            bytes.find("ObjStm") != std::string::npos)
            found.push_back(file);
    }
    return found;
}

// "name|state" lines per file, as the model reads them; a refusal is one line "refused <id>".
std::string ModelStates(const std::string& file) {
    std::string lines;
    try {
        GODocument doc{GPathName(file.c_str())};
        GOOCProperties props(&doc, doc.GetPDFDoc().GetRoot().GetDict("OCProperties"));
        GDict<GOOCGroup*, bool> state;
        props.FillVisibilityState(state);
        GTable<GOOCGroup*> groups;
        props.GetOCGroups(groups);
        for (int32_t i = 0; i < groups.GetCount(); ++i) {
            std::string name = "?";
            try {
                name = octest::Utf8(groups[i]->GetName());
            } catch (const GException&) {
            }
            lines += name + "|" + (groups[i]->IsVisible(state) ? "1" : "0") + "\n";
        }
        // What the pages' marked content may name is read as well.
        const int32_t pages = doc.GetPageCount();
        for (int32_t p = 0; p < pages && p < 16; ++p) {
            try {
                const GADict properties =
                    doc.GetPage(p)->GetPageDict().GetDict("Resources").GetDict("Properties");
                GADictIterator it(properties);
                GName key;
                GAObject value;
                while (it.Next(key, value)) {
                    if (GOOCGroupBase* item = props.GetItem(value)) {
                        item->IsVisible(state);
                        GString text;
                        try {
                            item->Describe(text);
                        } catch (const GException&) {
                        }
                    }
                }
            } catch (const GException&) {
            }
        }
    } catch (const GException& e) {
        lines += "refused " + std::to_string(e.GetErrorId()) + "\n";
    }
    return lines;
}

TEST(GOOCCorpusTest, DefaultStatesAgreeWithQpdf) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    ASSERT_TRUE(GOLibraryStartup());
    std::string command = std::string(pikepdffixtures::kPython) +
                          " " QZV_SOURCE_DIR "/tests/model/resources/list_oc_states.py";
    for (const std::string& file : Candidates())
        command += " '" + file + "'";
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << output;
    std::map<std::string, std::string> expected;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const size_t bar = line.find('|');
        ASSERT_NE(bar, std::string::npos) << line;
        expected[line.substr(0, bar)] += line.substr(bar + 1) + "\n";
    }
    EXPECT_GE(expected.size(), 5u) << "the corpus should hold files with layers";
    for (const auto& entry : expected) {
        SCOPED_TRACE(entry.first);
        EXPECT_EQ(ModelStates(entry.first), entry.second);
    }
    GOLibraryShutdown();
}

} // namespace gooccorpustest
