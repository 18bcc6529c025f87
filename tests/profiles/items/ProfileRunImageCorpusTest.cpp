// The image compression, bit-depth and resolution items run through profiles over corpus files
// chosen by what pdfimages -list shows of them (JBIG2, CCITT, JPEG, JPEG 2000, RunLength, Flate
// and unfiltered images; 1-bit, grey, colour, Indexed and 16-bit images; image masks and soft
// masks): what each check reports, as the report database stores it, agrees one to one, file by
// file, with the images pdfimages -list and qpdf --json show (tests/profiles/items/
// image_items_probe.py): per filter mask of the ticked kinds, 16 bits per component, and above
// 150 ppi among the images of at least 64 pixels each way.

#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/CorpusShard.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "visitors/fontsimages/GOVCheckImageResolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The files, each with what pdfimages -list shows of it that it was chosen for.
const struct {
    const char* file;
    const char* shown;
} kImageCorpusFiles[] = {
    {"pdfjs/bitmap-mmr.pdf", "jbig2"},
    {"pdfjs/bitmap-halftone.pdf", "jbig2"},
    {"pdfjs/bitmap-symbol-textrefine.pdf", "jbig2"},
    {"pdfjs/ccitt_EndOfBlock_false.pdf", "ccitt"},
    {"pdfjs/issue1985.pdf", "ccitt"},
    {"pdfjs/issue13372.pdf", "stencil"},
    {"pdfjs/issue13561_reduced.pdf", "stencil"},
    {"pdfjs/issue17147.pdf", "stencil"},
    {"pdfjs/bug_jpx.pdf", "jpx"},
    {"pdfjs/issue12213.pdf", "jpx"},
    {"pdfjs/jp2k-resetprob.pdf", "jpx"},
    {"pdfjs/issue19326.pdf", "jpx"},
    {"pdfjs/bug1703683_page2_reduced.pdf", "jpeg"},
    {"pdfjs/bug1708040.pdf", "jpeg"},
    {"pdfjs/bug1815476.pdf", "jpeg"},
    {"pdfjs/bigboundingbox.pdf", "smask"},
    {"pdfjs/images.pdf", "smask"},
    {"pdfjs/bug1868759.pdf", "smask"},
    {"pdfjs/bug1771477.pdf", "icc"},
    {"qpdf/png-filters.pdf", "16"},
    {"qpdf/png-filters-decoded.pdf", "16"},
    {"pdfjs/issue2761.pdf", "index"},
    {"pdfjs/chrome-text-selection-markedContent.pdf", "index"},
    {"pdfjs/issue14627.pdf", "rgb"},
    {"pdfjs/bug1669099.pdf", "rgb"},
    {"pdfjs/colorspace_atan.pdf", "devn"},
};

// The files where a check finds images that pdfimages -list does not list: mutool trace draws
// more images there than pdfimages lists (an image in a tiling pattern's cell filling an image
// mask, images outside the page's own content). The check's counts and the probe's are as
// written.
const struct {
    const char* file;
    const char* check;
    std::vector<int> found;
    std::vector<int> expected;
} kImageCorpusKnown[] = {
    {"pdfjs/issue13561_reduced.pdf", "compression", {1}, {}},
    {"pdfjs/bug1771477.pdf", "compression", {4}, {2}},
};

int32_t ImageCorpusResolutionID() {
    return GOVCheckImageResolution(1, 2, 150, true).GetID();
}

class ProfileRunImageCorpusTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdfimages", "mutool", pikepdffixtures::kPython);
        QZV_NEED_CORPUS();
        ProfileRunTest::SetUp();
    }

    // The items of the types with every compression kind ticked, the resolution item above 150
    // ppi leaving out images under 64 pixels and soft masks; the general item reporting no
    // inventory.
    void MakeCorpusProfile(const std::string& name, const std::vector<int32_t>& types) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            const std::map<int32_t, std::vector<int32_t>> kinds = {
                {111, {26001, 26002, 26003, 26004, 26005, 26006}},
                {112, {26007, 26008, 26009, 26010, 26011, 26012}},
                {137, {26037, 26040}},
            };
            for (const int32_t type : types) {
                const int32_t category = GpetProfileItemManager::GetCategory(type);
                tool.AddItem(category, type, -1);
                tool.GetProfile()->SetCategoryOn(category, true);
                GpetProfileItem& item = *tool.FindItems(category)->back();
                ASSERT_EQ(item.GetID(), type);
                const auto own = kinds.find(type);
                if (own != kinds.end())
                    for (const int32_t key : own->second)
                        item.SetSetting(key, MakeSettingValue<bool>(true));
                if (type == 137)
                    item.SetSetting(26030, MakeSettingValue<int32_t>(150));
            }
        });
    }

    // The probe's numbers of the mode for the file (a corpus file: from the reference cache), in
    // its order.
    static std::vector<int> Numbers(const char* mode, const std::string& file) {
        const std::string script = QZV_SOURCE_DIR "/tests/profiles/items/image_items_probe.py";
        std::string output;
        const int status = referencecache::Run(
            std::string(pikepdffixtures::kPython) + " " + script + " " + mode + " " +
                profilerun::Quote(file) + " 2>/dev/null",
            {script, file}, "qpdf --version; pdfimages -v 2>&1; mutool -v 2>&1", &output);
        EXPECT_EQ(status, 0) << mode;
        std::vector<int> out;
        std::istringstream in(output);
        for (int count = 0; in >> count;)
            out.push_back(count);
        return out;
    }

    // The probe's counts of the mode for the file, without those of nothing, sorted.
    static std::vector<int> Expected(const char* mode, const std::string& file) {
        std::vector<int> out;
        for (const int count : Numbers(mode, file))
            if (count > 0)
                out.push_back(count);
        std::sort(out.begin(), out.end());
        return out;
    }

    static std::vector<int> Found(const std::vector<profilerun::Finding>& findings,
                                  int32_t visitorID) {
        std::vector<int> out;
        for (const profilerun::Finding& f : findings)
            if (f.visitorID == visitorID)
                out.push_back(f.instances);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ProfileRunImageCorpusTest, ChecksReportTheImagesTheToolsShow) {
    MakeCorpusProfile("colour.vpp", {111, 113, 137});
    MakeCorpusProfile("onebit.vpp", {112});
    std::vector<std::string> files;
    std::map<std::string, std::string> shown;
    for (const auto& entry : kImageCorpusFiles) {
        files.push_back(testtools::CorpusPath(entry.file));
        shown[files.back()] = entry.shown;
    }
    corpusshard::KeepShare(files);
    int compared = 0;
    int findings = 0;
    for (const std::string& file : files) {
        if (profilerun::Shell("ls " + profilerun::Quote(file)).empty())
            continue;
        SCOPED_TRACE(file);
        std::string list;
        referencecache::Run("pdfimages -list " + profilerun::Quote(file) + " 2>/dev/null", {file},
                            "pdfimages -v 2>&1", &list);
        EXPECT_NE(list.find(" " + shown[file] + " "), std::string::npos) << shown[file];
        const std::vector<profilerun::Finding> colour = RunProfile("colour.vpp", file);
        const std::vector<profilerun::Finding> onebit = RunProfile("onebit.vpp", file);
        const std::pair<std::vector<int>, std::vector<int>> compares[] = {
            {Found(colour, 2088), Expected("colour-kinds", file)},
            {Found(colour, 3240), Expected("bits16", file)},
            {Found(colour, ImageCorpusResolutionID()), Expected("resolution", file)},
            {Found(onebit, 2088), Expected("bw-kinds", file)},
        };
        const char* const names[] = {"compression", "16 bits", "resolution", "1-bit compression"};
        for (size_t i = 0; i < std::size(compares); ++i) {
            bool known = false;
            for (const auto& k : kImageCorpusKnown) {
                if (file != testtools::CorpusPath(k.file) || names[i] != std::string(k.check))
                    continue;
                known = true;
                EXPECT_EQ(compares[i].first, k.found) << names[i];
                EXPECT_EQ(compares[i].second, k.expected) << names[i];
                const std::vector<int> drawn = Numbers("drawn", file);
                ASSERT_EQ(drawn.size(), 2u);
                EXPECT_GT(drawn[0], drawn[1]) << "mutool trace draws no more images";
            }
            if (known)
                continue;
            EXPECT_EQ(compares[i].first, compares[i].second)
                << names[i] << ": " << profilerun::Describe(colour) << " / "
                << profilerun::Describe(onebit) << "\n"
                << list;
            for (const int count : compares[i].first)
                findings += count;
        }
        ++compared;
    }
    int total = compared;
    int found = findings;
    if (corpusshard::SumOverShards(total, found)) {
        EXPECT_GE(total, 24);
        EXPECT_GE(found, 40);
    }
}

} // namespace
