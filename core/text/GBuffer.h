#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// The byte string. Storage is either owned (a pool block this buffer frees; two zero bytes always
// fit after the data) or borrowed (a literal or someone else's memory, never written and never
// freed). Building, copying and comparing borrowed buffers never touches the pool; the first
// change moves the bytes into an owned block.
class GEncoding;
class GShortString;
class GString;
template <typename T>
class GTable;

class GBuffer {
public:
    GBuffer() noexcept : mData(nullptr), mLength(0), mCapacity(0) {}
    GBuffer(const char* text);
    GBuffer(const void* bytes, int32_t n);
    GBuffer(const GBuffer& other);
    // Numbers as decimal text (owned, plain ASCII, independent of the C locale).
    explicit GBuffer(int value);
    explicit GBuffer(unsigned value);
    explicit GBuffer(long long value);
    explicit GBuffer(unsigned long long value);
    // The short fixed form of SetDouble.
    explicit GBuffer(double value);
    // printf format with one floating conversion; zeros after the point are trimmed.
    GBuffer(double value, const GBuffer& format);
    GBuffer(GBuffer&& other) noexcept
        : mData(other.mData), mLength(other.mLength), mCapacity(other.mCapacity) {
        other.mData = nullptr;
        other.mLength = 0;
        other.mCapacity = 0;
    }
    ~GBuffer() {
        if (IsOwned())
            FreeBlock();
    }

    GBuffer& operator=(const GBuffer& other);
    GBuffer& operator=(GBuffer&& other) noexcept;
    GBuffer& operator=(const char* text);
    GBuffer& Assign(const void* bytes, int32_t n);
    // Borrows the text: it must outlive every buffer that shares it (literals do).
    GBuffer& AssignLiteral(const char* text);
    // Borrows n bytes of the caller's memory, of which capacity bytes may be read (-1: n).
    GBuffer& AssignBorrowed(const void* bytes, int32_t n, int32_t capacity = -1);
    void Swap(GBuffer& other) noexcept {
        char* data = mData;
        const int32_t length = mLength;
        const uint32_t capacity = mCapacity;
        mData = other.mData;
        mLength = other.mLength;
        mCapacity = other.mCapacity;
        other.mData = data;
        other.mLength = length;
        other.mCapacity = capacity;
    }

    const char* Data() const { return mData; }
    int32_t Length() const { return mLength; }
    bool IsEmpty() const { return mLength == 0; }
    bool IsOwned() const { return (mCapacity & kOwnedFlag) != 0; }
    int32_t Capacity() const { return IsOwned() ? CapacityBytes() - 2 : CapacityBytes(); }
    void Reserve(int32_t n) { ReserveBytes(n); }
    void SetLength(int32_t n);

    GBuffer& Append(const void* bytes, int32_t n);
    GBuffer& operator+=(const GBuffer& other) { return Append(other.mData, other.mLength); }
    GBuffer& operator+=(const char* text);
    GBuffer& operator+=(const GShortString& code);

    static std::string ToStdString(const GBuffer& bytes) {
        return bytes.mLength > 0 ? std::string(bytes.mData, static_cast<size_t>(bytes.mLength))
                                 : std::string();
    }
    GBuffer& AppendByte(uint8_t byte) {
        if (IsOwned() && int64_t(CapacityBytes()) >= int64_t(mLength) + 3) {
            mData[mLength++] = static_cast<char>(byte);
            return *this;
        }
        return AppendByteSlow(byte);
    }
    GBuffer& AppendUInt16(uint16_t unit);
    friend GBuffer operator+(const GBuffer& a, const GBuffer& b);

    // Positions and counts are bytes; 0 <= pos and pos + count <= Length().
    GBuffer& ReplaceBytes(int32_t pos, int32_t count, const void* bytes, int32_t n);
    GBuffer& Remove(int32_t pos, int32_t count) { return ReplaceBytes(pos, count, nullptr, 0); }
    GBuffer& Replace(int32_t pos, int32_t count, const GBuffer& other) {
        return ReplaceBytes(pos, count, other.mData, other.mLength);
    }
    bool ReplaceAll(int32_t start, const GBuffer& from, const GBuffer& to);
    bool ReplaceByte(int32_t start, uint8_t from, uint8_t to);

    // Searches answer -1 when nothing is found. The ...Unit16/...Units variants work on 16-bit
    // units in machine order and take and return positions in units.
    int32_t FindByte(uint8_t c, int32_t start = 0) const;
    int32_t FindUnit16(uint16_t u, int32_t start = 0) const;
    int32_t FindAnyOf(const void* set, int32_t setLength, int32_t start = 0) const;
    int32_t FindAnyOfUnits(const uint16_t* set, int32_t count, int32_t start = 0) const;
    int32_t FindNotAnyOf(const void* set, int32_t setLength, int32_t start = 0) const;
    int32_t FindNotAnyOfUnits(const uint16_t* set, int32_t count, int32_t start = 0) const;
    int32_t FindLastByteUpTo(uint8_t c, int32_t limit) const;
    int32_t FindLastUnit16UpTo(uint16_t u, int32_t limit) const;
    int32_t Find(const GBuffer& needle, int32_t start = 0, bool units = false) const;

    bool operator==(const GBuffer& other) const {
        return mLength == other.mLength &&
               (mData == other.mData || mLength == 0 ||
                std::memcmp(mData, other.mData, static_cast<size_t>(mLength)) == 0);
    }
    bool operator!=(const GBuffer& other) const { return !(*this == other); }
    bool operator<(const GBuffer& other) const { return Compare(other) < 0; }
    bool operator<=(const GBuffer& other) const { return Compare(other) <= 0; }
    bool operator>(const GBuffer& other) const { return Compare(other) > 0; }
    uint32_t Hash() const;

