// The transfer-function rewrite over the corpus files that name TR or TR2: what it removes
// pikepdf had found, the saved file passes qpdf as the original did, and no transfer entry is
// left for the walk to find. Damaged files end in the object layer's exceptions, never a crash.
#include "visitors/output/GOVChangeRemoveTR.h"
#include "visitors/output/GOVSelectTransfer.h"

#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "tests/OptimizedLoop.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace govdeviceparameterscorpustest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

// The pattern of a TR or TR2 key: its name and a byte that ends it.
const char* const kTransferKey = "/TR2?[^A-Za-z0-9]";

bool IsLetterOrDigit(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether text holds a match of kTransferKey, found by a scan for "/TR" instead of the regular
// expression, which took some forty seconds over the corpus's bytes under the sanitizers.
QZV_OPTIMIZED_TEST_LOOP bool NamesTransferKey(const std::string& text) {
    const size_t size = text.size();
    for (size_t at = text.find("/TR"); at != std::string::npos; at = text.find("/TR", at + 1)) {
        const size_t next = at + 3;
        if (next < size && !IsLetterOrDigit(static_cast<unsigned char>(text[next])))
            return true;
        if (next + 1 < size && text[next] == '2' &&
            !IsLetterOrDigit(static_cast<unsigned char>(text[next + 1])))
            return true;
    }
    return false;
}

TEST(GOVDeviceParametersCorpusTest, TheKeyScanFindsWhatThePatternFinds) {
    const testregex::Regex key(kTransferKey);
    const std::string cases[] = {
        "",          "/TR",        "/TR ",         "/TR/Identity", "/TR2/Default",
        "/TR2",      "/TR2 ",      "/TR2X",        "/TR20 ",       "/TRX /TR\n",
        "/TRa/TR2b", "/TR2\n",     "/TRS /TR2#20", "//TR2(/TR3)/", "/T R",
        "/tr /TR\t", "/TR22 /TR_", "/TR2/TR",      "/TR/TR2",      std::string("x/TR\0", 5),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NamesTransferKey(text), key.Search(text));
    }
}

// The corpus files whose bytes name TR or TR2 as a key.
std::vector<std::string> TransferCandidates() {
    std::vector<std::string> found;
    for (const std::string& file : testtools::SmallCorpusPdfs(4 << 20)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        if (NamesTransferKey(text))
            found.push_back(file);
    }
    return found;
}

// pikepdf's two flags: some graphics state reachable from the pages holds TR or a TR2 other
// than null; one holds TR or a TR2 other than /Default. Empty when pikepdf cannot read it.
std::string PikepdfTransfers(const std::string& file) {
    std::string output;
    shellcommand::RunCommand(std::string("timeout 60 ") + pikepdffixtures::kPython +
                                 " " QZV_SOURCE_DIR "/tests/visitors/conformance/blend_probe.py '" +
                                 file + "' transfer 2>/dev/null",
                             &output);
    return output;
}

int QpdfCheck(const std::string& file) {
    std::string output;
    return shellcommand::RunCommand("qpdf --check '" + file + "' >/dev/null 2>&1", &output);
}

TEST(GOVDeviceParametersCorpusTest, TheTransferRewriteRemovesWhatPikepdfFinds) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    int judged = 0;
    int changed = 0;
    for (const std::string& file : TransferCandidates()) {
        SCOPED_TRACE(file);
        const std::string flags = PikepdfTransfers(file);
        if (flags.empty())
            continue;
        // qpdf's check of the file as it is, asked once for both rewrites.
        std::optional<int> originalCheck;
        for (bool keepDefault : {false, true}) {
            SCOPED_TRACE(keepDefault);
            const std::string output =
                folder.Path(std::to_string(judged) + (keepDefault ? "-4.pdf" : "-3.pdf"));
            bool removed = false;
            try {
                GODocument document(pikepdffixtures::PathOf(file));
                removed =
                    GOVChangeRemoveTR::RemoveTransfersInPageTree(document.GetPDFDoc(), keepDefault);
                EXPECT_FALSE(
                    GOVSelectTransfer::HasTransferInPageTree(document.GetPDFDoc(), keepDefault));
                document.SetSavePath(pikepdffixtures::PathOf(output));
                document.Save(nullptr);
            } catch (const GException&) {
                continue;
            }
            // What the walk removed, pikepdf had found.
            if (removed) {
                EXPECT_EQ(flags.substr(0, 1), "1") << flags;
                if (!keepDefault)
                    ++changed;
            }
            if (!originalCheck)
                originalCheck = QpdfCheck(file);
            if (*originalCheck == 0) {
                EXPECT_EQ(QpdfCheck(output), 0);
            }
            GODocument saved(pikepdffixtures::PathOf(output));
            EXPECT_FALSE(GOVSelectTransfer::HasTransferInPageTree(saved.GetPDFDoc(), keepDefault));
        }
        ++judged;
    }
    EXPECT_GT(judged, 0);
    EXPECT_GT(changed, 0);
}

} // namespace govdeviceparameterscorpustest
