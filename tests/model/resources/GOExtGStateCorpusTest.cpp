// Every graphics-state parameter dictionary of the corpus, as pikepdf lists it
// (list_extgstates.py): its presence tests and getters agree with the entries pikepdf reads, and
// it applies to a fresh graphics state without a failure other than the applying failure, with
// the parameter bits of its entries; a dictionary whose every value has the kind it needs applies
// without failing, and its alphas and smoothness arrive in the state.
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOExtGStateResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goextgstatecorpustest {

namespace {

struct Listed {
    std::string file;
    uint32_t object = 0;
    uint32_t generation = 0;
    std::string holder;
    std::string name;
    std::string presence;
    double ca = 0, CA = 0, sm = 0;
    int op = 0, OP = 0;
    std::string bits;
    int clean = 0;
};

std::vector<Listed> ListCorpus() {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/model/resources/list_extgstates.py '" +
                                           testtools::CorpusDir() + "'",
                                       &output),
              0);
    std::vector<Listed> listed;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        Listed l;
        fields >> l.file >> l.object >> l.generation >> l.holder >> l.name >> l.presence >> l.ca >>
            l.CA >> l.sm >> l.OP >> l.op >> l.bits >> l.clean;
        if (!fields.fail())
            listed.push_back(l);
    }
    return listed;
}

GName NameOfHex(const std::string& hex) {
    GBuffer bytes;
    if (hex != "-") {
        std::string raw;
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            raw.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
        bytes = GBuffer(raw.data(), int32_t(raw.size()));
    }
    GName name;
    name.Assign(bytes);
    return name;
}

// A page without Resources of its own takes those of the nearest ancestor that has them, as
// pikepdf (through qpdf) pushes them down onto the page.
GADict InheritedResources(const GADict& holder) {
    GADict node = holder;
    for (int32_t depth = 0; depth < 32; ++depth) {
        if (node.HasKey("Resources"))
            return node.GetDict("Resources");
        node = node.GetDict("Parent");
    }
    return holder.GetDict("Resources");
}

std::string PresenceOf(const GOExtGStateResource& r) {
    const bool answers[] = {
        r.HasAlphaIsShape(),   r.HasBlackGeneration(),   r.HasBlendMode(),
        r.HasFillAlpha(),      r.HasFillOverprint(),     r.HasHalftone(),
        r.HasHalftoneOrigin(), r.HasHalftonePhase(),     r.HasOverprintMode(),
        r.HasSmoothness(),     r.HasSoftMask(),          r.HasStrokeAdjustment(),
        r.HasStrokeAlpha(),    r.HasStrokeOverprint(),   r.HasTextKnockout(),
        r.HasTransfer(),       r.HasUndercolorRemoval(), r.HasBlackPointCompensation()};
    std::string text;
    for (bool answer : answers)
        text += answer ? '1' : '0';
    return text;
}

class GOExtGStateCorpusTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

TEST_F(GOExtGStateCorpusTest, EveryDictionaryAgreesWithPikepdfAndApplies) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    const std::vector<Listed> listed = ListCorpus();
    ASSERT_FALSE(listed.empty());
    std::map<std::string, std::unique_ptr<GODocument>> documents;
    size_t compared = 0;
    size_t applied = 0;
    std::map<std::string, int> unreached;
    for (const Listed& l : listed) {
        SCOPED_TRACE(l.file + " object " + std::to_string(l.object) + " " + l.holder + " " +
                     l.name);
        std::unique_ptr<GODocument>& doc = documents[l.file];
        if (!doc) {
            try {
                doc = std::make_unique<GODocument>(GPathName(l.file.c_str()));
            } catch (const GException&) {
                ++unreached[l.file + " (not opened)"];
                continue;
            }
        }
        GOExtGStateResource* resource = nullptr;
        try {
            const GAObject holder = doc->GetPDFDoc().GetObject(l.object);
            GADict dict = holder.GetType() == GAObjectImp::kStream ? GAStream(holder).GetDict()
                                                                   : GADict(holder);
            if (l.holder == "R")
                dict = InheritedResources(dict);
            const GAObject object = dict.GetDict("ExtGState").Get(NameOfHex(l.name));
            resource = dynamic_cast<GOExtGStateResource*>(
                GOObjectFactory::Instance()->GetExtGStateResource(object));
        } catch (const GAException&) {
            // Our reader does not reach the dictionary pikepdf repaired.
            ++unreached[l.file];
            continue;
        }
        ASSERT_NE(resource, nullptr);
        ++compared;
        EXPECT_EQ(PresenceOf(*resource), l.presence);
        EXPECT_NEAR(resource->GetFillAlpha(), l.ca, 1e-9);
        EXPECT_NEAR(resource->GetStrokeAlpha(), l.CA, 1e-9);
        EXPECT_NEAR(resource->GetSmoothness(), l.sm, 1e-9);
        EXPECT_EQ(resource->GetStrokeOverprint(), l.OP != 0);
        EXPECT_EQ(resource->GetFillOverprint(), l.op != 0);

        GOGraphicsState state;
        uint32_t flags = 0;
        int32_t failure = 0;
        try {
            resource->ApplyTo(state, flags);
        } catch (const GOSimpleException& e) {
            failure = e.GetErrorId();
        }
        const uint32_t bits = uint32_t(std::stoul(l.bits, nullptr, 16));
        EXPECT_TRUE(failure == 0 || failure == GOExtGStateResource::kCannotApply) << failure;
        EXPECT_EQ(flags & ~bits, 0u);
        if (l.clean != 0) {
            EXPECT_EQ(failure, 0);
        }
        if (failure != 0)
            continue;
        ++applied;
        EXPECT_EQ(flags, bits);
        if (resource->HasFillAlpha()) {
            EXPECT_NEAR(state.GetFillAlpha(), l.ca, 1e-9);
        }
        if (resource->HasStrokeAlpha()) {
            EXPECT_NEAR(state.GetStrokeAlpha(), l.CA, 1e-9);
        }
        if (resource->HasSmoothness()) {
            EXPECT_NEAR(state.GetSmoothness(), l.sm, 1e-9);
        }
        if (resource->HasFillOverprint()) {
            EXPECT_EQ(state.GetFillOverprint(), l.op != 0);
        }
        if (resource->HasStrokeOverprint()) {
            EXPECT_EQ(state.GetStrokeOverprint(), l.OP != 0);
        }
    }
    // Nearly every dictionary pikepdf lists is reached by our reader as well.
    std::string missed;
    for (const auto& [file, count] : unreached)
        missed += file + ": " + std::to_string(count) + "\n";
    EXPECT_GE(compared * 10, listed.size() * 9) << compared << " of " << listed.size() << "\n"
                                                << missed;
    EXPECT_GT(applied, 0u);
    std::cout << "graphics states compared: " << compared << " of " << listed.size()
              << ", applied: " << applied << "\n";
}

} // namespace

} // namespace goextgstatecorpustest
