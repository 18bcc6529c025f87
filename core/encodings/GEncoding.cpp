#include "core/encodings/GEncoding.h"

#include "core/encodings/GEncodingHelpers.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

using UnicodeSlot = GEncodingResult (GEncoding::*)(const GBuffer&, GEncoding*, GBuffer&);

// The default of the conversions into the fixed encodings: through UTF-16, whose encoding knows
// the target tables. A failed first step leaves `out` untouched.
GEncodingResult ThroughUnicode(GEncoding* self, UnicodeSlot slot, const GBuffer& bytes,
                               GEncoding* target, GBuffer& out) {
    GEncoding* unicode = GUnicodeEncodingGet();
    if (!unicode)
        return kEncodingFailed;
    GBuffer utf16;
    const GEncodingResult first = self->ToUnicode(bytes, unicode, utf16);
    if (first & kEncodingFailed)
        return kEncodingFailed;
    return first | (unicode->*slot)(utf16, target, out);
}

} // namespace

GEncoding::~GEncoding() = default;

GEncodingResult GEncoding::ToPDFDocEncoding(const GBuffer& bytes, GEncoding* target, GBuffer& out) {
    return ThroughUnicode(this, &GEncoding::ToPDFDocEncoding, bytes, target, out);
}

GEncodingResult GEncoding::ToPlatformEncoding(const GBuffer& bytes, GPlatformEncoding* target,
                                              GBuffer& out) {
    GEncoding* unicode = GUnicodeEncodingGet();
    if (!unicode)
        return kEncodingFailed;
    GBuffer utf16;
    const GEncodingResult first = ToUnicode(bytes, unicode, utf16);
    if (first & kEncodingFailed)
        return kEncodingFailed;
    return first | unicode->ToPlatformEncoding(utf16, target, out);
}

GEncodingResult GEncoding::ToWinAnsiEncoding(const GBuffer& bytes, GEncoding* target,
                                             GBuffer& out) {
    return ThroughUnicode(this, &GEncoding::ToWinAnsiEncoding, bytes, target, out);
}

GEncodingResult GEncoding::ToASCIIEncoding(const GBuffer& bytes, GEncoding* target, GBuffer& out) {
    return ThroughUnicode(this, &GEncoding::ToASCIIEncoding, bytes, target, out);
}

GEncodingResult GEncoding::ToMacRomanEncoding(const GBuffer& bytes, GEncoding* target,
                                              GBuffer& out) {
    return ThroughUnicode(this, &GEncoding::ToMacRomanEncoding, bytes, target, out);
}

bool GEncoding::HasName(const GBuffer& name) const {
    return GetName() == name;
}

void GEncoding::Canonicalize(GString&) {}

int GEncoding::TextLength(const void* text) const {
    const size_t length = std::strlen(static_cast<const char*>(text));
    if (length > static_cast<size_t>(INT32_MAX))
        throw GSimpleException(GException::kBufferTooLong);
    return static_cast<int>(length);
}

GCustomEncoding::~GCustomEncoding() = default;

GEncodingResult GCustomEncoding::ConvertFrom(const GBuffer& bytes, GEncoding* source,
                                             GBuffer& out) {
    GClearBuffer(out);
    GEncoding* unicode = GUnicodeEncodingGet();
    if (!source || !unicode)
        return kEncodingFailed;

    GBuffer utf16;
    GEncodingResult kept = source->ToUnicode(bytes, unicode, utf16);
    if (!(kept & kEncodingFailed)) {
        // Even when the source already lost characters, the rest of the text is worth keeping:
        // the lossy result stands if the glyph names cannot do better, and its flags say so.
        const GEncodingResult second = FromUnicode(utf16, out);
        if (kept == kEncodingOk && second == kEncodingOk)
            return kEncodingOk;
        kept = GCombineLossy(kept, second);
        // The retry reads one code a byte (a unit from UTF-16): a source whose characters take
        // several bytes, Shift-JIS or UTF-8, would be read as other characters and the loss
        // would go unreported.
        if (source != unicode && utf16.Length() / 2 != bytes.Length())
            return kept;
    }

    GBuffer keptOut;
    keptOut.Swap(out);
    GClearBuffer(out);

    // Some characters have no Unicode value of their own but a glyph name both sides know
    // (PDFDocEncoding's minus, for one), so retry code by code through the names.
    const int32_t step = source == unicode ? 2 : 1;
    const int32_t count = bytes.Length() / step;
    GShortString code;
    GShortString target;
    GBuffer name;
    for (int32_t i = 0; i < count; ++i) {
        const unsigned char* at = reinterpret_cast<const unsigned char*>(bytes.Data()) + i * step;
        if (step == 2)
            code.SetValue16(GUnitAt(bytes.Data(), i));
        else
            code.SetByte(at[0]);
        target.Clear();
        if (source->CodeToGlyphName(code, name))
            GlyphNameToCode(name, target);
        if (target.IsEmpty()) {
            out.Swap(keptOut);
            return kept;
        }
        out.Append(target.Data(), target.Length());
    }
    return kEncodingOk;
}

