#include "ZQTypes/zq_thumanreadablestream.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"
#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tpackage.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cinttypes>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <memory>

namespace {

constexpr const char kZQTHumanReadableSpaces[] = "                                        ";
constexpr ZQ_TUInt32 kZQTHumanReadableSpaceCount = 40;

ZQ_TObject* ZQTHumanReadableStreamFactory() {
    return new ZQ_THumanReadableStream;
}

const ZQ_TString& ZQTHumanReadableWhiteSpace() {
    static const ZQ_TString set(" \t\n\r");
    return set;
}

// The "C" locale, so that parsing a number neither reads nor changes the process's setting.
locale_t ZQTHumanReadableCLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

double ZQTHumanReadableStrtod(const char* text, char** end) {
    return strtod_l(text, end, ZQTHumanReadableCLocale());
}

// A number beyond the range of its kind would come back as an infinity, which has no written
// form that reads again.
bool ZQTHumanReadableInRange(double value, bool isFloat) {
    return std::isfinite(value) && (!isFloat || std::fabs(value) <= FLT_MAX);
}

ZQ_TInt32 ZQTHumanReadableSaturate32(long long value) {
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<ZQ_TInt32>(value);
}

ZQ_TUInt32 ZQTHumanReadableSaturateU32(unsigned long long value) {
    return value > UINT32_MAX ? UINT32_MAX : static_cast<ZQ_TUInt32>(value);
}

char ZQTHumanReadableLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

int ZQTHumanReadableHexDigit(ZQ_TUInt8 c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The object a parsed value stands for is destroyed when it leaves the scope.
struct ZQTHumanReadableOwned {
    explicit ZQTHumanReadableOwned(ZQ_IInterface* p) : object(p) {}
    ~ZQTHumanReadableOwned() { delete object; }
    ZQTHumanReadableOwned(const ZQTHumanReadableOwned&) = delete;
    ZQTHumanReadableOwned& operator=(const ZQTHumanReadableOwned&) = delete;
    ZQ_IInterface* Release() {
        ZQ_IInterface* p = object;
        object = nullptr;
        return p;
    }
    ZQ_IInterface* object;
};

ZQ_IHumanReadable* ZQTHumanReadableOfAny(ZQ_TAny* any) {
    return any;
}

} // namespace

// The frame of ZQ_IHumanReadable.

void ZQ_IHumanReadable::Write(ZQ_THumanReadableStream& writer) const {
    writer.WriteText(GetClassName());
    if (IsMultiLine()) {
        writer.WriteText(" {\n");
        writer.Indent();
        writer.WriteIndent();
        WriteBody(writer);
        writer.WriteText("\n");
        writer.Unindent();
        writer.WriteIndent();
        writer.WriteText("}");
    } else {
        writer.WriteText(" { ");
        writer.Indent();
        WriteBody(writer);
        writer.Unindent();
        writer.WriteText(" }");
    }
}

void ZQ_IHumanReadable::Read(ZQ_THumanReadableStream& reader) {
    static const ZQ_TString delimiters(" \t\n\r{");
    if (reader.ReadUntil(delimiters) != GetClassName()) {
        reader.RaiseSyntaxError();
    }
    reader.SkipWhiteSpace();
    reader.Expect('{');
    if (!ReadBody(reader)) {
        reader.SkipWhiteSpace();
        reader.Expect('}');
    }
}

// The stream.

ZQ_THumanReadableStream::ZQ_THumanReadableStream(ZQ_IStream* stream) : m_text(stream) {}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::Attach(ZQ_IStream* stream) {
    if (stream != nullptr && stream == static_cast<ZQ_IStream*>(this)) {
        return *this;
    }
    m_text.Attach(stream);
    m_indent = 0;
    return *this;
}

ZQ_TUniChar ZQ_THumanReadableStream::GetChar() {
    return m_text.GetChar();
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::PushBackChar(ZQ_TUniChar character) {
    m_text.PushBackChar(character);
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::PushBack(const void* bytes, ZQ_TUInt32 count) {
    m_text.PushBack(bytes, count);
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::PushBack(ZQ_TUInt8 byte) {
    m_text.PushBack(byte);
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::WriteText(const char* text) {
    m_text.WriteText(text);
    return *this;
}

ZQ_TString ZQ_THumanReadableStream::ReadUntil(ZQ_TUInt32 maximum, const ZQ_TString& set) {
    return m_text.ReadUntil(maximum, set);
}

ZQ_TString ZQ_THumanReadableStream::ReadWhile(ZQ_TUInt32 maximum, const ZQ_TString& set) {
    return m_text.ReadWhile(maximum, set);
}

ZQ_TString ZQ_THumanReadableStream::ReadWhileNoCase(ZQ_TUInt32 maximum, const ZQ_TString& set) {
    return m_text.ReadWhileNoCase(maximum, set);
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::Indent() {
    m_indent += 2;
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::Unindent() {
    m_indent = m_indent < 2 ? 0 : m_indent - 2;
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::WriteIndent() {
    for (ZQ_TUInt32 left = m_indent; left != 0;) {
        const ZQ_TUInt32 piece =
            left < kZQTHumanReadableSpaceCount ? left : kZQTHumanReadableSpaceCount;
        WriteText(kZQTHumanReadableSpaces + (kZQTHumanReadableSpaceCount - piece));
        left -= piece;
    }
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::Apply(ZQ_THRManipulator manipulator) {
    return manipulator(*this);
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::WriteObject(const ZQ_IHumanReadable& object) {
    object.Write(*this);
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::WriteString(const char* text) {
    return WriteObject(ZQ_TString(text));
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::WriteDouble(ZQ_TDouble value) {
    char text[400];
    const auto result =
        std::to_chars(text, text + sizeof(text) - 1, value, std::chars_format::fixed, 6);
    *result.ptr = 0;
    return WriteText(text);
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::WriteFloat(ZQ_TFloat value) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof(text) - 2, static_cast<double>(value),
                                      std::chars_format::fixed, 6);
    result.ptr[0] = 'S';
    result.ptr[1] = 0;
    return WriteText(text);
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::WriteChar(ZQ_TChar value) {
    const auto byte = static_cast<ZQ_TUInt8>(value);
    char text[8];
    switch (byte) {
    case '\\':
        return WriteText("'\\\\'");
    case '\'':
        return WriteText("'\\''");
    case 8:
        return WriteText("'\\b'");
    case 9:
        return WriteText("'\\t'");
    case 10:
        return WriteText("'\\n'");
    case 13:
        return WriteText("'\\r'");
    default:
        if (byte >= 32 && byte <= 126) {
            std::snprintf(text, sizeof(text), "'%c'", byte);
        } else {
            std::snprintf(text, sizeof(text), "'\\%03o'", byte);
        }
        return WriteText(text);
    }
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::WriteBool(ZQ_TBool value) {
    return WriteText(value ? "TRUE" : "FALSE");
}

#define ZQ_THR_WRITE_INTEGER(NAME, TYPE, FORMAT, CAST)                                             \
    ZQ_THumanReadableStream& ZQ_THumanReadableStream::NAME(TYPE value) {                           \
        char text[32];                                                                             \
        std::snprintf(text, sizeof(text), FORMAT, static_cast<CAST>(value));                       \
        return WriteText(text);                                                                    \
    }

ZQ_THR_WRITE_INTEGER(WriteUInt64, ZQ_TUInt64, "%" PRIu64 "UX", uint64_t)
ZQ_THR_WRITE_INTEGER(WriteUInt32, ZQ_TUInt32, "%uU", unsigned)
ZQ_THR_WRITE_INTEGER(WriteUInt16, ZQ_TUInt16, "%uUS", unsigned)
ZQ_THR_WRITE_INTEGER(WriteUInt8, ZQ_TUInt8, "%uUB", unsigned)
ZQ_THR_WRITE_INTEGER(WriteInt64, ZQ_TInt64, "%" PRId64 "X", int64_t)
ZQ_THR_WRITE_INTEGER(WriteInt32, ZQ_TInt32, "%d", int)
ZQ_THR_WRITE_INTEGER(WriteInt16, ZQ_TInt16, "%dS", int)
ZQ_THR_WRITE_INTEGER(WriteInt8, ZQ_TInt8, "%dB", int)

#undef ZQ_THR_WRITE_INTEGER

ZQ_THumanReadableStream& ZQ_THumanReadableStream::WritePacked(const ZQ_IPackable& object) {
    ZQ_TPackage package;
    package.PackObject(object);
    const ZQ_TUInt8* bytes = package.GetData();
    const ZQ_TUInt32 count = package.GetSize();
    WriteText("ZQ_IPackable {");
    Indent();
    static const char digits[] = "0123456789abcdef";
    for (ZQ_TUInt32 i = 0; i < count; ++i) {
        if (i % 64 == 0) {
            WriteText("\n");
            WriteIndent();
        }
        const char pair[3] = {digits[bytes[i] >> 4], digits[bytes[i] & 15], 0};
        WriteText(pair);
    }
    WriteIndent();
    WriteText("\n");
    Unindent();
    WriteIndent();
    return WriteText("}");
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::ReadObject(ZQ_IHumanReadable& object) {
    object.Read(*this);
    return *this;
}

void ZQ_THumanReadableStream::SkipWhiteSpace() {
    ReadWhile(ZQTHumanReadableWhiteSpace());
}

void ZQ_THumanReadableStream::Expect(char expected) {
    if (Read() != static_cast<ZQ_TUInt8>(expected)) {
        RaiseSyntaxError();
    }
}

// Reads the 8-, 16- or 32-bit integer token: the conversion with base 0, then an optional "U"
// and an optional size letter that end the token.
ZQ_TInt64 ZQ_THumanReadableStream::ReadSmallInteger(bool isSigned) {
    static const ZQ_TString signedSet("+-0123456789ubslx");
    static const ZQ_TString unsignedSet("+0123456789ubslx");
    const ZQ_TString token = ReadWhileNoCase(isSigned ? signedSet : unsignedSet);
    if (token.IsEmpty()) {
        return 0;
    }
    const char* text = token.GetUTF8();
    char* end = nullptr;
    ZQ_TInt64 value = 0;
    if (isSigned) {
        value = ZQTHumanReadableSaturate32(std::strtoll(text, &end, 0));
    } else {
        value = ZQTHumanReadableSaturateU32(std::strtoull(text, &end, 0));
    }
    if (*end == 'u' || *end == 'U') {
        ++end;
    }
    if (*end != 0 && std::strchr("bBsSlLxX", *end) != nullptr) {
        ++end;
    }
    if (*end != 0) {
        RaiseSyntaxError();
    }
    return value;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::ReadInt32(ZQ_TInt32& value) {
    value = static_cast<ZQ_TInt32>(ReadSmallInteger(true));
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::ReadInt16(ZQ_TInt16& value) {
    value = static_cast<ZQ_TInt16>(ReadSmallInteger(true));
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::ReadInt8(ZQ_TInt8& value) {
    value = static_cast<ZQ_TInt8>(ReadSmallInteger(true));
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::ReadUInt32(ZQ_TUInt32& value) {
    value = static_cast<ZQ_TUInt32>(ReadSmallInteger(false));
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::ReadUInt16(ZQ_TUInt16& value) {
    value = static_cast<ZQ_TUInt16>(ReadSmallInteger(false));
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::ReadUInt8(ZQ_TUInt8& value) {
    value = static_cast<ZQ_TUInt8>(ReadSmallInteger(false));
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::ReadInt64(ZQ_TInt64& value) {
    static const ZQ_TString set("+-0123456789ubslx");
    const ZQ_TString token = ReadWhileNoCase(set);
    const char* text = token.GetUTF8();
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text, &end, 10);
    if (end == text) {
        RaiseSyntaxError();
    }
    value = parsed;
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::ReadUInt64(ZQ_TUInt64& value) {
    static const ZQ_TString set("+-0123456789ubslx");
    const ZQ_TString token = ReadWhileNoCase(set);
    const char* text = token.GetUTF8();
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    if (end == text) {
        RaiseSyntaxError();
    }
    value = parsed;
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::ReadDouble(ZQ_TDouble& value) {
    static const ZQ_TString set("+-.0123456789els");
    const ZQ_TString token = ReadWhileNoCase(set);
    if (token.IsEmpty()) {
        value = 0;
        return *this;
    }
    const char* text = token.GetUTF8();
    char* end = nullptr;
    value = ZQTHumanReadableStrtod(text, &end);
    if (*end != 0 && std::strchr("lLsS", *end) != nullptr) {
        ++end;
    }
    if (*end != 0 || !ZQTHumanReadableInRange(value, false)) {
        RaiseSyntaxError();
    }
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::ReadFloat(ZQ_TFloat& value) {
    ZQ_TDouble wide = 0;
    ReadDouble(wide);
    if (!ZQTHumanReadableInRange(wide, true)) {
        RaiseSyntaxError();
    }
    value = static_cast<ZQ_TFloat>(wide);
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::ReadBool(ZQ_TBool& value) {
    static const ZQ_TString set("truefals");
    const ZQ_TString token = ReadWhileNoCase(set).ToUpper();
    if (token == "TRUE") {
        value = true;
    } else if (token == "FALSE") {
        value = false;
    } else {
        RaiseSyntaxError();
    }
    return *this;
}

ZQ_THumanReadableStream& ZQ_THumanReadableStream::ReadChar(ZQ_TChar& value) {
    SkipWhiteSpace();
    Expect('\'');
    ZQ_TUInt8 byte = Read();
    if (byte == '\\') {
        const ZQ_TUInt8 escape = Read();
        if (escape >= '0' && escape <= '7') {
            unsigned code = escape - '0';
            for (int i = 0; i < 2; ++i) {
                const ZQ_TUInt8 digit = Read();
                if (digit < '0' || digit > '7') {
                    RaiseSyntaxError();
                }
                code = code * 8 + (digit - '0');
            }
            byte = static_cast<ZQ_TUInt8>(code);
        } else if (escape == '\\' || escape == '\'') {
            byte = escape;
        } else if (escape == 'b') {
            byte = 8;
        } else if (escape == 'n') {
            byte = 10;
        } else if (escape == 'r') {
            byte = 13;
        } else if (escape == 't') {
            byte = 9;
        } else {
            RaiseSyntaxError();
        }
    }
    Expect('\'');
    value = static_cast<ZQ_TChar>(byte);
    return *this;
}

ZQ_IHumanReadable* ZQ_THumanReadableStream::ReadValue() {
    if (m_depth >= kMaximumDepth) {
        RaiseSyntaxError();
    }
    ++m_depth;
    struct DepthGuard {
        ZQ_TUInt32& depth;
        ~DepthGuard() { --depth; }
    } guard{m_depth};
    return ReadValueAt();
}

ZQ_IHumanReadable* ZQ_THumanReadableStream::ReadValueAt() {
    SkipWhiteSpace();
    const ZQ_TUInt8 first = Read();
    PushBack(first);
    if (first == '"') {
        std::unique_ptr<ZQ_TString> text(new ZQ_TString);
        ReadObject(*text);
        return text.release();
    }
    if (first == '\'') {
        ZQ_TChar character = 0;
        ReadChar(character);
        return new ZQ_TAny(character);
    }
    if (first == '+' || first == '-' || first == '.' || (first >= '0' && first <= '9')) {
        return ReadNumber();
    }
    static const ZQ_TString wordSet("0123456789_abcdefghijklmnopqrstuvwxyz");
    const ZQ_TString word = ReadWhileNoCase(wordSet);
    const ZQ_TString lower = word.ToLower();
    if (lower == "true") {
        return new ZQ_TAny(ZQ_TBool(true));
    }
    if (lower == "false") {
        return new ZQ_TAny(ZQ_TBool(false));
    }
    if (lower == "illegal") {
        return new ZQ_TAny(ZQ_TAny::GetIllegal());
    }
    if (lower == "null") {
        return new ZQ_TAny(ZQ_TAny::GetNull());
    }
    if (lower == "zq_ipackable") {
        return ReadPacked();
    }
    return ReadNamed(word);
}

ZQ_IHumanReadable* ZQ_THumanReadableStream::ReadNumber() {
    static const ZQ_TString numberSet("+-.0123456789eubslx");
    const ZQ_TString token = ReadWhileNoCase(numberSet);
    const char* text = token.GetUTF8();
    char* end = nullptr;
    if (std::strchr(text, '.') != nullptr || std::strchr(text, 'e') != nullptr) {
        const double value = ZQTHumanReadableStrtod(text, &end);
        const bool isFloat = *end == 's' || *end == 'S';
        if (!ZQTHumanReadableInRange(value, isFloat)) {
            RaiseSyntaxError();
        }
        if (*end == 0) {
            return new ZQ_TAny(ZQ_TDouble(value));
        }
        const char suffix = ZQTHumanReadableLower(*end);
        if (end[1] != 0 || (suffix != 's' && suffix != 'l')) {
            RaiseSyntaxError();
        }
        if (suffix == 's') {
            return new ZQ_TAny(static_cast<ZQ_TFloat>(value));
        }
        return new ZQ_TAny(ZQ_TDouble(value));
    }
    // The digits in base 10, then the suffix naming the kind.
    const long long whole = std::strtoll(text, &end, 10);
    if (end == text) {
        RaiseSyntaxError();
    }
    bool isUnsigned = false;
    if (*end == 'u' || *end == 'U') {
        isUnsigned = true;
        ++end;
    }
    char size = 0;
    if (*end != 0) {
        size = ZQTHumanReadableLower(*end);
        if (size != 'b' && size != 's' && size != 'l' && size != 'x') {
            RaiseSyntaxError();
        }
        ++end;
    }
    if (*end != 0) {
        RaiseSyntaxError();
    }
    if (size == 'x') {
        if (isUnsigned) {
            return new ZQ_TAny(static_cast<ZQ_TUInt64>(std::strtoull(text, nullptr, 10)));
        }
        return new ZQ_TAny(static_cast<ZQ_TInt64>(whole));
    }
    if (isUnsigned) {
        const ZQ_TUInt32 value = ZQTHumanReadableSaturateU32(std::strtoull(text, nullptr, 10));
        if (size == 'b') {
            return new ZQ_TAny(static_cast<ZQ_TUInt8>(value));
        }
        if (size == 's') {
            return new ZQ_TAny(static_cast<ZQ_TUInt16>(value));
        }
        return new ZQ_TAny(value);
    }
    const ZQ_TInt32 value = ZQTHumanReadableSaturate32(whole);
    if (size == 'b') {
        return new ZQ_TAny(static_cast<ZQ_TInt8>(value));
    }
    if (size == 's') {
        return new ZQ_TAny(static_cast<ZQ_TInt16>(value));
    }
    return new ZQ_TAny(value);
}

ZQ_IHumanReadable* ZQ_THumanReadableStream::ReadPacked() {
    SkipWhiteSpace();
    Expect('{');
    ZQ_TMemoryStream bytes;
    for (;;) {
        SkipWhiteSpace();
        const ZQ_TUInt8 high =
            static_cast<ZQ_TUInt8>(ZQTHumanReadableLower(static_cast<char>(Read())));
        if (high == '}') {
            break;
        }
        const int first = ZQTHumanReadableHexDigit(high);
        const int second = ZQTHumanReadableHexDigit(Read());
        if (first < 0 || second < 0) {
            RaiseSyntaxError();
        }
        bytes.Write(static_cast<ZQ_TUInt8>(first * 16 + second));
    }
    ZQ_TPackage package(bytes.GetBuffer(), bytes.GetSize());
    ZQ_IPackable* object = package.GetNewObject();
    if (object == nullptr) {
        return new ZQ_TAny(ZQ_TAny::GetNull());
    }
    ZQTHumanReadableOwned owned(object);
    std::unique_ptr<ZQ_TAny> any(new ZQ_TAny);
    any->Adopt(object->Duplicate());
    return ZQTHumanReadableOfAny(any.release());
}

ZQ_IHumanReadable* ZQ_THumanReadableStream::ReadNamed(const ZQ_TString& name) {
    SkipWhiteSpace();
    Expect('{');
    ZQ_TClassInfo* record = ZQ_ClassRegistry::FindClass(name.GetUTF8());
    ZQ_TObject* made = record == nullptr || name.IsEmpty() ? nullptr : record->CreateInstance();
    if (made == nullptr) {
        RaiseSyntaxError();
    }
    ZQTHumanReadableOwned owned(made);
    ZQ_TObject::CastTo(made, "ZQ_IPackable");
    auto* readable = static_cast<ZQ_IHumanReadable*>(made->CastTo("ZQ_IHumanReadable"));
    if (readable == nullptr) {
        RaiseSyntaxError();
    }
    if (!readable->ReadBody(*this)) {
        SkipWhiteSpace();
        Expect('}');
    }
    owned.Release();
    return readable;
}

void ZQ_THumanReadableStream::RaiseSyntaxError() {
    ZQ_Raise<ZQ_EHRSyntaxError>(
        ZQ_TString::Format(" at line %d", static_cast<int>(GetLineNumber())),
        kZQ_SourceTHumanReadableStream, __LINE__);
}

ZQ_TUInt32 ZQ_THumanReadableStream::Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    return m_text.Read(buffer, minimum, maximum);
}

ZQ_IStream& ZQ_THumanReadableStream::Read(void* buffer, ZQ_TUInt32 count) {
    m_text.Read(buffer, count);
    return *this;
}

ZQ_IStream& ZQ_THumanReadableStream::Write(const void* bytes, ZQ_TUInt32 count) {
    m_text.Write(bytes, count);
    return *this;
}

ZQ_IStream& ZQ_THumanReadableStream::Write(ZQ_TUInt8 byte) {
    m_text.Write(byte);
    return *this;
}

ZQ_IStream& ZQ_THumanReadableStream::SetMark(ZQ_TUInt8 id) {
    m_text.SetMark(id);
    return *this;
}

ZQ_IStream& ZQ_THumanReadableStream::ClearMark(ZQ_TUInt8 id) {
    m_text.ClearMark(id);
    return *this;
}

ZQ_IStream& ZQ_THumanReadableStream::GotoMark(ZQ_TUInt8 id) {
    m_text.GotoMark(id);
    return *this;
}

ZQ_THumanReadableStream& HRNewLine(ZQ_THumanReadableStream& stream) {
    return stream.WriteText("\n").WriteIndent();
}

ZQ_THumanReadableStream& HREndLine(ZQ_THumanReadableStream& stream) {
    stream.WriteText("\n");
    static_cast<ZQ_IStream&>(stream).Flush();
    return stream;
}

ZQ_THumanReadableStream& HRIndent(ZQ_THumanReadableStream& stream) {
    return stream.Indent();
}

ZQ_THumanReadableStream& HRUnindent(ZQ_THumanReadableStream& stream) {
    return stream.Unindent();
}

ZQ_DEFINE_CLASS_RECORD(ZQ_THumanReadableStream, ZQ_TObject, &ZQTHumanReadableStreamFactory, nullptr,
                       &ZQ_IStream::StaticClassInfo)

void* ZQ_THumanReadableStream::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_THumanReadableStream")) {
        return const_cast<ZQ_THumanReadableStream*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IStream::QueryPart(this, name);
}
