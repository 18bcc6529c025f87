#include "core/platform/posix/GIcuPlatformEncoding.h"

#include "core/streams/GException.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/unorm2.h>
#include <unicode/uset.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

constexpr UChar kReplacementUnit = 0x40;

// Output sizes grow from the input's; one that no longer fits 32 bits is refused up front.
int32_t CheckedLength(int64_t length) {
    if (length > INT32_MAX)
        throw GSimpleException(GException::kBufferTooLong);
    return static_cast<int32_t>(length);
}

std::u16string UnitsOf(const GBuffer& utf16) {
    std::u16string units(static_cast<size_t>(utf16.Length() / 2), u'\0');
    if (!units.empty())
        std::memcpy(&units[0], utf16.Data(), units.size() * 2);
    return units;
}

void AssignUnits(GBuffer& out, const UChar* units, int32_t count) {
    out.Assign(units, CheckedLength(int64_t(count) * 2));
}

// IBM's table of code page 943 swaps three control codes the Windows table keeps in place
// (byte 1A reads as U+001C, 1C as U+007F, 7F as U+001A).
UChar IbmControlToWindows(UChar unit) {
    switch (unit) {
    case 0x1C:
        return 0x1A;
    case 0x7F:
        return 0x1C;
    case 0x1A:
        return 0x7F;
    default:
        return unit;
    }
}

UChar WindowsControlToIbm(UChar unit) {
    switch (unit) {
    case 0x1A:
        return 0x1C;
    case 0x1C:
        return 0x7F;
    case 0x7F:
        return 0x1A;
    default:
        return unit;
    }
}

// Single bytes that Windows code page 932 maps and IBM's table leaves out.
struct GExtraByte {
    uint8_t mByte;
    UChar mUnit;
};
constexpr GExtraByte kWindows932ExtraBytes[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3},
};

struct ToUnicodeState {
    bool mWindows932;
    bool mMalformed;
};

struct FromUnicodeState {
    bool mWindows932;
    bool mUsedDefault;
};

bool IsConversionError(UConverterCallbackReason reason) {
    return reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR;
}

void OnBadBytes(const void* context, UConverterToUnicodeArgs* args, const char* codeUnits,
                int32_t length, UConverterCallbackReason reason, UErrorCode* error) {
    if (!IsConversionError(reason))
        return;
    auto* state = static_cast<ToUnicodeState*>(const_cast<void*>(context));
    UChar unit = kReplacementUnit;
    bool mapped = false;
    if (state->mWindows932 && length == 1) {
        for (const GExtraByte& extra : kWindows932ExtraBytes) {
            if (extra.mByte == static_cast<uint8_t>(codeUnits[0])) {
                unit = extra.mUnit;
                mapped = true;
            }
        }
    }
    if (!mapped)
        state->mMalformed = true;
    *error = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &unit, 1, 0, error);
}

void OnUnmappedCharacter(const void* context, UConverterFromUnicodeArgs* args,
                         const UChar* /*codeUnits*/, int32_t /*length*/, UChar32 codePoint,
                         UConverterCallbackReason reason, UErrorCode* error) {
    if (!IsConversionError(reason))
        return;
    auto* state = static_cast<FromUnicodeState*>(const_cast<void*>(context));
    char byte = static_cast<char>(kReplacementUnit);
    bool mapped = false;
    if (state->mWindows932) {
        for (const GExtraByte& extra : kWindows932ExtraBytes) {
            if (extra.mUnit == codePoint) {
                byte = static_cast<char>(extra.mByte);
                mapped = true;
            }
        }
    }
    if (!mapped)
        state->mUsedDefault = true;
    *error = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, &byte, 1, 0, error);
}

// A converter of its own for one conversion; closed when the conversion ends.
class GConverterClone {
public:
    explicit GConverterClone(const UConverter* converter) {
        UErrorCode error = U_ZERO_ERROR;
        mConverter = ucnv_clone(converter, &error);
        if (U_FAILURE(error) || !mConverter)
            throw GMemoryException();
    }
    ~GConverterClone() { ucnv_close(mConverter); }
    GConverterClone(const GConverterClone&) = delete;
    GConverterClone& operator=(const GConverterClone&) = delete;

    UConverter* Get() const { return mConverter; }

private:
    UConverter* mConverter;
};

} // namespace

GIcuPlatformEncoding::GIcuPlatformEncoding(int32_t codePage, const char* converterName)
    : mCodePage(codePage), mConverterName(converterName), mOpen(false), mConverter(nullptr),
      mWindows932(codePage == 932), mCompatibilityZone(nullptr), mCompatibilityZoneFolder(nullptr) {
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%d", static_cast<int>(codePage));
    mName = GBuffer("WinPlatformEncoding_CodePage");
    mName += digits;
}

