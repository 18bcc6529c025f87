#include "core/text/GString.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GUnicodeEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GUnicodeForm.h"
#include "core/text/GUtf16Units.h"

#include <unicode/uchar.h>

#include <cstdarg>
#include <cstring>
#include <utility>

namespace {

GEncoding* Unicode() {
    return GUnicodeEncodingGet();
}

inline void SetUnitAt(char* data, int32_t index, char16_t u) {
    std::memcpy(data + 2 * static_cast<int64_t>(index), &u, 2);
}

int32_t GStringUnitCount(const GBuffer& units) {
    return units.Length() / 2;
}

// A unit position or count as bytes, saturated so that a wild value cannot overflow; the
// buffer operations clamp what lies beyond the end.
int32_t UnitsToBytes(int32_t units) {
    const int64_t bytes = 2 * static_cast<int64_t>(units);
    if (bytes > INT32_MAX)
        return INT32_MAX - 1;
    if (bytes < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(bytes);
}

// Every character that composition can merge or replace lies at U+0300 or above, so text
// without such units is already in composed form and skips the platform's normalizer.
bool MayNeedComposition(const GBuffer& units) {
    const int32_t count = GStringUnitCount(units);
    const char* data = units.Data();
    for (int32_t i = 0; i < count; ++i)
        if (GUnitAt(data, i) >= 0x300)
            return true;
    return false;
}

void ComposeUnits(GBuffer& units) {
    if (MayNeedComposition(units))
        static_cast<GUnicodeEncoding*>(Unicode())->Compose(units);
}

using UnicodeForm = GUnicodeForm;

bool InUnitSet(char16_t u, const char16_t* units, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (units[i] == u)
            return true;
    return false;
}

template <typename MapUnit>
void MapEveryUnit(GBuffer& bytes, MapUnit map) {
    const int32_t count = GStringUnitCount(bytes);
    char* data = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const char16_t u = GUnitAt(data ? data : bytes.Data(), i);
        const UChar32 mapped = map(static_cast<UChar32>(u));
        // Per unit only: a mapping out of the basic plane would change the length.
        if (mapped == static_cast<UChar32>(u) || mapped < 0 || mapped > 0xFFFF)
            continue;
        if (!data)
            data = bytes.WritableCStr();
        SetUnitAt(data, i, static_cast<char16_t>(mapped));
    }
}

} // namespace

// --- Construction and assignment -------------------------------------------------------------

// The constructors that take an encoding delegate to the default one first, so that a throwing
// Normalize still runs the destructor and gives the encoding reference back.

GString::GString(const char* text) : GString() {
    if (text)
        mBytes = text;
    SetEncoding(GAsciiEncodingGet());
}

GString::GString(const GBuffer& bytes, GEncoding* encoding, bool keep) : GString() {
    Assign(bytes, encoding, keep);
}

GString::GString(const void* text, GEncoding* encoding, bool keep) : GString() {
    Assign(text, encoding, keep);
}

GString::GString(const void* bytes, int n, GEncoding* encoding, bool keep) : GString() {
    Assign(bytes, n, encoding, keep);
}

GString::GString(const GString& other) : mBytes(other.mBytes), mEncoding(other.mEncoding) {
    if (mEncoding)
        mEncoding->AddRef();
}

GString::GString(GString&& other) noexcept
    : mBytes(std::move(other.mBytes)), mEncoding(other.mEncoding) {
    other.mEncoding = nullptr;
}

GString::~GString() {
    if (mEncoding)
        mEncoding->Release();
}

GString& GString::operator=(const GString& other) {
    mBytes = other.mBytes;
    SetEncoding(other.mEncoding);
    return *this;
}

GString& GString::operator=(GString&& other) noexcept {
    if (this == &other)
        return *this;
    GBuffer taken(std::move(other.mBytes));
    mBytes.Swap(taken);
    GEncoding* old = mEncoding;
    mEncoding = other.mEncoding;
    other.mEncoding = nullptr;
    if (old)
        old->Release();
    return *this;
}

void GString::Assign(const GBuffer& bytes, GEncoding* encoding, bool keep) {
    mBytes = bytes;
    SetEncoding(encoding);
    Normalize(keep);
}

