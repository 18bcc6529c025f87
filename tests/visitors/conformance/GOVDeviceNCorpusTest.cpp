// The DeviceN, NChannel, solidity and printing-order checks over the corpus files whose objects
// qpdf shows a DeviceN colour space in: a check reports an attribute only where qpdf finds the
// attribute's key in the file, and no page gets more attribute findings than mutool traces
// painting operations in DeviceN there. Damaged files end the run of a hook with an exception
// the visitor's handler takes, never a crash.
#include "visitors/conformance/GOVCheckDeviceNAttr.h"
#include "visitors/conformance/GOVCheckDeviceNProcessCS.h"
#include "visitors/conformance/GOVCheckNChannel.h"
#include "visitors/conformance/GOVCheckPrintingOrder.h"
#include "visitors/conformance/GOVCheckSolidities.h"

#include "core/streams/GException.h"
#include "tests/ReferenceCache.h"
#include "tests/TestRegex.h"
#include "tests/visitors/conformance/DeviceNCheckFixture.h"
#include "visitors/output/GOVSelectDeviceNWithAttr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govdevicencorpustest {

class DeviceNCorpusTest : public devicencheckfixture::DeviceNCheckTest {
protected:
    // The pipeline under a time limit of 60 seconds as a whole, so that the reference cache
    // sees a run that ran out of time as such (its status 124), not the status of the pipe's
    // last command over what the tool wrote before it was stopped.
    static std::string UnderTimeLimit(const std::string& pipeline) {
        return "timeout 60 sh -c " + referencecache::ShellQuoted(pipeline);
    }
    // Per page, the painting operations mutool traces in a DeviceN space. The trace comes from
    // the reference cache, cut down to the lines read here: the page starts and the lines naming
    // a DeviceN colour space.
    static std::vector<int> TracedDeviceNOperations(const std::string& file) {
        std::string text;
        referencecache::Run(
            UnderTimeLimit("mutool trace " + referencecache::ShellQuoted(file) +
                           " 2>/dev/null | grep -E " +
                           referencecache::ShellQuoted("^<page |colorspace=\"DeviceN\\(")),
            {file}, "mutool -v 2>&1", &text);
        std::istringstream trace(text);
        const testregex::Regex painting("^\\s*<(fill|stroke)_(path|text|image|shade)\\b.*"
                                        "colorspace=\"DeviceN\\(");
        std::vector<int> pages;
        for (std::string line; std::getline(trace, line);) {
            if (line.rfind("<page ", 0) == 0)
                pages.push_back(0);
            else if (!pages.empty() && painting.Search(line))
                ++pages.back();
        }
        return pages;
    }
    // The keys the test asks of qpdf's JSON of the file's objects, each once on a line of its
    // own, sorted: a quoted "/DeviceN" and the attributes' keys (a key found inside a longer
    // name, "/Process" in "/ProcessColorModel", counts). The JSON comes from the reference
    // cache, in the form the corpus opening test asks it.
    static std::string QpdfKeys(const std::string& file) {
        std::string json;
        referencecache::Run("timeout 120 qpdf --json --json-key=qpdf --json-stream-data=none " +
                                referencecache::ShellQuoted(file) + " 2>/dev/null",
                            {file}, "qpdf --version", &json);
        std::vector<std::string> found;
        for (const char* key : {"\"/DeviceN\"", "/Colorants", "/Process", "/MixingHints",
                                "/Solidities", "/PrintingOrder", "/DotGain", "/NChannel"}) {
            if (json.find(key) != std::string::npos)
                found.push_back(key);
        }
        std::sort(found.begin(), found.end());
        std::string keys;
        for (const std::string& key : found)
            keys += key + "\n";
        return keys;
    }
    static int Sum(const std::vector<int>& counts) {
        return std::accumulate(counts.begin(), counts.end(), 0);
    }
};

