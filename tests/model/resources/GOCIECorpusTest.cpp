// Every CalGray, CalRGB, Lab and ICCBased array of the corpus, as pikepdf lists it
// (list_cie_spaces.py), built by the object factory: it becomes a space of its family, and each
// reading either answers or fails with the reading's own message. For ICCBased spaces N agrees
// with pikepdf, and the data colour space that the profile summary reads from our decoded
// stream agrees with what Little CMS reads from the bytes pikepdf decoded.

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/streams/GInStream.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/native/GOICCProfileSummary.h"
#include "model/resources/GOICCSpace.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/ProfileBytes.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gociecorpustest {

namespace {

struct Listed {
    std::string file;
    uint32_t object = 0;
    std::string family;
    std::string n;
    std::string rangeCount;
    std::string alternate;
    std::string profile;
};

// The id of the model failure, 0 when the call answers; object-layer failures give -1.
int32_t FailureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const GOSimpleException& e) {
        return e.GetErrorId();
    } catch (const GAException&) {
        return -1;
    }
    return 0;
}

class GOCIECorpusTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

TEST_F(GOCIECorpusTest, EverySpaceBuildsOrFailsWithItsReadingsMessage) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/model/resources/list_cie_spaces.py '" +
                                           testtools::CorpusDir() + "' '" + folder.Path() + "'",
                                       &output),
              0);
    std::vector<Listed> listed;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        Listed l;
        uint32_t generation = 0;
        fields >> l.file >> l.object >> generation >> l.family >> l.n >> l.rangeCount >>
            l.alternate >> l.profile;
        if (!fields.fail())
            listed.push_back(l);
    }
    ASSERT_FALSE(listed.empty());
    std::map<std::string, std::unique_ptr<GODocument>> documents;
    int32_t profilesCompared = 0;
    for (const Listed& l : listed) {
        SCOPED_TRACE(l.file + " object " + std::to_string(l.object));
        std::unique_ptr<GODocument>& doc = documents[l.file];
        if (!doc) {
            try {
                doc = std::make_unique<GODocument>(GPathName(l.file.c_str()));
            } catch (const GException&) {
                continue;
            }
        }
        GOColorSpaceResource* space = nullptr;
        try {
            space = GOObjectFactory::Instance()->GetColorSpaceResource(
                doc->GetPDFDoc().GetObject(l.object), false);
        } catch (const GAException&) {
            // Our reader does not reach the object pikepdf repaired.
            continue;
        }
        ASSERT_NE(space, nullptr);
        auto* uniform = dynamic_cast<GOUniformColorSpace*>(space);
        ASSERT_NE(uniform, nullptr);
        GTable<double> ranges;
        const int32_t rangeFailure = FailureOf([&] { uniform->GetComponentRanges(ranges); });
        if (l.family != "ICCBased") {
            double x, y, z;
            EXPECT_TRUE(FailureOf([&] { space->GetWhitePoint(x, y, z); }) == 0 ||
                        FailureOf([&] { space->GetWhitePoint(x, y, z); }) == 1112003);
            EXPECT_TRUE(rangeFailure == 0 || rangeFailure == 1112015);
            continue;
        }
        EXPECT_EQ(space->GetType(), GOColorSpaceResource::kICCBased);
        int32_t n = 0;
        const int32_t countFailure = FailureOf([&] { n = uniform->GetComponentCount(); });
        if (l.n == "-") {
            EXPECT_EQ(countFailure, 1112009);
        } else {
            EXPECT_EQ(countFailure, 0);
            EXPECT_EQ(std::to_string(n), l.n);
        }
        EXPECT_TRUE(rangeFailure == 0 || rangeFailure == 1112015) << rangeFailure;
        if (rangeFailure == 0 && l.rangeCount != "-") {
            EXPECT_EQ(ranges.GetCount(), 2 * n);
        }
        if (l.profile == "-")
            continue;
        const std::string bytes = profilebytes::ReadFile(l.profile);
        cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
        if (!profile)
            continue;
        const uint32_t family = cmsGetColorSpace(profile);
        cmsCloseProfile(profile);
        std::unique_ptr<GInStream> data;
        ASSERT_EQ(FailureOf([&] { data.reset(space->OpenICCProfileStream()); }), 0);
        GOICCProfileSummary summary(std::move(data));
        EXPECT_EQ(summary.GetColorSpaceSignature(), family);
        ++profilesCompared;
        // Without "Alternate" and "Range", a Lab profile gives the Lab ranges.
        if (family == cmsSigLabData && l.alternate == "-" && l.rangeCount == "-" &&
            rangeFailure == 0) {
            EXPECT_EQ(ranges.GetCount(), 6);
            EXPECT_EQ(ranges[3], 127.0);
        }
    }
    EXPECT_GT(profilesCompared, 0);
}

} // namespace

} // namespace gociecorpustest