void GString::Assign(const void* text, GEncoding* encoding, bool keep) {
    const int n = text && encoding ? encoding->TextLength(text) : 0;
    Assign(text, n, encoding, keep);
}

void GString::Assign(const void* bytes, int n, GEncoding* encoding, bool keep) {
    mBytes.Assign(bytes, n);
    SetEncoding(encoding);
    Normalize(keep);
}

void GString::Clear() {
    // Assigning nothing keeps the storage (and never moves a borrowed text into the pool).
    mBytes.Assign(nullptr, 0);
    SetEncoding(nullptr);
}

void GString::SetEncoding(GEncoding* encoding) {
    if (encoding == mEncoding)
        return;
    if (encoding)
        encoding->AddRef();
    GEncoding* old = mEncoding;
    mEncoding = encoding;
    if (old)
        old->Release();
}

// --- Encoding changes ------------------------------------------------------------------------

void GString::Normalize(bool keep) {
    if (!mEncoding)
        return;
    if (keep) {
        mEncoding->Canonicalize(*this);
        return;
    }
    GEncoding* unicode = Unicode();
    if (mEncoding == unicode)
        return;
    GBuffer converted;
    mEncoding->ToUnicode(mBytes, unicode, converted);
    mBytes.Swap(converted);
    SetEncoding(unicode);
}

void GString::MakeUnicode() {
    GEncoding* unicode = Unicode();
    if (mEncoding == unicode)
        return;
    if (mEncoding) {
        GBuffer converted;
        mEncoding->ToUnicode(mBytes, unicode, converted);
        ComposeUnits(converted);
        mBytes.Swap(converted);
    }
    SetEncoding(unicode);
}

uint32_t GString::EncodeInto(GBuffer& out, GEncoding* encoding) const {
    if (!mEncoding) {
        out.Assign(nullptr, 0);
        return kEncodingOk;
    }
    if (encoding == mEncoding) {
        out = mBytes;
        return kEncodingOk;
    }
    const GEncodingResult result = encoding->ConvertFrom(mBytes, mEncoding, out);
    if (encoding == Unicode())
        ComposeUnits(out);
    return result;
}

GBuffer GString::Encode(GEncoding* encoding) const {
    GBuffer out;
    EncodeInto(out, encoding);
    return out;
}

// --- Comparison and hashing ------------------------------------------------------------------

bool GString::operator==(const GString& other) const {
    if (mEncoding == other.mEncoding)
        return mBytes == other.mBytes;
    return UnicodeForm(*this).Get() == UnicodeForm(other).Get();
}

bool GString::operator<(const GString& other) const {
    GEncoding* unicode = Unicode();
    if (mEncoding == unicode && other.mEncoding == unicode)
        return mBytes < other.mBytes;
    return UnicodeForm(*this).Get() < UnicodeForm(other).Get();
}

bool GString::operator>(const GString& other) const {
    GEncoding* unicode = Unicode();
    if (mEncoding == unicode && other.mEncoding == unicode)
        return mBytes > other.mBytes;
    return UnicodeForm(*this).Get() > UnicodeForm(other).Get();
}

uint32_t GString::Hash() const {
    if (mEncoding == Unicode())
        return mBytes.Hash();
    return UnicodeForm(*this).Get().Hash();
}

// --- Concatenation ---------------------------------------------------------------------------

GString& GString::operator+=(const GString& other) {
    if (IsEmpty() || !mEncoding) {
        if (this != &other)
            *this = other;
        return *this;
    }
    if (other.IsEmpty() || !other.mEncoding)
        return *this;
    if (mEncoding == other.mEncoding) {
        mBytes += other.mBytes;
        return *this;
    }
    // Different encodings meet in UTF-16; each side is converted and composed on its own.
    MakeUnicode();
    const UnicodeForm appended(other);
    mBytes += appended.Get();
    return *this;
}

GString operator+(const GString& a, const GString& b) {
    GString result(a);
    result += b;
    return result;
}

// --- Searching -------------------------------------------------------------------------------

int32_t GString::Find(const GString& other, int32_t start) {
    MakeUnicode();
    const UnicodeForm needle(other);
    return mBytes.Find(needle.Get(), start, true);
}