TEST_F(DeviceNCorpusTest, FindingsStayWithinWhatQpdfAndMutoolSee) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "mutool");
    using Select = GOVSelectDeviceNWithAttr;
    const struct {
        int32_t bit;
        const char* key;
    } attributes[] = {
        {Select::kColorantsBit, "/Colorants"},         {Select::kProcessBit, "/Process"},
        {Select::kMixingHintsBit, "/MixingHints"},     {Select::kSoliditiesBit, "/Solidities"},
        {Select::kPrintingOrderBit, "/PrintingOrder"}, {Select::kDotGainBit, "/DotGain"}};
    int judged = 0;
    for (const std::string& file : testtools::SmallCorpusPdfs(4 << 20)) {
        const std::string json = QpdfKeys(file);
        if (json.find("\"/DeviceN\"") == std::string::npos)
            continue;
        SCOPED_TRACE(file);
        try {
            GODocument probe(pikepdffixtures::PathOf(file));
            if (probe.GetPageCount() <= 0)
                continue;
        } catch (const GException&) {
            continue;
        }
        const std::vector<int> traced = TracedDeviceNOperations(file);
        auto has = [&](const char* key) { return json.find(key) != std::string::npos; };
        // Every check over one opening of the file, as one action list runs them.
        OpenForChecks(file);
        std::vector<GOVCheckDeviceNAttr*> attributeRuns;
        for (const auto& attribute : attributes)
            for (int32_t type : {Select::kPlainDeviceN, Select::kNChannel})
                attributeRuns.push_back(AddCheck(GOVCheckDeviceNAttr(type, attribute.bit)));
        GOVCheckNChannel* nchannelRun = AddCheck(GOVCheckNChannel());
        GOVCheckSolidities* solidRun = AddCheck(GOVCheckSolidities());
        GOVCheckPrintingOrder* orderRun = AddCheck(GOVCheckPrintingOrder());
        GOVCheckDeviceNProcessCS* processRun = AddCheck(GOVCheckDeviceNProcessCS());
        RunChecks();
        size_t next = 0;
        for (const auto& attribute : attributes)
            for (int32_t type : {Select::kPlainDeviceN, Select::kNChannel}) {
                SCOPED_TRACE(std::string(attribute.key) + " type " + std::to_string(type));
                GOVCheckDeviceNAttr* run = attributeRuns[next++];
                ASSERT_NE(run, nullptr);
                const std::vector<int> pages = FindingsOf(run->GetRecordConfiguration()).pages;
                if (!has(attribute.key) || (type == Select::kNChannel && !has("/NChannel"))) {
                    EXPECT_EQ(Sum(pages), 0);
                }
                if (traced.size() == pages.size()) {
                    for (size_t page = 0; page < pages.size(); ++page) {
                        EXPECT_LE(pages[page], traced[page]) << "page " << page;
                    }
                }
            }
        ASSERT_NE(nchannelRun, nullptr);
        if (!has("/Process")) {
            EXPECT_EQ(Sum(FindingsOf(nchannelRun->GetRecordConfiguration()).pages), 0);
        }
        ASSERT_NE(solidRun, nullptr);
        if (!has("/Solidities")) {
            EXPECT_EQ(Sum(FindingsOf(solidRun->GetRecordConfiguration()).pages), 0);
            EXPECT_TRUE(solidRun->GetSolidities().empty());
        }
        ASSERT_NE(orderRun, nullptr);
        if (!has("/PrintingOrder")) {
            EXPECT_TRUE(orderRun->IsConsistent());
            EXPECT_EQ(Sum(FindingsOf(orderRun->GetIncompleteConfiguration()).pages), 0);
        }
        ASSERT_NE(processRun, nullptr);
        if (!has("/Process") && !has("/NChannel")) {
            EXPECT_EQ(Sum(FindingsOf(processRun->GetMismatchConfiguration()).pages), 0);
            EXPECT_EQ(Sum(FindingsOf(processRun->GetInvalidConfiguration()).pages), 0);
            EXPECT_EQ(Sum(FindingsOf(processRun->GetMissingProcessConfiguration()).pages), 0);
        }
        ++judged;
    }
    // The corpus holds a handful of DeviceN files that both readers open.
    EXPECT_GE(judged, 3);
}

} // namespace govdevicencorpustest