namespace {

// A fixed encoding, or the maker that builds it the first time it is asked for. Building some
// of them costs more than the rest of a start-up, and most processes never ask for them.
struct FixedSlot {
    std::atomic<GEncoding*> mEncoding{nullptr};
    std::atomic<GEncodingMaker> mMaker{nullptr};
};

FixedSlot gSlots[GFixedEncodingCount];

// Recursive: a maker may ask for another fixed encoding (StandardEncoding asks for UTF-16).
std::recursive_mutex gMakeMutex;

FixedSlot& SlotOf(GFixedEncoding which) {
    return gSlots[static_cast<int>(which)];
}

GEncoding* GetSlot(GFixedEncoding which) {
    FixedSlot& slot = SlotOf(which);
    GEncoding* encoding = slot.mEncoding.load(std::memory_order_acquire);
    if (encoding || !slot.mMaker.load(std::memory_order_acquire))
        return encoding;
    std::lock_guard<std::recursive_mutex> lock(gMakeMutex);
    encoding = slot.mEncoding.load(std::memory_order_relaxed);
    const GEncodingMaker maker = slot.mMaker.load(std::memory_order_relaxed);
    if (encoding || !maker)
        return encoding;
    encoding = maker();
    if (encoding)
        encoding->AddRef();
    slot.mMaker.store(nullptr, std::memory_order_relaxed);
    slot.mEncoding.store(encoding, std::memory_order_release);
    return encoding;
}

// The new encoding is taken before the old one is let go, so setting the same one is harmless.
// Setting a slot drops its maker.
void SetSlot(GFixedEncoding which, GEncoding* encoding) {
    FixedSlot& slot = SlotOf(which);
    if (encoding)
        encoding->AddRef();
    GEncoding* old;
    {
        std::lock_guard<std::recursive_mutex> lock(gMakeMutex);
        slot.mMaker.store(nullptr, std::memory_order_relaxed);
        old = slot.mEncoding.exchange(encoding, std::memory_order_acq_rel);
    }
    if (old)
        old->Release();
}

} // namespace

void GSetFixedEncodingMaker(GFixedEncoding which, GEncodingMaker maker) {
    SetSlot(which, nullptr);
    SlotOf(which).mMaker.store(maker, std::memory_order_release);
}

GEncoding* GAsciiEncodingGet() {
    return GetSlot(GFixedEncoding::kAscii);
}
void GAsciiEncodingSet(GEncoding* encoding) {
    SetSlot(GFixedEncoding::kAscii, encoding);
}
GEncoding* GUtf8EncodingGet() {
    return GetSlot(GFixedEncoding::kUtf8);
}
void GUtf8EncodingSet(GEncoding* encoding) {
    SetSlot(GFixedEncoding::kUtf8, encoding);
}
GEncoding* GUnicodeEncodingGet() {
    return GetSlot(GFixedEncoding::kUnicode);
}
void GUnicodeEncodingSet(GEncoding* encoding) {
    SetSlot(GFixedEncoding::kUnicode, encoding);
}
GEncoding* GPDFDocEncodingGet() {
    return GetSlot(GFixedEncoding::kPDFDoc);
}
void GPDFDocEncodingSet(GEncoding* encoding) {
    SetSlot(GFixedEncoding::kPDFDoc, encoding);
}
GEncoding* GMacRomanEncodingGet() {
    return GetSlot(GFixedEncoding::kMacRoman);
}
void GMacRomanEncodingSet(GEncoding* encoding) {
    SetSlot(GFixedEncoding::kMacRoman, encoding);
}
GEncoding* GWinAnsiEncodingGet() {
    return GetSlot(GFixedEncoding::kWinAnsi);
}
void GWinAnsiEncodingSet(GEncoding* encoding) {
    SetSlot(GFixedEncoding::kWinAnsi, encoding);
}
GEncoding* GMacExpertEncodingGet() {
    return GetSlot(GFixedEncoding::kMacExpert);
}
void GMacExpertEncodingSet(GEncoding* encoding) {
    SetSlot(GFixedEncoding::kMacExpert, encoding);
}
GEncoding* GStandardEncodingGet() {
    return GetSlot(GFixedEncoding::kStandard);
}
void GStandardEncodingSet(GEncoding* encoding) {
    SetSlot(GFixedEncoding::kStandard, encoding);
}

GEncoding* GetEncodingByName(const GBuffer& name) {
    // The names string tables use; "UTF8Encoding" is not the UTF-8 encoding's own GetName.
    if (name == GLiteralBuffer("WinAnsiEncoding"))
        return GWinAnsiEncodingGet();
    if (name == GLiteralBuffer("MacRomanEncoding"))
        return GMacRomanEncodingGet();
    if (name == GLiteralBuffer("UnicodeEncoding"))
        return GUnicodeEncodingGet();
    if (name == GLiteralBuffer("ShiftJISEncoding"))
        return GetShiftJISEncoding();
    if (name == GLiteralBuffer("UTF8Encoding"))
        return GUtf8EncodingGet();
    return nullptr;
}

unsigned char GetReplacementChar() {
    return 0x40;
}