int32_t GString::FindChar(char16_t unit, int32_t start) {
    MakeUnicode();
    return mBytes.FindUnit16(static_cast<uint16_t>(unit), start);
}

int32_t GString::FindLastCharUpTo(char16_t unit, int32_t limit) {
    MakeUnicode();
    return mBytes.FindLastUnit16UpTo(static_cast<uint16_t>(unit), limit);
}

int32_t GString::FindAnyOf(const char16_t* units, int32_t count, int32_t start) {
    MakeUnicode();
    if (!units || count <= 0)
        return -1;
    const int32_t length = GStringUnitCount(mBytes);
    for (int32_t i = start < 0 ? 0 : start; i < length; ++i)
        if (InUnitSet(GUnitAt(mBytes.Data(), i), units, count))
            return i;
    return -1;
}

int32_t GString::FindNotAnyOf(const char16_t* units, int32_t count, int32_t start) {
    MakeUnicode();
    const int32_t length = GStringUnitCount(mBytes);
    if (start < 0)
        start = 0;
    if (start >= length)
        return -1;
    if (!units || count <= 0)
        return start;
    for (int32_t i = start; i < length; ++i)
        if (!InUnitSet(GUnitAt(mBytes.Data(), i), units, count))
            return i;
    return -1;
}

// --- Slicing and editing ---------------------------------------------------------------------

GString GString::Mid(int32_t pos, int32_t n) {
    GString result;
    MidInto(result, pos, n);
    Unicode()->Canonicalize(result);
    return result;
}

void GString::MidInto(GString& out, int32_t pos, int32_t n) {
    MakeUnicode();
    mBytes.MidInto(UnitsToBytes(pos), n == -1 ? -1 : UnitsToBytes(n), out.mBytes);
    out.SetEncoding(mEncoding);
}

void GString::Insert(int32_t pos, const GString& other) {
    MakeUnicode();
    const UnicodeForm inserted(other);
    mBytes.ReplaceBytes(UnitsToBytes(pos), 0, inserted.Get().Data(), inserted.Get().Length());
}

void GString::InsertChar(int32_t pos, char16_t unit) {
    MakeUnicode();
    if (pos < 0 || pos > GStringUnitCount(mBytes))
        return;
    mBytes.ReplaceBytes(2 * pos, 0, &unit, 2);
}

void GString::Remove(int32_t pos, int32_t n) {
    MakeUnicode();
    mBytes.Remove(UnitsToBytes(pos), UnitsToBytes(n));
}

bool GString::ReplaceAll(int32_t start, GString& from, GString& to) {
    if (from.IsEmpty())
        return false;
    MakeUnicode();
    from.MakeUnicode();
    to.MakeUnicode();
    // Either argument may be this string, whose bytes change below.
    const GBuffer fromUnits = &from == this ? GBuffer(mBytes.Data(), mBytes.Length()) : GBuffer();
    const GBuffer toUnits = &to == this ? GBuffer(mBytes.Data(), mBytes.Length()) : GBuffer();
    const GBuffer& pattern = &from == this ? fromUnits : from.mBytes;
    const GBuffer& replacement = &to == this ? toUnits : to.mBytes;
    const int32_t patternUnits = GStringUnitCount(pattern);
    const int32_t replacementUnits = GStringUnitCount(replacement);

    int32_t found = mBytes.Find(pattern, start, true);
    if (found < 0)
        return false;
    if (patternUnits == replacementUnits) {
        char* data = mBytes.WritableCStr();
        while (found >= 0) {
            std::memcpy(data + 2 * static_cast<int64_t>(found), replacement.Data(),
                        static_cast<size_t>(replacement.Length()));
            found = mBytes.Find(pattern, found + replacementUnits, true);
        }
        return true;
    }
    // One pass into a new buffer instead of moving the tail once per occurrence.
    GBuffer result;
    int32_t copied = 0;
    while (found >= 0) {
        result.Append(mBytes.Data() + 2 * static_cast<int64_t>(copied), 2 * (found - copied));
        result.Append(replacement.Data(), replacement.Length());
        copied = found + patternUnits;
        found = mBytes.Find(pattern, copied, true);
    }
    result.Append(mBytes.Data() + 2 * static_cast<int64_t>(copied),
                  2 * (GStringUnitCount(mBytes) - copied));
    mBytes.Swap(result);
    return true;
}

