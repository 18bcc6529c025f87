/*
 * Checks which parsed PDF objects the merge rules let through, by turning short PDF snippets into
 * objects and asking the strategy about each one, and checks that the rule set can grow.
 */
#include "pdf/native/GANativeOptiMergeStrategy.h"

#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/objects/GAObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

GAObject ANativeOptiMergeStrategyParse(const std::string& text) {
    // A carriage return is PDF white space, so a bare token such as `12` or `/Page` is ended by a
    // delimiter rather than by the end of the data.
    const std::string followed = text + "\r";
    const GBuffer bytes(followed.data(), static_cast<int32_t>(followed.size()));
    GMemoryInStream in(bytes);
    return ParsePDFObject(in);
}

TEST(GANativeOptiMergeStrategyTest, LayerInstallsTheRules) {
    GANativeOptiMergeStrategy* installed = GANativeOptiMergeStrategy::GetInstalled();
    // Fatal on purpose: the next check dereferences the pointer.
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->GetRuleCount(), 64);
}

TEST(GANativeOptiMergeStrategyTest, WhatMayMerge) {
    // A refusal needs the right key, a name value and a dictionary. `/Kind /Page` has the wrong
    // key, `(Page)` is a string, and `[/Type /Page]` is an array, so all three stay mergeable.
    const struct {
        const char* object;
        bool mergeable;
    } cases[] = {
        {"<< /Type /Page /MediaBox [0 0 1 1] >>", false},
        {"<< /Type /Pages /Count 0 >>", false},
        {"<< /Type /Annot >>", false},
        {"<< /Type /OCG /Name (layer) >>", false},
        {"<< /Subtype /FileAttachment /Rect [0 0 1 1] >>", false},
        {"<< /Subtype /TrapNet >>", false},
        {"<< /Subtype /3D >>", false},
        {"<< /Subtype /RichMedia >>", false},
        {"<< /Type /FontDescriptor /FontName /X >>", true},
        {"<< /Type /Font /Subtype /Type1 >>", true},
        {"<< /Subtype /Image /Width 1 >>", true},
        {"<< /Kind /Page >>", true},
        {"<< /Type (Page) >>", true},
        {"[/Type /Page]", true},
        {"/Page", true},
        {"12", true},
    };
    GANativeOptiMergeStrategy rules;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        EXPECT_EQ(rules.IsMergeable(ANativeOptiMergeStrategyParse(c.object)), c.mergeable);
    }
}

// A rule added later applies like the built-in ones.
TEST(GANativeOptiMergeStrategyTest, AddedRule) {
    GANativeOptiMergeStrategy rules;
    const GAObject dict = ANativeOptiMergeStrategyParse("<< /Type /Sig >>");
    // Passing here first shows that the later refusal comes from the added rule.
    EXPECT_TRUE(rules.IsMergeable(dict));
    rules.AddRule("Type", ANativeOptiMergeStrategyParse("/Sig"));
    EXPECT_FALSE(rules.IsMergeable(dict));
    // 64 built-in rules plus one; a change to the built-in set alters this number and the
    // installed count above.
    EXPECT_EQ(rules.GetRuleCount(), 65);
}

} // namespace
