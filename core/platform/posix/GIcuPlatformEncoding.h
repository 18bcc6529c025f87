#pragma once

#include "core/encodings/GPlatformEncoding.h"
#include "core/text/GBuffer.h"

#include <atomic>
#include <cstdint>

struct UConverter;
struct UNormalizer2;
struct USet;

// A Windows code page converted by ICU, for platforms whose system has no code pages. Results
// and flags are those of the Windows conversions: malformed input answers 4 and keeps a lenient
// conversion, characters the code page lacks become 0x40 with 2, and ICU's fallback mappings
// stand in for the system's best-fit ones.
class GIcuPlatformEncoding : public GPlatformEncoding {
public:
    // ICU's tables are loaded by the first conversion, which throws when ICU has no converter
    // of that name: loading them costs more than a whole start-up, and most processes never
    // convert a code page.
    GIcuPlatformEncoding(int32_t codePage, const char* converterName);
    ~GIcuPlatformEncoding() override;
    GIcuPlatformEncoding(const GIcuPlatformEncoding&) = delete;
    GIcuPlatformEncoding& operator=(const GIcuPlatformEncoding&) = delete;

    GEncodingResult ToUnicode(const GBuffer& bytes, GEncoding* unicode, GBuffer& out) override;
    GEncodingResult FromUnicode(const GBuffer& utf16, GBuffer& out) override;
    const GBuffer& GetName() const override { return mName; }
    GBuffer& FoldText(GBuffer& utf16, bool foldCompatibilityZone) override;

    int32_t GetCodePage() const { return mCodePage; }

private:
    // Loads the converter and the folding tables once, also when threads convert together.
    void Open();

    int32_t mCodePage;
    GBuffer mConverterName;
    std::atomic<bool> mOpen;
    GBuffer mName;
    // Never converts itself: each conversion works on a clone, so that the encoding stays
    // read-only and may be shared between threads like the fixed encodings.
    UConverter* mConverter;
    // Code page 932 is served by IBM's table, which differs from Windows in a few single bytes.
    bool mWindows932;
    USet* mCompatibilityZone;
    UNormalizer2* mCompatibilityZoneFolder;
};
