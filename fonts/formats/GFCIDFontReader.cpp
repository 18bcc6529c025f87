/*
 * Parses the clear-text PostScript of a CIDFont program into a GFCIDFontProgram and locates
 * subroutines and glyphs in its data section. Read drives the work: Scanner turns bytes into
 * tokens, ReadValue pairs a name with the value after it, and ProgramReader files the pair by how
 * many begin operators are open at that point. At StartData scanning stops, the data section is
 * borrowed or decoded, the declared counts and offsets are checked, and ReadSubrs extracts the
 * subroutines last. GetGlyphRange then looks up one CID at a time in a program filled this way.
 */
#include "fonts/formats/GFCIDFontReader.h"

#include "fonts/formats/GFCFFOperands.h"
#include "fonts/formats/GFType1Decrypt.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// NUL counts as white space in PostScript, so a zero byte ends a token just as a blank does.
bool IsWhite(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == 0;
}

bool IsDelimiter(uint8_t c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
           c == '}' || c == '/' || c == '%';
}

// The -1 for anything but a hexadecimal digit lets the string scanner skip blanks and line breaks
// between digits.
int32_t HexValue(uint8_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Brackets and braces share the two array kinds. End is also the default kind, so a fresh Token
// doubles as "no token", which Read relies on for its pending one.
enum class TokenKind { End, Name, Number, String, Keyword, OpenArray, CloseArray };

// For a Number, text still holds the characters it was parsed from; number has a meaning for that
// kind alone.
struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    double number = 0;
};

// PostScript tokens of the clear-text part of a CIDFont, up to StartData. Strings keep their
// bytes without escapes being undone beyond the simple ones; procedures read as arrays.
class Scanner {
public:
    // The bytes are not copied, so they have to stay in place while the scanner is in use.
    Scanner(const uint8_t* bytes, int64_t length) : mBytes(bytes), mLength(length), mAt(0) {}

    // Index of the first byte not yet consumed. After a keyword that is the white space or
    // delimiter that ended it, which is why Read adds one to reach the data section.
    int64_t GetPosition() const { return mAt; }

    // Each call that returns something other than End moves forward by at least one byte, so loops
    // over Next finish. Once the bytes run out it keeps returning End.
    Token Next() {
        Token token;
        // White space and comments can alternate, so both are skipped in turns until a byte that
        // starts a token is found.
        for (;;) {
            while (mAt < mLength && IsWhite(mBytes[mAt]))
                ++mAt;
            if (mAt >= mLength)
                return token;
            if (mBytes[mAt] != '%')
                break;
            while (mAt < mLength && mBytes[mAt] != '\n' && mBytes[mAt] != '\r')
                ++mAt;
        }
        const uint8_t c = mBytes[mAt];
        if (c == '[' || c == '{') {
            ++mAt;
            token.kind = TokenKind::OpenArray;
            return token;
        }
        if (c == ']' || c == '}') {
            ++mAt;
            token.kind = TokenKind::CloseArray;
            return token;
        }
        if (c == '(') {
            ReadString(token);
            return token;
        }
        if (c == '<') {
            ++mAt;
            // A second '<' makes this a dictionary mark and not a hexadecimal string, so it has to
            // be tested before digits are read.
            if (mAt < mLength && mBytes[mAt] == '<') {
                ++mAt;
                token.kind = TokenKind::Keyword;
                token.text = "<<";
                return token;
            }
            token.kind = TokenKind::String;
            int32_t high = -1;
            while (mAt < mLength && mBytes[mAt] != '>') {
                // Digits pair up across whatever lies between them: <41 4 2> gives the two bytes
                // 0x41 and 0x42. The value -1 in high means that no first digit is waiting.
                const int32_t v = HexValue(mBytes[mAt++]);
                if (v < 0)
                    continue;
                if (high < 0) {
                    high = v;
                } else {
                    if (token.text.size() < kMaxText)
                        token.text.push_back(char(high * 16 + v));
                    high = -1;
                }
            }
            // Steps over the '>'. In an unterminated string this leaves mAt one past mLength,
            // which the >= and < tests elsewhere still treat as the end.
            ++mAt;
            return token;
        }
        // A stray closing mark has to be consumed here, since the general branch below stops at
        // delimiters and would never get past it. Both > and >> come back with the text ">".
        if (c == '>' || c == ')') {
            ++mAt;
            token.kind = TokenKind::Keyword;
            token.text = std::string(1, char(c));
            if (c == '>' && mAt < mLength && mBytes[mAt] == '>')
                ++mAt;
            return token;
        }
        const bool name = c == '/';
        if (name)
            ++mAt;
        const int64_t start = mAt;
        while (mAt < mLength && !IsWhite(mBytes[mAt]) && !IsDelimiter(mBytes[mAt]))
            ++mAt;
        // Only the stored text is cut at kMaxText. mAt is already behind the whole token, so the
        // rest of a long one is not read as a new token.
        const int64_t size = std::min<int64_t>(mAt - start, int64_t(kMaxText));
        token.text.assign(reinterpret_cast<const char*>(mBytes + start), size_t(size));
        if (name) {
            token.kind = TokenKind::Name;
            return token;
        }
        token.kind = TokenKind::Keyword;
        // Whatever does not parse completely as a number stays a keyword, so 12abc is a keyword.
        double value = 0;
        if (ParseNumber(token.text, value)) {
            token.kind = TokenKind::Number;
            token.number = value;
        }
        return token;
    }

private:
    // Bounds the memory one token can take; characters beyond it are scanned but not stored.
    static constexpr size_t kMaxText = 4096;