bool GString::ReplaceChar(int32_t start, char16_t from, char16_t to) {
    MakeUnicode();
    int32_t found = mBytes.FindUnit16(static_cast<uint16_t>(from), start);
    if (found < 0)
        return false;
    if (from == to)
        return true;
    char* data = mBytes.WritableCStr();
    while (found >= 0) {
        SetUnitAt(data, found, to);
        found = mBytes.FindUnit16(static_cast<uint16_t>(from), found + 1);
    }
    return true;
}

// --- Case ------------------------------------------------------------------------------------

void GString::ToLower() {
    if (!mEncoding || IsEmpty())
        return;
    MakeUnicode();
    MapEveryUnit(mBytes, [](UChar32 c) { return u_tolower(c); });
}

void GString::ToUpper() {
    if (!mEncoding || IsEmpty())
        return;
    MakeUnicode();
    MapEveryUnit(mBytes, [](UChar32 c) { return u_toupper(c); });
}

// --- Argument replacement --------------------------------------------------------------------

void GString::ReplaceArgs(const GTable<const GString*>& args) {
    const int32_t argCount = args.GetCount();
    GTable<GBuffer> argUnits;
    argUnits.Reserve(argCount);
    for (int32_t i = 0; i < argCount; ++i) {
        GBuffer& units = argUnits.Append(GBuffer());
        if (args[i])
            args[i]->EncodeInto(units, Unicode());
    }

    GBuffer result;
    {
        const UnicodeForm form(*this);
        const GBuffer& text = form.Get();
        const char* data = text.Data();
        const int32_t units = GStringUnitCount(text);
        result.Reserve(text.Length());
        int32_t nextInSequence = 0;
        int32_t copied = 0;
        for (int32_t i = 0; i + 1 < units;) {
            const GBuffer* insert = nullptr;
            if (GUnitAt(data, i) == u'%') {
                const char16_t next = GUnitAt(data, i + 1);
                if (next >= u'1' && next <= u'9' && next - u'1' < argCount)
                    insert = &argUnits[next - u'1'];
                else if (next == u's' && nextInSequence < argCount)
                    insert = &argUnits[nextInSequence++];
            }
            if (!insert) {
                ++i;
                continue;
            }
            result.Append(data + 2 * static_cast<int64_t>(copied), 2 * (i - copied));
            result.Append(insert->Data(), insert->Length());
            i += 2;
            copied = i;
        }
        result.Append(data + 2 * static_cast<int64_t>(copied), 2 * (units - copied));
    }
    mBytes.Swap(result);
    SetEncoding(Unicode());
    mEncoding->Canonicalize(*this);
}

void GString::ReplaceArgs(const GString& arg1) {
    const GString* args[] = {&arg1};
    ReplaceArgs(GTable<const GString*>(args, 1));
}

void GString::ReplaceArgs(const GString& arg1, const GString& arg2) {
    const GString* args[] = {&arg1, &arg2};
    ReplaceArgs(GTable<const GString*>(args, 2));
}

void GString::ReplaceArgs(const GString& arg1, const GString& arg2, const GString& arg3) {
    const GString* args[] = {&arg1, &arg2, &arg3};
    ReplaceArgs(GTable<const GString*>(args, 3));
}

void GString::ReplaceArgsList(const GString* first, ...) {
    GTable<const GString*> args;
    va_list list;
    va_start(list, first);
    for (const GString* arg = first; arg; arg = va_arg(list, const GString*))
        args.Append(arg);
    va_end(list);
    ReplaceArgs(args);
}

// --- std::string -----------------------------------------------------------------------------

GString GString::FromStdString(const std::string& bytes, GEncoding* encoding) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX))
        throw GSimpleException(GException::kBufferTooLong);
    return GString(bytes.data(), static_cast<int>(bytes.size()), encoding, true);
}

std::string GString::ToStdString(const GString& text, GEncoding* encoding) {
    const GBuffer bytes = text.Encode(encoding);
    return std::string(bytes.Data() ? bytes.Data() : "", static_cast<size_t>(bytes.Length()));
}
