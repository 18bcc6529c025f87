// The blending colour-space check over corpus files that name a transparency group: the
// prototype reports exactly the pages qpdf's JSON shows without a blending colour space (no
// /Group, or one without /CS). Damaged files end in exceptions, never a crash.
#include "visitors/output/GOVCheckBlendingColorSpace.h"

#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace govblendingcolorspacecorpustest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;

// Corpus files whose bytes name /Group, at most the count given.
std::vector<std::string> GroupCandidates(size_t most) {
    std::vector<std::string> found;
    for (const std::string& file : testtools::SmallCorpusPdfs(2 << 20)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (bytes.str().find("/Group") != std::string::npos)
            found.push_back(file);
        if (found.size() == most)
            break;
    }
    return found;
}

// Per page, 1 when it has a group with a blending space; empty when qpdf cannot read the file.
std::vector<int> QpdfPageSpaces(const std::string& file) {
    std::string output;
    shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                 " " QZV_SOURCE_DIR "/tests/visitors/output/page_group_probe.py '" +
                                 file + "' 2>/dev/null",
                             &output);
    std::vector<int> spaces;
    std::istringstream lines(output);
    for (int value; lines >> value;)
        spaces.push_back(value);
    return spaces;
}

class BlendingCorpusTest : public runlistfixture::RunListTest {};

TEST_F(BlendingCorpusTest, PagesWithoutBlendingSpaceAreThoseQpdfShows) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    int judged = 0;
    for (const std::string& file : GroupCandidates(200)) {
        SCOPED_TRACE(file);
        const std::vector<int> spaces = QpdfPageSpaces(file);
        if (spaces.empty())
            continue;
        GOVCheckBlendingColorSpace check;
        check.SetSeverity(GrDefaultLogging::kWarning);
        std::vector<int> reported;
        try {
            GODocument document(pikepdffixtures::PathOf(file));
            Entries entries;
            runlistfixture::Expand({&check}, entries);
            Run(entries, document);
            for (const auto& entry : entries)
                if (entry->GetKind() == GOVisitorBase::kCheck)
                    reported = PageInstances(
                        document, static_cast<GOVCheckBlendingColorSpace&>(*entry).GetConfiguration(
                                      GOVCheckBlendingColorSpace::kPagePresence));
        } catch (const GException&) {
            // A file our reader refuses is not judged.
            continue;
        }
        ASSERT_EQ(reported.size(), spaces.size());
        for (size_t page = 0; page < spaces.size(); ++page)
            EXPECT_EQ(reported[page], spaces[page] ? 0 : 1) << "page " << page + 1;
        ++judged;
    }
    EXPECT_GT(judged, 10);
}

} // namespace govblendingcolorspacecorpustest
