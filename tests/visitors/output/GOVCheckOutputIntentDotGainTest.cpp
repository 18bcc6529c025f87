// The dot-gain check over output intents written by pikepdf: one finding per intent whose
// MixingHints hold a DotGain dictionary, none for other kinds of DotGain or none at all.
#include "visitors/output/GOVCheckOutputIntentDotGain.h"

#include "model/GODocument.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/DocumentRunFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govcheckoutputintentdotgaintest {

class GOVCheckOutputIntentDotGainTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/output/make_output_intent_fix_fixtures.py", mIntentFolder));
    }
    std::unique_ptr<scratch::ScratchFolder> mIntentFolder;
};

TEST_F(GOVCheckOutputIntentDotGainTest, EveryIntentWithADotGainDictionaryIsOneFinding) {
    struct Case {
        const char* file;
        int instances;
    };
    // The fixture script's DOT_GAINS: dict; array; name; MixingHints without DotGain; two
    // dicts. plain.pdf has no output intent at all.
    const Case cases[] = {{"dotgain-0.pdf", 1}, {"dotgain-1.pdf", 0}, {"dotgain-2.pdf", 0},
                          {"dotgain-3.pdf", 0}, {"dotgain-4.pdf", 2}, {"plain.pdf", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GODocument document(pikepdffixtures::PathOf(mIntentFolder->Path(c.file)));
        GOVCheckOutputIntentDotGain check;
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(InstancesOf(document, check), c.instances);
        EXPECT_EQ(check.IsViolated(), c.instances > 0);
    }
}

} // namespace govcheckoutputintentdotgaintest