    // The bytes followed by two zero bytes (a borrowed literal guarantees only its own one).
    // May move an unterminated borrowed buffer into owned storage.
    const char* CStr() const;
    // The same, always in owned storage, so that the caller may write the bytes.
    char* WritableCStr();

    // Each of these replaces the whole content.
    void SetInt(int value);
    // At least digits digits, zero-filled on the left (digits above 1000 act as 1000).
    void SetIntZeroPadded(int value, int digits);
    // Six decimals at most, trailing zeros dropped, never an exponent: 100 gives "100.0".
    void SetDouble(double value);
    // Fifteen decimals at most; below 0.001 or from 100000 on with an exponent: "1.5e05".
    void SetDoublePrecise(double value);
    // decimals (0 to 16; anything else means 16) at most, trailing zeros dropped.
    void SetDoubleFixed(double value, int decimals);

    // Leading white space, a sign and digits, as the C library's atol reads them, but without
    // the locale; out-of-range values are clamped to the 32-bit range.
    int32_t ToInt() const;
    // The same with the white space of IsAsciiSpace; values out of range wrap around.
    int64_t ToInt64() const;
    int32_t ToInt32() const;
    // The longest prefix that reads as a real number (no white space skipped), or 0. The value is
    // the nearest double to the decimal text; beyond the doubles it is infinity, below the
    // smallest one zero, each with the text's sign.
    double ToDouble() const;

    GBuffer Mid(int32_t pos, int32_t n = -1) const;
    void MidInto(int32_t pos, int32_t n, GBuffer& out) const;

    // Cuts at every byte of the separator set; out is emptied first. Without keepEmpty, empty
    // pieces (adjacent separators, a separator at either end) are left out.
    void Split(const GBuffer& separators, GTable<GBuffer>& out, bool keepEmpty) const;
    // Drops trailing zero bytes, or with units trailing zero 16-bit units (an odd last byte
    // goes first).
    void StripTrailingNul(bool units);
    // Exchanges the bytes of every 16-bit unit where they lie, even in borrowed storage: only
    // for callers that lent their own writable memory.
    void SwapBytes16InPlace();
    // The same on owned storage (UTF-16BE to machine order and back); an odd last byte stays.
    void SwapBytes16();
    // The UTF-16 units of a NUL-terminated text read in the given encoding.
    void AssignInUnicode(const void* text, GEncoding* encoding);

    // Text that arrives without an encoding: byte-order marks first, then the candidate
    // encodings in order (a default list when none are given). False leaves out cleared.
    static bool DetectAndDecode(const GBuffer& bytes, GString& out,
                                const GTable<GEncoding*>& candidates);
    // Names and strings of unknown encoding against each other and against user texts. The
    // candidates are UTF-8, Shift-JIS, WinAnsi, MacRoman and the system code page unless
    // encodings are given. Bytes behind a UTF-16 byte-order mark give that one text; otherwise
    // every candidate that maps each character gives one. out is emptied first; false: no text.
    static bool CandidateTexts(const GBuffer& bytes, GTable<GString>& out,
                               const GTable<GEncoding*>& encodings);
    // Equal bytes, or a text of a that equals one of b by the user's locale.
    static bool EqualInAnyEncoding(const GBuffer& a, const GBuffer& b, bool ignoreCase);
    // ignoreCase compares as EqualInAnyEncoding without a regular expression; else with regex
    // the pattern must match some text as a whole. Bad or runaway patterns give false.
    static bool MatchInAnyEncoding(const GBuffer& pattern, const GBuffer& text, bool regex,
                                   bool ignoreCase);
    // The first source text and pattern text that match as a whole give out (UTF-8), with the
    // first replacement text for every match.
    static bool RegexReplaceInAnyEncoding(const GBuffer& source, const GBuffer& pattern,
                                          const GBuffer& replacement, GBuffer& out);
    // Whether the bytes convert to UTF-16 without loss; code pages are not checked.
    static bool IsValidInEncoding(const GBuffer& bytes, GEncoding* encoding);
    // The 16-byte MD5 digest of the bytes replaces the contents of out.
    static void ComputeMD5(const GBuffer& bytes, GBuffer& out);

private:
    static constexpr uint32_t kOwnedFlag = 0x80000000u;

    int32_t CapacityBytes() const { return static_cast<int32_t>(mCapacity & ~kOwnedFlag); }
    int Compare(const GBuffer& other) const {
        const int32_t common = mLength < other.mLength ? mLength : other.mLength;
        if (common > 0) {
            const int c = std::memcmp(mData, other.mData, static_cast<size_t>(common));
            if (c != 0)
                return c;
        }
        return mLength < other.mLength ? -1 : (mLength > other.mLength ? 1 : 0);
    }
    void TakeFrom(GBuffer& other) noexcept {
        mData = other.mData;
        mLength = other.mLength;
        mCapacity = other.mCapacity;
        other.mData = nullptr;
        other.mLength = 0;
        other.mCapacity = 0;
    }

    void FreeBlock();
    void CopyFrom(const void* source, int32_t n, int64_t available);
    void ReserveBytes(int64_t n);
    void MoveToBlock(int64_t capacity);
    void MakeOwned();
    GBuffer& AppendByteSlow(uint8_t byte);
    bool InOwnBlock(const void* p) const;

    char* mData;
    int32_t mLength;
    uint32_t mCapacity;
};

inline void swap(GBuffer& a, GBuffer& b) noexcept {
    a.Swap(b);
}