    // Balanced parentheses belong to the string, so (a(b)c) reads as a(b)c. An unterminated string
    // runs to the end of the bytes and keeps what was collected.
    void ReadString(Token& token) {
        token.kind = TokenKind::String;
        ++mAt;
        int32_t depth = 1;
        while (mAt < mLength) {
            const uint8_t c = mBytes[mAt++];
            // The escaped byte is taken here, before the depth tests, so \( and \) add a
            // parenthesis without opening or closing a level.
            if (c == '\\' && mAt < mLength) {
                const uint8_t e = mBytes[mAt++];
                const char plain = e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : char(e);
                if (token.text.size() < kMaxText)
                    token.text.push_back(plain);
                continue;
            }
            if (c == '(')
                ++depth;
            if (c == ')' && --depth == 0)
                return;
            if (token.text.size() < kMaxText)
                token.text.push_back(char(c));
        }
    }

    // Integers, reals and radix numbers (16#FF) without the locale.
    static bool ParseNumber(const std::string& text, double& out) {
        // True only when the entire text is consumed. On false, out may already have been changed,
        // so callers look at it only after true.
        if (text.empty())
            return false;
        const size_t hash = text.find('#');
        // 16#FF splits at the '#' into radix 16 and digits FF, giving 255. The limits 2 to 36 are
        // the bases std::from_chars accepts.
        if (hash != std::string::npos) {
            int32_t radix = 0;
            const auto r = std::from_chars(text.data(), text.data() + hash, radix);
            if (r.ec != std::errc() || r.ptr != text.data() + hash || radix < 2 || radix > 36)
                return false;
            int64_t value = 0;
            const auto v =
                std::from_chars(text.data() + hash + 1, text.data() + text.size(), value, radix);
            if (v.ec != std::errc() || v.ptr != text.data() + text.size())
                return false;
            out = double(value);
            return true;
        }
        const char* begin = text.data();
        // std::from_chars takes a leading minus but no plus, so the plus is stepped over.
        if (*begin == '+')
            ++begin;
        const auto r = std::from_chars(begin, text.data() + text.size(), out);
        // std::from_chars also accepts words such as inf and nan; the isfinite test leaves those
        // as keywords and keeps such values out of the later arithmetic.
        return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
    }

    const uint8_t* mBytes;
    int64_t mLength;
    int64_t mAt;
};

