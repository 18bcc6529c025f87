#include "core/encodings/GPlatformEncoding.h"
#include "tests/core/TestText.h"

#include "core/platform/posix/GIcuPlatformEncodingFactory.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

GShortString PlatformEncodingCode(const std::vector<uint8_t>& bytes) {
    GShortString code;
    code.Assign(bytes.data(), int(bytes.size()));
    return code;
}

std::vector<uint8_t> PlatformEncodingBytes(const GShortString& code) {
    return std::vector<uint8_t>(code.Data(), code.Data() + code.Length());
}

class GPlatformEncodingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sFactory = new GIcuPlatformEncodingFactory(); }
    static void TearDownTestSuite() {
        delete sFactory;
        sFactory = nullptr;
    }

    static GIcuPlatformEncodingFactory* sFactory;
};

GIcuPlatformEncodingFactory* GPlatformEncodingTest::sFactory = nullptr;

struct GlyphCase {
    int32_t mCodePage;
    std::vector<uint8_t> mCode;
    const char* mName; // null: no name
};

TEST_F(GPlatformEncodingTest, CodeToGlyphName) {
    const GlyphCase cases[] = {
        {1252, {0x41}, "A"},
        {932, {0x41}, "A"},
        {936, {0x41}, "A"},
        // Leading zero bytes do not count: the significant byte alone is read.
        {1252, {0x00, 0x41}, "A"},
        {932, {0x00, 0x00, 0x00, 0x41}, "A"},
        {1252, {0x80}, "Euro"},
        // The wider readings give several units; the two significant bytes give U+3042.
        {932, {0x82, 0xA0}, "ahiragana"},
        {932, {0x00, 0x82, 0xA0}, "ahiragana"},
        // A lone lead byte decodes to one replacement unit only with a failure flag, which is
        // still taken at the significant length.
        {932, {0x82}, "at"},
        {932, {0x87, 0x40}, "onecircle"},
        {936, {0xD6, 0xD0}, nullptr},
        {1252, {}, nullptr},
        {1252, {0x01, 0x00, 0x00, 0x00, 0x41}, nullptr},
    };
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE("code page " + std::to_string(c.mCodePage) + ", " +
                     std::to_string(c.mCode.size()) + " bytes");
        GBuffer name("stale");
        EXPECT_EQ(sFactory->GetEncoding(c.mCodePage)
                      ->CodeToGlyphName(PlatformEncodingCode(c.mCode), name),
                  c.mName != nullptr);
        EXPECT_EQ(Name(name), c.mName ? c.mName : "");
    }
}

TEST_F(GPlatformEncodingTest, GlyphNameToCode) {
    const GlyphCase cases[] = {
        {932, {0x41}, "A"},
        {932, {0x82, 0xA0}, "ahiragana"},
        {1252, {0x80}, "Euro"},
        {936, {0x41}, "A"},
        // Not in the code page, a ligature (two units), an unknown name.
        {1252, {}, "ahiragana"},
        {932, {}, "f_f"},
        {932, {}, "nosuchglyph"},
    };
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mCodePage) + " " + c.mName);
        GShortString code(uint8_t(0x7A));
        sFactory->GetEncoding(c.mCodePage)->GlyphNameToCode(GBuffer(c.mName), code);
        EXPECT_EQ(PlatformEncodingBytes(code), c.mCode);
    }
}

// Records its own destruction and hands out nothing.
class GCountingFactory : public GPlatformEncodingFactory {
public:
    explicit GCountingFactory(int& destroyed) : mDestroyed(destroyed) {}
    ~GCountingFactory() override { ++mDestroyed; }
    GPlatformEncoding* GetSystemAnsi() override { return nullptr; }
    GPlatformEncoding* GetShiftJIS() override { return nullptr; }
    GPlatformEncoding* GetGBK() override { return nullptr; }

private:
    int& mDestroyed;
};

TEST_F(GPlatformEncodingTest, ProcessFactorySlot) {
    // Whatever the start-up installed is put back afterwards.
    const bool hadFactory = GetPlatformEncodingFactory() != nullptr;

    int destroyed = 0;
    auto* first = new GCountingFactory(destroyed);
    SetPlatformEncodingFactory(first);
    EXPECT_EQ(GetPlatformEncodingFactory(), first);
    SetPlatformEncodingFactory(first);
    EXPECT_EQ(destroyed, 0);

    SetPlatformEncodingFactory(nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(GetPlatformEncodingFactory(), nullptr);
    EXPECT_EQ(GetSystemAnsiEncoding(), nullptr);
    EXPECT_EQ(GetShiftJISEncoding(), nullptr);

    GInstallDefaultPlatformEncodingFactory();
    GPlatformEncodingFactory* installed = GetPlatformEncodingFactory();
    ASSERT_NE(installed, nullptr);
    GInstallDefaultPlatformEncodingFactory();
    EXPECT_EQ(GetPlatformEncodingFactory(), installed);
    EXPECT_EQ(GetSystemAnsiEncoding(), installed->GetSystemAnsi());
    EXPECT_EQ(GetShiftJISEncoding(), installed->GetShiftJIS());
    EXPECT_EQ(Name(GetSystemAnsiEncoding()->GetName()), "WinPlatformEncoding_CodePage1252");

    if (!hadFactory)
        SetPlatformEncodingFactory(nullptr);
}

} // namespace