void GIcuPlatformEncoding::Open() {
    if (mOpen.load(std::memory_order_acquire))
        return;
    static std::mutex openMutex;
    std::lock_guard<std::mutex> lock(openMutex);
    if (mOpen.load(std::memory_order_relaxed))
        return;
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(mConverterName.CStr(), &error);
    if (U_FAILURE(error) || !converter)
        throw GSimpleException(GException::kGeneral);

    // The compatibility zone U+F900 to U+FFEF (compatibility ideographs, presentation forms,
    // half- and full-width forms) is folded by its compatibility mappings; text outside it is
    // left alone, as the Windows folding does.
    error = U_ZERO_ERROR;
    const UNormalizer2* nfkc = unorm2_getNFKCInstance(&error);
    USet* zone = uset_openEmpty();
    uset_addRange(zone, 0xF900, 0xFFEF);
    uset_freeze(zone);
    UNormalizer2* folder = nullptr;
    if (U_SUCCESS(error))
        folder = unorm2_openFiltered(nfkc, zone, &error);
    if (U_FAILURE(error)) {
        unorm2_close(folder);
        uset_close(zone);
        ucnv_close(converter);
        throw GSimpleException(GException::kGeneral);
    }
    mConverter = converter;
    mCompatibilityZone = zone;
    mCompatibilityZoneFolder = folder;
    mOpen.store(true, std::memory_order_release);
}

GIcuPlatformEncoding::~GIcuPlatformEncoding() {
    unorm2_close(mCompatibilityZoneFolder);
    uset_close(mCompatibilityZone);
    ucnv_close(mConverter);
}

GEncodingResult GIcuPlatformEncoding::ToUnicode(const GBuffer& bytes, GEncoding* /*unicode*/,
                                                GBuffer& out) {
    out.SetLength(0);
    if (bytes.IsEmpty())
        return kEncodingOk;
    Open();
    GConverterClone converter(mConverter);
    ToUnicodeState state{mWindows932, false};
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.Get(), OnBadBytes, &state, nullptr, nullptr, &error);

    // Every byte yields at most one unit in these code pages; the loop still copes with more.
    std::u16string units(static_cast<size_t>(bytes.Length()) + 1, u'\0');
    const char* source = bytes.Data();
    const char* sourceEnd = source + bytes.Length();
    size_t written = 0;
    for (;;) {
        UChar* target = &units[0] + written;
        UChar* targetEnd = &units[0] + units.size();
        error = U_ZERO_ERROR;
        ucnv_toUnicode(converter.Get(), &target, targetEnd, &source, sourceEnd, nullptr, true,
                       &error);
        written = static_cast<size_t>(target - &units[0]);
        if (error != U_BUFFER_OVERFLOW_ERROR)
            break;
        units.resize(units.size() * 2);
    }
    if (U_FAILURE(error))
        return kEncodingFailed;
    if (mWindows932) {
        for (size_t i = 0; i < written; ++i)
            units[i] = IbmControlToWindows(units[i]);
    }
    AssignUnits(out, units.data(), static_cast<int32_t>(written));
    return state.mMalformed ? kEncodingFailed : kEncodingOk;
}

GEncodingResult GIcuPlatformEncoding::FromUnicode(const GBuffer& utf16, GBuffer& out) {
    out.SetLength(0);
    std::u16string units = UnitsOf(utf16);
    if (units.empty())
        return kEncodingOk;
    if (mWindows932) {
        for (char16_t& unit : units)
            unit = WindowsControlToIbm(unit);
    }
    Open();
    GConverterClone converter(mConverter);
    ucnv_setFallback(converter.Get(), true);
    FromUnicodeState state{mWindows932, false};
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.Get(), OnUnmappedCharacter, &state, nullptr, nullptr, &error);

    // Sized by the converter's widest character: UTF-8 writes three bytes for one unit, so two
    // bytes per unit would cut the text short. (ICU's sizing macro computes in 32 bits; this
    // is its formula without the overflow.)
    const int64_t capacity =
        (int64_t(units.size()) + 10) * int64_t(ucnv_getMaxCharSize(converter.Get()));
    std::string bytes(static_cast<size_t>(CheckedLength(capacity)), '\0');
    const UChar* source = units.data();
    char* target = &bytes[0];
    error = U_ZERO_ERROR;
    ucnv_fromUnicode(converter.Get(), &target, target + bytes.size(), &source,
                     source + units.size(), nullptr, true, &error);
    const size_t written = static_cast<size_t>(target - &bytes[0]);
    if (U_FAILURE(error))
        return kEncodingFailed;
    out.Assign(bytes.data(), CheckedLength(int64_t(written)));
    return state.mUsedDefault ? kEncodingUnmapped : kEncodingOk;
}

GBuffer& GIcuPlatformEncoding::FoldText(GBuffer& utf16, bool foldCompatibilityZone) {
    if (utf16.Length() < 2 || utf16.Length() % 2 != 0)
        return utf16;
    if (foldCompatibilityZone)
        Open();
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* normalizer =
        foldCompatibilityZone ? mCompatibilityZoneFolder : unorm2_getNFCInstance(&error);
    if (U_FAILURE(error) || !normalizer)
        return utf16;
    const std::u16string units = UnitsOf(utf16);
    const int32_t count = static_cast<int32_t>(units.size());
    if (unorm2_spanQuickCheckYes(normalizer, units.data(), count, &error) == count ||
        U_FAILURE(error))
        return utf16;

    const int32_t needed = unorm2_normalize(normalizer, units.data(), count, nullptr, 0, &error);
    if (error != U_BUFFER_OVERFLOW_ERROR)
        return utf16;
    std::u16string folded(static_cast<size_t>(needed), u'\0');
    error = U_ZERO_ERROR;
    const int32_t length =
        unorm2_normalize(normalizer, units.data(), count, &folded[0], needed, &error);
    if (U_FAILURE(error))
        return utf16;
    AssignUnits(utf16, folded.data(), length);
    return utf16;
}