// Converting a double outside the int range is undefined, so it saturates first. The comparisons
// are negated so that a NaN, for which both are false, ends in the first branch. Fractions drop
// toward zero: -2.9 gives -2.
int32_t ClampToInt(double value) {
    if (!(value > double(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min();
    if (!(value < double(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

// To 16.16 fixed: 1.5 gives 98304. From 32768 upward the result saturates at the largest int.
int32_t ToFixed(double value) {
    return ClampToInt(std::trunc(value * 65536.0));
}

// Replaces what the table held, so a key given twice keeps its last array. A value that was no
// array has no numbers and leaves the table empty. Entries past limit are dropped, the others
// saturate at the int16 range.
void FillShorts(const std::vector<double>& values, GTable<int16_t>& out, size_t limit) {
    out.RemoveAll();
    for (size_t i = 0; i < values.size() && i < limit; ++i) {
        const int32_t v = ClampToInt(values[i]);
        out.Append(int16_t(std::max(-32768, std::min(32767, v))));
    }
}

// Which fields count depends on the token read: number with isNumber, numbers with isArray,
// otherwise text.
struct Value {
    bool isNumber = false;
    bool isArray = false;
    double number = 0;
    std::string text;
    std::vector<double> numbers;
};

// Reads a key's value: a number, name, string or keyword, or an array or procedure of numbers
// (nested ones are skipped).
Value ReadValue(Scanner& scanner, Token& next) {
    Value value;
    Token token = scanner.Next();
    switch (token.kind) {
    case TokenKind::Number:
        value.isNumber = true;
        value.number = token.number;
        break;
    case TokenKind::Name:
    case TokenKind::String:
    case TokenKind::Keyword:
        value.text = token.text;
        break;
    case TokenKind::OpenArray: {
        value.isArray = true;
        int32_t depth = 1;
        // Runs to the matching close, or to the end of the bytes if there is none. Only numbers at
        // depth 1 are kept, so [1 [2 3] 4] gives 1 and 4, and those past the 64th are scanned but
        // dropped.
        while (depth > 0) {
            token = scanner.Next();
            if (token.kind == TokenKind::End)
                break;
            if (token.kind == TokenKind::OpenArray)
                ++depth;
            else if (token.kind == TokenKind::CloseArray)
                --depth;
            else if (token.kind == TokenKind::Number && depth == 1 && value.numbers.size() < 64)
                value.numbers.push_back(token.number);
        }
        break;
    }
    default:
        // A closing mark or the end is no value, so the token goes back through next and Read
        // handles it as its own.
        next = token;
        return value;
    }
    next = Token();
    return value;
}

// Tells the dictionaries apart by nesting depth. With /FDArray seen at depth d, a begin reaching d
// + 1 starts a font dictionary, and one reaching d + 2 right after a Private key starts its
// Private dictionary. Read must report each key, begin and end in program order for this to hold.
class ProgramReader {
public:
    ProgramReader(GFCIDFontProgram& out) : mOut(out) {}

    void OnKey(const std::string& key, const Value& value, int32_t depth) {
        // No token marks the end of the FDArray. The first key back at its depth or above shows
        // that it is over, and that key is then handled as a top-level one.
        if (mInFDArray && depth <= mFDArrayDepth)
            mInFDArray = false;
        if (mInFDArray) {
            if (mOut.fdArray.empty())
                return;
            GFCIDFontDict& fd = mOut.fdArray.back();
            if (depth == mFDArrayDepth + 1) {
                // Remembered so that OnBegin can tell a Private dictionary from another one nested
                // at the same depth.
                mFDKey = key;
                if (key == "FontMatrix" && value.numbers.size() == 6)
                    for (size_t i = 0; i < 6; ++i)
                        fd.matrix[i] = value.numbers[i];
                else if (key == "PaintType" && value.isNumber)
                    fd.paintType = ClampToInt(value.number);
            } else if (depth == mPrivateDepth) {
                OnPrivateKey(fd, key, value);
            }
            return;
        }
        // The value, usually the array's size, is not used; fdArray grows with each dictionary
        // that begins.
        if (key == "FDArray") {
            mInFDArray = true;
            mFDArrayDepth = depth;
            return;
        }
        // Outside the FDArray depth plays no part, so Registry and Ordering are found inside a
        // nested CIDSystemInfo too. The first non-empty font name stays, while the other keys take
        // their last value.
        if (key == "CIDFontName" && !value.isNumber && !value.isArray && mOut.fontName.empty() &&
            value.text != "currentdict")
            mOut.fontName = value.text;
        else if (key == "CIDFontVersion" && value.isNumber)
            mOut.version = ToFixed(value.number);
        else if (key == "CIDFontType" && value.isNumber)
            mOut.cidFontType = ClampToInt(value.number);
        else if (key == "Registry" && !value.isNumber)
            mOut.registry = value.text;
        else if (key == "Ordering" && !value.isNumber)
            mOut.ordering = value.text;
        else if (key == "Supplement" && value.isNumber)
            mOut.supplement = ClampToInt(value.number);
        else if (key == "FontBBox" && value.numbers.size() == 4)
            for (size_t i = 0; i < 4; ++i)
                mOut.fontBBox[i] = ToFixed(value.numbers[i]);
        else if (key == "XUID" && value.isArray) {
            mOut.xuid.RemoveAll();
            for (size_t i = 0; i < value.numbers.size() && i < 16; ++i)
                mOut.xuid.Append(ClampToInt(value.numbers[i]));
        } else if (key == "CIDMapOffset" && value.isNumber)
            mOut.cidMapOffset = int64_t(std::max(-1.0, std::min(value.number, 1e15)));
        else if (key == "FDBytes" && value.isNumber)
            mOut.fdBytes = ClampToInt(value.number);
        else if (key == "GDBytes" && value.isNumber)
            mOut.gdBytes = ClampToInt(value.number);
        else if (key == "CIDCount" && value.isNumber)
            mOut.cidCount = ClampToInt(value.number);
    }

    // Expects the depth after the new dictionary was counted.
    void OnBegin(int32_t depth) {
        if (!mInFDArray)
            return;
        if (depth == mFDArrayDepth + 1) {
            mOut.fdArray.emplace_back();
            mFDKey.clear();
            // Until this dictionary opens its own Private, no depth may match as one.
            mPrivateDepth = -1;
        } else if (depth == mFDArrayDepth + 2 && mFDKey == "Private") {
            mPrivateDepth = depth;
        }
    }

    // Expects the depth before the closing dictionary is taken off, so it equals the one OnBegin
    // was given for it.
    void OnEnd(int32_t depth) {
        if (depth == mPrivateDepth)
            mPrivateDepth = -1;
    }

    // Exactly 256 dictionaries pass, 257 do not. Read asks after each key.
    bool TooManyDicts() const {
        return mOut.fdArray.size() > size_t(GFCIDFontReader::kMaxFontDicts);
    }

private:
    // Keys that are absent or of the wrong type mostly leave the default in place. BlueScale is
    // held as 16.16 times 1000: 0.0625 becomes 4096000. StdHW and StdVW are one-element arrays, of
    // which the first number is taken and limited to 0 to 65535.
    static void OnPrivateKey(GFCIDFontDict& fd, const std::string& key, const Value& value) {
        GFType1PrivateValues& p = fd.privateValues;
        if (key == "BlueValues")
            FillShorts(value.numbers, p.blueValues, 14);
        else if (key == "OtherBlues")
            FillShorts(value.numbers, p.otherBlues, 10);
        else if (key == "FamilyBlues")
            FillShorts(value.numbers, p.familyBlues, 14);
        else if (key == "FamilyOtherBlues")
            FillShorts(value.numbers, p.familyOtherBlues, 10);
        else if (key == "StemSnapH")
            FillShorts(value.numbers, p.stemSnapH, 12);
        else if (key == "StemSnapV")
            FillShorts(value.numbers, p.stemSnapV, 12);
        else if (key == "BlueScale" && value.isNumber)
            p.blueScale = ClampToInt(std::trunc(value.number * 65536.0 * 1000.0));
        else if (key == "BlueShift" && value.isNumber)
            p.blueShift = ClampToInt(value.number);
        else if (key == "BlueFuzz" && value.isNumber)
            p.blueFuzz = ClampToInt(value.number);
        else if (key == "StdHW" && !value.numbers.empty())
            p.stdHW = uint16_t(std::max(0, std::min(65535, ClampToInt(value.numbers[0]))));
        else if (key == "StdVW" && !value.numbers.empty())
            p.stdVW = uint16_t(std::max(0, std::min(65535, ClampToInt(value.numbers[0]))));
        else if (key == "ForceBold")
            p.forceBold = value.text == "true";
        else if (key == "LanguageGroup" && value.isNumber)
            p.languageGroup = ClampToInt(value.number);
        else if (key == "ExpansionFactor" && value.isNumber)
            p.expansionFactor = ToFixed(value.number);
        else if (key == "lenIV" && value.isNumber)
            p.lenIV = ClampToInt(value.number);
        else if (key == "RunInt" && !value.isNumber && !value.isArray)
            p.runInt = value.text;
        else if (key == "SubrMapOffset" && value.isNumber)
            fd.subrMapOffset = int64_t(std::max(-1.0, std::min(value.number, 1e15)));
        else if (key == "SDBytes" && value.isNumber)
            fd.sdBytes = ClampToInt(value.number);
        else if (key == "SubrCount" && value.isNumber)
            fd.subrCount = ClampToInt(value.number);
    }

    GFCIDFontProgram& mOut;
    bool mInFDArray = false;
    // The depth at which the FDArray key stood; read only while mInFDArray is true.
    int32_t mFDArrayDepth = -1;
    // The depth of the open Private dictionary, or -1 for none, which no real depth equals.
    int32_t mPrivateDepth = -1;
    std::string mFDKey;
};

// The map holds subrCount + 1 offsets of sdBytes each, counted from the start of the data section.
// Subroutine i runs from offset i to offset i + 1. On failure fd.subrs may hold the ones read so
// far.
bool ReadSubrs(const GFCIDFontProgram& font, GFCIDFontDict& fd, std::string& reason) {
    fd.subrs.RemoveAll();
    if (fd.subrCount <= 0)
        return true;
    const int64_t size = font.data.Length();
    // Checks the whole map before the loop reads from it: 2 subroutines with 3-byte offsets at 100
    // need (2 + 1) * 3 = 9 bytes, so the data must reach 109. The width limit matches the 1 to 4
    // bytes an offset may take.
    if (fd.sdBytes < 1 || fd.sdBytes > 4 || fd.subrCount > 65535 || fd.subrMapOffset < 0 ||
        fd.subrMapOffset + (int64_t(fd.subrCount) + 1) * fd.sdBytes > size) {
        reason = "subroutine map outside the data section";
        return false;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(font.data.Data());
    const int32_t lenIV = fd.privateValues.lenIV;
    fd.subrs.Reserve(fd.subrCount);
    for (int32_t i = 0; i < fd.subrCount; ++i) {
        const uint8_t* entry = data + fd.subrMapOffset + int64_t(i) * fd.sdBytes;
        const int64_t start = ReadBigEndian(entry, fd.sdBytes);
        const int64_t end = ReadBigEndian(entry + fd.sdBytes, fd.sdBytes);
        // With a positive lenIV each subroutine must at least hold that many leading bytes, so
        // with lenIV 4 even an empty range is refused.
        if (start > end || end > size || (lenIV > 0 && end - start < lenIV)) {
            reason = "subroutine " + std::to_string(i) + " lies outside the data section";
            return false;
        }
        GBuffer bytes;
        // A negative lenIV means the charstrings are not encrypted, so their bytes are copied over
        // as they are.
        if (lenIV >= 0)
            GFType1DecryptCharString(data + start, end - start, 0, bytes);
        else
            bytes.Assign(data + start, int32_t(end - start));
        fd.subrs.Append(bytes);
    }
    return true;
}

} // namespace

// Starts from a fresh program, so nothing of an earlier read survives in out. When it returns
// false, out may be partly filled and reason says why.
bool GFCIDFontReader::Read(const uint8_t* bytes, int64_t length, GFCIDFontProgram& out,
                           std::string& reason) {
    out = GFCIDFontProgram();
    Scanner scanner(bytes, length);
    ProgramReader reader(out);
    int32_t depth = 0;
    // Holds the token ReadValue could not use as a value; it is taken before the scanner is asked
    // for another.
    Token pending;
    double dataLength = -1;
    std::string dataKind;
    // StartData is a postfix operator, as in (Binary) 1234 StartData, so its operands are the last
    // string and number seen before it. Those that ReadValue consumed as a key's value do not
    // count.
    double lastNumber = -1;
    std::string lastString;
    for (;;) {
        Token token = pending.kind != TokenKind::End ? pending : scanner.Next();
        pending = Token();
        if (token.kind == TokenKind::End) {
            reason = "no StartData";
            return false;
        }
        if (token.kind == TokenKind::Name) {
            Token next;
            const Value value = ReadValue(scanner, next);
            pending = next;
            reader.OnKey(token.text, value, depth);
            if (reader.TooManyDicts()) {
                reason = "too many font dictionaries";
                return false;
            }
            continue;
        }
        if (token.kind == TokenKind::Number) {
            lastNumber = token.number;
            continue;
        }
        if (token.kind == TokenKind::String) {
            lastString = token.text;
            continue;
        }
        if (token.kind != TokenKind::Keyword)
            continue;
        if (token.text == "begin") {
            if (depth >= 64) {
                reason = "dictionaries nested too deeply";
                return false;
            }
            ++depth;
            reader.OnBegin(depth);
        } else if (token.text == "end") {
            // OnEnd needs the depth of the dictionary being closed, so it runs before the
            // decrement. A surplus end leaves the depth at zero.
            reader.OnEnd(depth);
            if (depth > 0)
                --depth;
        } else if (token.text == "StartData") {
            dataLength = lastNumber;
            dataKind = lastString;
            break;
        }
    }
    // One white-space byte separates StartData from the data.
    int64_t start = scanner.GetPosition() + 1;
    // StartData may be the last thing in the program; the data section is then empty and does not
    // start beyond the end.
    if (start > length)
        start = length;
    out.dataStart = start;
    const int64_t available = length - start;
    // Without a usable length the section takes everything that is left. The 1e15 limit keeps the
    // conversion to an integer defined.
    const int64_t declared = dataLength < 0 ? available : int64_t(std::min(dataLength, 1e15));
    if (dataKind == "Hex") {
        GBuffer decoded;
        GFType1DecodeHex(bytes + start, length - start, declared, decoded);
        out.data = decoded;
    } else {
        // A declared length greater than what is there is cut to the bytes available.
        const int64_t size = std::min(available, declared);
        if (size > std::numeric_limits<int32_t>::max() - 2) {
            reason = "data section too large";
            return false;
        }
        out.data.AssignBorrowed(bytes + start, int32_t(size));
    }
    // Without glyph offsets every CID would be empty however many there are; CIDs beyond 16 bits
    // have no place in a CFF charset.
    if (out.fdBytes < 0 || out.fdBytes > 4 || out.gdBytes < 1 || out.gdBytes > 4 ||
        out.cidCount < 0 || out.cidCount > kMaxCIDCount) {
        reason = "bad FDBytes, GDBytes or CIDCount";
        return false;
    }
    if (out.fdArray.empty()) {
        reason = "no FDArray";
        return false;
    }
    // The map has one entry more than there are CIDs; checking it whole before any glyph is cut
    // keeps a huge CIDCount from running over the data.
    const int64_t entry = out.fdBytes + out.gdBytes;
    // CIDCount 3 with one FD byte and three offset bytes needs (3 + 1) * 4 = 16 bytes of map.
    // OnKey limits cidMapOffset to the range from -1 to 1e15, so this sum cannot overflow.
    if (out.cidMapOffset < 0 ||
        out.cidMapOffset + (int64_t(out.cidCount) + 1) * entry > int64_t(out.data.Length())) {
        reason = "CIDMap does not fit the data section";
        return false;
    }
    // Has to come after the scan: it needs the data section, and SubrMapOffset, SDBytes and lenIV
    // can stand in any order within the Private dictionary.
    for (GFCIDFontDict& fd : out.fdArray)
        if (!ReadSubrs(out, fd, reason))
            return false;
    return true;
}

bool GFCIDFontReader::GetGlyphRange(const GFCIDFontProgram& font, int32_t cid, int32_t& fd,
                                    int64_t& start, int64_t& end) {
    const int64_t entry = font.fdBytes + font.gdBytes;
    const int64_t size = font.data.Length();
    // Two entries are read, the CID's own and the next one, hence cid + 2. The outputs are
    // untouched when this test fails.
    if (cid < 0 || cid >= font.cidCount || font.cidMapOffset < 0 ||
        font.cidMapOffset + (int64_t(cid) + 2) * entry > size)
        return false;
    // With one FD byte, three offset bytes and a map at 0, CID 5 has its entry at byte 20: the FD
    // at 20, the start at 21 to 23, and the end from the next entry at 25 to 27.
    const auto* at =
        reinterpret_cast<const uint8_t*>(font.data.Data()) + font.cidMapOffset + cid * entry;
    fd = int32_t(ReadBigEndian(at, font.fdBytes));
    start = ReadBigEndian(at + font.fdBytes, font.gdBytes);
    end = ReadBigEndian(at + entry + font.fdBytes, font.gdBytes);
    // Equal start and end are accepted: the CID exists but has no glyph data.
    return start <= end && end <= size;
}
