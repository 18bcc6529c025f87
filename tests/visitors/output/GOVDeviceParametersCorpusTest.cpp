// The transfer-function rewrite over the corpus files that name TR or TR2: what it removes
// pikepdf had found, the saved file passes qpdf as the original did, and no transfer entry is
// left for the walk to find. Damaged files end in the object layer's exceptions, never a crash.
#include "visitors/output/GOVChangeRemoveTR.h"
#include "visitors/output/GOVSelectTransfer.h"

#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govdeviceparameterscorpustest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

// The corpus files whose bytes name TR or TR2 as a key.
std::vector<std::string> TransferCandidates() {
    static const testregex::Regex kKey("/TR2?[^A-Za-z0-9]");
    std::vector<std::string> found;
    for (const std::string& file : testtools::SmallCorpusPdfs(4 << 20)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        if (kKey.Search(text))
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
            if (QpdfCheck(file) == 0) {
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
