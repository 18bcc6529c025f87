// The CMap and CIDToGIDMap checks over the corpus files that name Type 0 fonts: per file, a
// finding where pikepdf sees a page's own text use such a font, and none where pikepdf finds no
// such font in the file at all. Damaged files end a hook with an exception the visitor's handler
// takes, never a crash.
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/FileBytes.h"
#include "tests/TestTools.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/conformance/CorpusProbeAnswers.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/conformance/GOVCheckType0CMap.h"
#include "visitors/conformance/GOVCheckType2CIDToGIDMap.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfontglyphcorpustest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

// Counts the text objects the walk hands over in a composite font: where it sees none, the
// reader lost the page's text, and what pikepdf finds there cannot be asked of the checks.
class CompositeTextCounter : public GOVDefaultCheck {
public:
    CompositeTextCounter() { GetDefaultStrategy().AddKinds(GOObjectKindSet(83)); }
    GOVisitorBase* Clone() const override { return new CompositeTextCounter(*this); }
    void GetName(GString& out) const override { out = GString(); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    void CheckTextBase(GOTextBase* text) override {
        if (text && text->GetFontResource() && text->GetFontResource()->GetFontType() == 3)
            ++mTexts;
    }
    int GetTexts() const { return mTexts; }

private:
    int mTexts = 0;
};

class GOVFontGlyphCorpusTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        RunListTest::SetUp();
        GOObjectFactory::Instance()->SetParsedStreamManager(&mCMaps);
    }
    void TearDown() override {
        GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        RunListTest::TearDown();
    }

    // The corpus files whose bytes name a Type 0 font.
    static std::vector<std::string> Candidates() {
        std::vector<std::string> found;
        for (const std::string& file : testtools::SmallCorpusPdfs(4 << 20))
            if (filebytes::ReadFile(file).find("/Type0") != std::string::npos)
                found.push_back(file);
        return found;
    }

    // The four counts of font_probe.py for each of the files; empty where pikepdf cannot read
    // the file.
    static std::vector<std::vector<int>> Probes(const std::vector<std::string>& files) {
        std::vector<corpusprobeanswers::Ask> asks;
        for (const std::string& file : files)
            asks.push_back({file, {}});
        std::vector<std::vector<int>> probes;
        for (const std::string& output : corpusprobeanswers::Answers(
                 QZV_SOURCE_DIR "/tests/visitors/conformance/font_probe.py", asks)) {
            std::istringstream numbers(output);
            std::vector<int> counts;
            for (int count = 0; numbers >> count;)
                counts.push_back(count);
            probes.push_back(counts.size() == 4 ? counts : std::vector<int>());
        }
        return probes;
    }

    // The instances of the record configuration that configuration picks from the check, after
    // a run over the file.
    template <class Check, class Pick>
    int Findings(const Check& prototype, GODocument& document, Pick configuration) {
        const_cast<Check&>(prototype).SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&prototype}, entries);
        Run(entries, document);
        Check* run = EntryOf<Check>(entries);
        return run ? Instances(document, configuration(*run)) : -1;
    }

    cmaptest::RecordingManager mCMaps;
};

TEST_F(GOVFontGlyphCorpusTest, CMapAndCIDToGIDMapChecksAgreeWithPikepdf) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    QZV_NEED(!cmaptest::PublishedPath("Identity-H").empty(), "poppler-data's CMaps");
    int judged = 0;
    int reportedFiles = 0;
    int unread = 0;
    const std::vector<std::string> files = Candidates();
    const std::vector<std::vector<int>> probes = Probes(files);
    for (size_t k = 0; k < files.size(); ++k) {
        const std::string& file = files[k];
        SCOPED_TRACE(file);
        const std::vector<int>& probe = probes[k];
        if (probe.empty())
            continue;
        std::unique_ptr<GODocument> document;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(file));
            document->GetPageCount();
        } catch (const GException&) {
            continue;
        }
        int seen = 0;
        Findings(CompositeTextCounter(), *document, [&seen](CompositeTextCounter& run) {
            seen = run.GetTexts();
            return run.GetRecordConfiguration();
        });
        const bool textsSeen = seen > 0;
        unread += !textsSeen && probe[0] + probe[2] > 0;
        const int maps =
            Findings(GOVCheckType2CIDToGIDMap(), *document, [](GOVCheckType2CIDToGIDMap& check) {
                return check.GetRecordConfiguration();
            });
        if (probe[0] > 0 && textsSeen) {
            EXPECT_GT(maps, 0);
        }
        if (probe[1] == 0) {
            EXPECT_EQ(maps, 0);
        }
        const int notEmbedded =
            Findings(GOVCheckType0CMap(1), *document,
                     [](GOVCheckType0CMap& check) { return check.GetNotEmbeddedConfiguration(); });
        if (probe[2] > 0 && textsSeen) {
            EXPECT_GT(notEmbedded, 0);
        }
        if (probe[3] == 0) {
            EXPECT_EQ(notEmbedded, 0);
        }
        reportedFiles += maps > 0 || notEmbedded > 0;
        ++judged;
    }
    // Files whose composite-font text the reader does not see stay few.
    EXPECT_LE(unread, 3);
    EXPECT_GT(judged, 20);
    EXPECT_GT(reportedFiles, 0);
}

} // namespace govfontglyphcorpustest
