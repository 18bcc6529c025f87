#include "fonts/management/GFFontLayer.h"

#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/platform/GFoundationStart.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/formats/GFEncodingBaseSymbol.h"
#include "fonts/formats/GFEncodingBaseZapfDingbats.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFFontPermissions.h"
#include "fonts/management/GFMacRomanEncodingTT.h"
#include "pdf/GAPDFLayer.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

namespace {

void ExpectNothingInstalled() {
    EXPECT_EQ(GetSymbolEncoding(), nullptr);
    EXPECT_EQ(GetZapfDingbatsEncoding(), nullptr);
    EXPECT_EQ(GetRestrictedFamilyList(), nullptr);
    EXPECT_EQ(GetMacRomanEncodingTT(), nullptr);
    EXPECT_EQ(GAGetPDFLayerInitCount(), 0);
}

// Not only present: each object must work, as after the program's own start.
void ExpectEverythingInstalled() {
    GFEncodingBaseSymbol* symbol = GetSymbolEncoding();
    GFEncodingBaseZapfDingbats* dingbats = GetZapfDingbatsEncoding();
    ASSERT_NE(symbol, nullptr);
    ASSERT_NE(dingbats, nullptr);
    ASSERT_NE(GetRestrictedFamilyList(), nullptr);
    ASSERT_NE(GetMacRomanEncodingTT(), nullptr);
    GBuffer name;
    EXPECT_TRUE(symbol->CodeToGlyphName(GShortString(static_cast<unsigned char>(0xA0)), name));
    EXPECT_EQ(GBuffer::ToStdString(name), "Euro");
    EXPECT_TRUE(dingbats->CodeToGlyphName(GShortString(static_cast<unsigned char>(0x21)), name));
    EXPECT_EQ(GBuffer::ToStdString(name), "a1");
    EXPECT_TRUE(GetRestrictedFamilyList()->Contains(GBuffer("Symbol")));
    EXPECT_EQ(GBuffer::ToStdString(GetMacRomanEncodingTT()->GetName()), "MacRomanEncodingTT");
    EXPECT_GE(GAGetPDFLayerInitCount(), 1);
}

// The test binary's environment holds one start. Each test ends it first, so that it begins
// with the layer (and the foundation under it) not started, and gives it back at the end.
class GFFontLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TerminateFontLayer();
        ExpectNothingInstalled();
    }
    void TearDown() override {
        SetFoundationStartHook(nullptr);
        while (mStarts > 0)
            End();
        ASSERT_TRUE(InitializeFontLayer());
    }

    bool Start() {
        const bool started = InitializeFontLayer();
        mStarts += started;
        return started;
    }
    void End() {
        TerminateFontLayer();
        if (mStarts > 0)
            --mStarts;
    }

    int32_t mStarts = 0;
};

TEST_F(GFFontLayerTest, OnlyTheFirstStartAndTheLastEndDoTheWork) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Start());
    ExpectEverythingInstalled();
    const GFEncodingBaseSymbol* symbol = GetSymbolEncoding();
    const GFEncodingBaseZapfDingbats* dingbats = GetZapfDingbatsEncoding();
    const RestrictedFamilyList* families = GetRestrictedFamilyList();
    const GSimpleEncoding* macRoman = GetMacRomanEncodingTT();

    End();
    EXPECT_EQ(GetSymbolEncoding(), symbol);
    EXPECT_EQ(GetZapfDingbatsEncoding(), dingbats);
    EXPECT_EQ(GetRestrictedFamilyList(), families);
    EXPECT_EQ(GetMacRomanEncodingTT(), macRoman);

    End();
    ExpectNothingInstalled();
}

// The last end also ends the foundation, which forgets every message table: a new start must
// register the texts again and give a working font loader.
TEST_F(GFFontLayerTest, ANewStartAfterTheLastEndBuildsEverythingAgain) {
    ASSERT_TRUE(Start());
    ExpectEverythingInstalled();
    EXPECT_NE(GFGetFontLoader().OpenFontFromFile(GPathName(fonttest::kDejaVuSans), 0).Get(),
              nullptr);
    End();
    ExpectNothingInstalled();

    ASSERT_TRUE(Start());
    ExpectEverythingInstalled();
    const struct {
        int32_t mId;
        const char* mText;
    } texts[] = {
        {700000, "unknown font error"},
        {700207, "could not convert charstring to char codes"},
        {700216, "empty fontname"},
        {700354, "(%1) is not a valid CFF dict operator"},
        {700625, "could not convert font to CFF: multiple charcodes for same GID"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.mId);
        EXPECT_EQ(fonttest::Utf8(GetLocalizedString(t.mId)), t.mText);
    }
    int32_t count = 0;
    for (int32_t id = 700000; id <= 700625; ++id)
        count += !GetLocalizedStringForLanguage(GString("enUS"), id).IsEmpty();
    EXPECT_EQ(count, 125);
    const GSharedObject<GFFontImp> font =
        GFGetFontLoader().OpenFontFromFile(GPathName(fonttest::kDejaVuSans), 0);
    ASSERT_NE(font.Get(), nullptr);
    EXPECT_GT(font->GetGlyphCount(), 0);
}

// An end without a start must neither end the layers below for their other holders nor leave a
// debt that the next start pays off without working.
TEST_F(GFFontLayerTest, EndsWithoutStartsAreIgnored) {
    ASSERT_TRUE(GAInitializePDFLayer());
    End();
    End();
    EXPECT_EQ(GAGetPDFLayerInitCount(), 1);
    ASSERT_TRUE(Start());
    ExpectEverythingInstalled();
    End();
    EXPECT_EQ(GetSymbolEncoding(), nullptr);
    EXPECT_EQ(GetMacRomanEncodingTT(), nullptr);
    EXPECT_EQ(GAGetPDFLayerInitCount(), 1);
    GATerminatePDFLayer();
    ExpectNothingInstalled();
}

TEST_F(GFFontLayerTest, AFailedStartLeavesNothingAndDoesNotCount) {
    SetFoundationStartHook([](int32_t step) { return step != kFoundationStepStringTables; });
    EXPECT_FALSE(Start());
    SetFoundationStartHook(nullptr);
    ExpectNothingInstalled();

    ASSERT_TRUE(Start());
    ExpectEverythingInstalled();
    End();
    ExpectNothingInstalled();
}

} // namespace
