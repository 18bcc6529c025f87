/*
 * Splits the bytes of content streams into tokens: NextToken skips white space and comments, picks
 * a scanner by the first byte and answers a token code. The value of a name, number or string
 * stays in the members until the next token of that sort overwrites it, so the caller has to read
 * it before scanning on. Scanners read one byte past what they need and give it back with
 * StepBack, so the next scan starts at the right place. Problems are collected in mProblems and do
 * not stop the scan.
 */
#include "model/content/GOSimpleContentLexer.h"

#include "core/containers/GSignal.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"

namespace {

// 1: white space (zero, tab, line feed, form feed, carriage return, space); 2: the other
// delimiters % ( ) / < > [ ] { }.
struct ByteClasses {
    uint8_t kind[256] = {};
    constexpr ByteClasses() {
        // Zero belongs to the white space, and ReadByte answers zero at the end of the data, so a
        // loop that runs up to a delimiter also stops there.
        kind[0] = kind[9] = kind[10] = kind[12] = kind[13] = kind[32] = 1;
        kind[uint8_t('%')] = kind[uint8_t('(')] = kind[uint8_t(')')] = kind[uint8_t('/')] = 2;
        kind[uint8_t('<')] = kind[uint8_t('>')] = kind[uint8_t('[')] = kind[uint8_t(']')] = 2;
        kind[uint8_t('{')] = kind[uint8_t('}')] = 2;
    }
};
constexpr ByteClasses kClasses;

inline bool IsDelimiter(uint8_t byte) {
    return kClasses.kind[byte] != 0;
}
inline bool IsWhite(uint8_t byte) {
    return kClasses.kind[byte] == 1;
}
inline bool IsDigit(uint8_t byte) {
    return byte >= '0' && byte <= '9';
}
inline bool IsOctal(uint8_t byte) {
    return byte >= '0' && byte <= '7';
}

inline int HexValue(uint8_t byte) {
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    return -1;
}

} // namespace

GOSimpleContentLexer::GOSimpleContentLexer(const GTable<GAObject>& streams)
    : GOContentLexer(streams), mIntegerPart(0), mFraction(0), mSign(1), mNameLength(0), mHex(false),
      mProblems(5), mDone(false) {
    mName.Reserve(1000);
}

// Gives the signed integer part, without the fraction. The limits are tested before the cast
// because converting a double outside the range is undefined: 3000000000 gives 2147483647.
int32_t GOSimpleContentLexer::GetInteger() const {
    const double value = mSign * mIntegerPart;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return int32_t(value);
}

int32_t GOSimpleContentLexer::NextToken() {
    // The end is remembered, so further calls answer kEnd without reading from the streams again.
    if (mDone)
        return kEnd;
    const int32_t token = ScanToken();
    if (token == kEnd)
        mDone = true;
    return token;
}

// Consumes the byte only when it is the expected one. A caller can therefore try one spelling
// after another from the same position.
bool GOSimpleContentLexer::Match(uint8_t expected) {
    if (ReadByte() == expected)
        return true;
    StepBack();
    return false;
}

int32_t GOSimpleContentLexer::EndCheck(int32_t token) {
    return EndCheckRead(token, ReadByte());
}

// A token counts only when a delimiter follows. Otherwise the rest of the word is swallowed with
// it, so "qx" becomes a single kUnknown and not the operator q followed by something else. The
// delimiter goes back, as it may begin the next token.
int32_t GOSimpleContentLexer::EndCheckRead(int32_t token, uint8_t next) {
    if (IsDelimiter(next)) {
        StepBack();
        return token;
    }
    do
        next = ReadByte();
    while (!IsDelimiter(next));
    StepBack();
    return kUnknown;
}

int32_t GOSimpleContentLexer::ScanToken() {
    uint8_t byte;
    for (;;) {
        byte = ReadByte();
        if (IsWhite(byte)) {
            // A zero byte inside the data is plain white space; only together with HitEnd does it
            // mean the end.
            if (byte == 0 && HitEnd())
                return kEnd;
            continue;
        }
        if (byte != '%')
            break;
        // A comment runs to a line feed or carriage return. The rest of a two-byte line end is
        // then skipped as white space.
        do {
            byte = ReadByte();
            if (byte == 0 && HitEnd())
                return kEnd;
        } while (byte != 10 && byte != 13);
    }
    switch (byte) {
    case '/':
        ScanName();
        return kName;
    case '(':
        ScanLiteralString();
        return kString;
    case '<':
        if (Match('<'))
            return kDictBegin;
        ScanHexString();
        return kString;
    case '>':
        if (Match('>'))
            return kDictEnd;
        // A lone > takes the word after it along, so ">abc" is one unknown token.
        return EndCheck(kUnknown);
    case '[':
        return kArrayBegin;
    case ']':
        return kArrayEnd;
    case ')':
    case '{':
    case '}':
        // These bytes are delimiters themselves, so the token ends here and whatever follows is
        // scanned afresh.
        return kUnknown;
    case '+':
    case '-':
    case '.':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        return ScanNumber(byte);
    default:
        // Whatever ScanOperator answers, kUnknown included, is checked for a delimiter after it,
        // so an unknown word is passed over as a whole.
        return EndCheck(ScanOperator(byte));
    }
}

// Recognises operators and the words true, false and null by reading only as far as the spelling
// can still match. A byte that does not fit is put back for EndCheck to judge: "BMC" gives 76,
// while "B" before a space gives 46 with the space unread.
int32_t GOSimpleContentLexer::ScanOperator(uint8_t first) {
    switch (first) {
    case 'b':
        return Match('*') ? 39 : 40;
    case 'B':
        switch (ReadByte()) {
        case '*':
            return 45;
        case 'T':
            return 49;
        case 'I':
            return 67;
        case 'X':
            return 79;
        case 'M':
            return Match('C') ? 76 : kUnknown;
        case 'D':
            return Match('C') ? 77 : kUnknown;
        default:
            StepBack();
            return 46;
        }
    case 'c':
        switch (ReadByte()) {
        case 'm':
            return 10;
        case 's':
            return 22;
        default:
            StepBack();
            return 31;
        }
    case 'C':
        return Match('S') ? 23 : kUnknown;
    case 'd':
        switch (ReadByte()) {
        case '0':
            return 82;
        case '1':
            return 83;
        default:
            StepBack();
            return 14;
        }
    case 'D':
        switch (ReadByte()) {
        case 'o':
            return 66;
        case 'P':
            return 75;
        default:
            StepBack();
            return kUnknown;
        }
    case 'E':
        switch (ReadByte()) {
        case 'T':
            return 50;
        case 'I':
            return 69;
        case 'X':
            return 80;
        case 'M':
            return Match('C') ? 78 : kUnknown;
        default:
            StepBack();
            return kUnknown;
        }
    case 'f':
        // The order matters: f* is tried first, then the a of "false", and only when neither
        // follows is it the plain f.
        if (Match('*'))
            return 42;
        if (!Match('a'))
            return 43;
        // The chain stops at the first letter that fails and leaves that letter unread, so
        // EndCheck swallows the rest of the word.
        return Match('l') && Match('s') && Match('e') ? kFalse : kUnknown;
    case 'F':
        return 43;
    case 'g':
        return Match('s') ? 11 : 24;
    case 'G':
        return 25;
    case 'h':
        return 34;
    case 'i':
        return 12;
    case 'I':
        return Match('D') ? 68 : kUnknown;
    case 'j':
        return 15;
    case 'J':
        return 13;
    case 'k':
        return 18;
    case 'K':
        return 19;
    case 'l':
        return 35;
    case 'm':
        return 36;
    case 'M':
        return Match('P') ? 74 : 17;
    case 'n':
        // Without a u this is the operator n; with one, only "null" is accepted.
        if (!Match('u'))
            return 41;
        return Match('l') && Match('l') ? kNull : kUnknown;
    case 'P':
        return Match('S') ? 70 : kUnknown;
    case 'q':
        return 9;
    case 'Q':
        return 8;
    case 'r':
        switch (ReadByte()) {
        case 'e':
            return 37;
        case 'g':
            return 26;
        case 'i':
            return 28;
        default:
            StepBack();
            return kUnknown;
        }
    case 'R':
        return Match('G') ? 27 : kUnknown;
    case 's':
        switch (ReadByte()) {
        case 'c':
            // Reached with "sc" read, so one more letter separates scn from sc.
            return Match('n') ? 29 : 20;
        case 'h':
            return 81;
        default:
            StepBack();
            return 38;
        }
    case 'S':
        if (!Match('C'))
            return 44;
        return Match('N') ? 30 : 21;
    case 't':
        return Match('r') && Match('u') && Match('e') ? kTrue : kUnknown;
    case 'T':
        switch (ReadByte()) {
        case '*':
            return 51;
        case 'c':
            return 52;
        case 'd':
            return 53;
        case 'D':
            return 54;
        case 'f':
            return 55;
        case 'j':
            return 56;
        case 'J':
            return 57;
        case 'L':
            return 58;
        case 'm':
            return 59;
        case 'r':
            return 60;
        case 's':
            return 61;
        case 'w':
            return 62;
        case 'z':
            return 63;
        default:
            StepBack();
            return kUnknown;
        }
    case 'v':
        return 32;
    case 'w':
        return 16;
    case 'W':
        return Match('*') ? 47 : 48;
    case 'y':
        return 33;
    case '\'':
        return 64;
    case '"':
        return 65;
    default:
        return kUnknown;
    }
}

// Leaves sign, whole part and fraction in separate members, so that -0.5 keeps its sign although
// its whole part is 0. A sign without digits reads as the integer 0 and a lone dot as the real 0,
// while in "--5" the second sign is no delimiter and makes the token unknown.
int32_t GOSimpleContentLexer::ScanNumber(uint8_t first) {
    mSign = 1;
    mIntegerPart = 0;
    mFraction = 0;
    bool real = false;
    uint8_t byte = first;
    if (first == '-' || first == '+') {
        mSign = first == '-' ? -1 : 1;
        byte = ReadByte();
    }
    while (IsDigit(byte)) {
        mIntegerPart = mIntegerPart * 10 + (byte - '0');
        byte = ReadByte();
    }
    if (byte == '.') {
        real = true;
        static const double kPowers[10] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
        int32_t count = 0;
        int64_t gathered = 0;
        double extra = 0;
        double scale = 1e9;
        byte = ReadByte();
        while (IsDigit(byte)) {
            // The first nine decimals are gathered as a whole number and divided once, which
            // avoids a rounding error per digit: .25 becomes 25 / 100. Later digits are added one
            // by one, the tenth divided by 1e10.
            if (count < 9) {
                gathered = gathered * 10 + (byte - '0');
                ++count;
            } else {
                scale *= 10;
                extra += (byte - '0') / scale;
            }
            byte = ReadByte();
        }
        mFraction = double(gathered) / kPowers[count] + extra;
    }
    int32_t token = real ? kReal : kInteger;
    if (!real) {
        const double value = mSign * mIntegerPart;
        // A whole number beyond 32 bits is handed on as a real with the problem noted, so its size
        // is not lost: 2147483648 becomes a real, while -2147483648 still fits.
        if (value > 2147483647.0) {
            mProblems.Add(kIntegerTooLarge);
            token = kReal;
        } else if (value < -2147483648.0) {
            mProblems.Add(kIntegerTooSmall);
            token = kReal;
        }
    }
    // The byte that ended the digits is already read, so it is passed along rather than reading
    // another.
    return EndCheckRead(token, byte);
}

// Collects the bytes up to the next delimiter and resolves # with two hex digits: "/A#42" gives
// AB. A slash followed directly by a delimiter gives an empty name.
void GOSimpleContentLexer::ScanName() {
    mName.SetLength(0);
    for (;;) {
        const uint8_t byte = ReadByte();
        if (IsDelimiter(byte)) {
            StepBack();
            break;
        }
        if (byte != '#') {
            mName.AppendByte(byte);
            continue;
        }
        const uint8_t first = ReadByte();
        const int high = HexValue(first);
        if (high < 0) {
            mName.AppendByte('#');
            // Not an escape, so the # is kept as text. A delimiter goes back because it ends the
            // name, and a second # because it may start an escape of its own: "a##41" gives a#A.
            if (IsDelimiter(first) || first == '#')
                StepBack();
            else
                mName.AppendByte(first);
            continue;
        }
        const uint8_t second = ReadByte();
        const int low = HexValue(second);
        if (low >= 0) {
            mName.AppendByte(uint8_t(high * 16 + low));
            continue;
        }
        // With only one hex digit, both bytes read so far are kept as text: "#4x" stays as it is.
        mName.AppendByte('#');
        mName.AppendByte(first);
        if (IsDelimiter(second) || second == '#')
            StepBack();
        else
            mName.AppendByte(second);
    }
    mNameLength = mName.Length();
    // A name over the limit is reported but not shortened.
    if (mNameLength > kMaxNameLength)
        mProblems.Add(kNameTooLong);
}

void GOSimpleContentLexer::SendUnterminated() {
    GSignal<GString>::Get(kMessageSignal)->Send(GetLocalizedString(kUnterminatedStringMessage));
}

// Called after the opening bracket has been read, so the depth starts at 1. Inner balanced
// brackets belong to the text: "(a(b)c)" gives a(b)c, and only the bracket that brings the depth
// to 0 ends the string.
void GOSimpleContentLexer::ScanLiteralString() {
    mString.SetLength(0);
    mHex = false;
    int64_t depth = 1;
    bool terminated = false;
    bool ended = false;
    for (;;) {
        uint8_t byte = ReadByte();
        if (byte == 0 && HitEnd())
            break;
        switch (byte) {
        case '(':
            ++depth;
            break;
        case ')':
            if (--depth == 0)
                terminated = true;
            break;
        case 13:
            // A carriage return, alone or with a line feed after it, enters the string as one line
            // feed.
            if (ReadByte() != 10)
                StepBack();
            byte = 10;
            break;
        case '\\': {
            const uint8_t next = ReadByte();
            if (next == 0 && HitEnd()) {
                // A break here leaves only the switch, so the flag carries the end of data out to
                // the loop and keeps the lone backslash from being appended.
                ended = true;
                break;
            }
            switch (next) {
            case 'n':
                byte = 10;
                break;
            case 'r':
                byte = 13;
                break;
            case 't':
                byte = 9;
                break;
            case 'b':
                byte = 8;
                break;
            case 'f':
                byte = 12;
                break;
            case 10:
                // A backslash before a line end joins the two lines: continue goes on to the next
                // byte with nothing appended.
                continue;
            case 13:
                if (ReadByte() != 10)
                    StepBack();
                continue;
            default:
                // Takes one to three octal digits and puts back the first byte that is not one.
                // "\53" gives 5 * 8 + 3 = 43, and "\400" is 256, of which the low byte 0 is kept.
                if (IsOctal(next)) {
                    int value = next - '0';
                    uint8_t digit = ReadByte();
                    if (IsOctal(digit)) {
                        value = value * 8 + (digit - '0');
                        digit = ReadByte();
                        if (IsOctal(digit))
                            value = value * 8 + (digit - '0');
                        else
                            StepBack();
                    } else {
                        StepBack();
                    }
                    byte = uint8_t(value & 0xFF);
                } else {
                    // ( ) and the backslash stand for themselves; after any other byte the
                    // backslash is dropped and the byte kept.
                    byte = next;
                }
                break;
            }
            break;
        }
        default:
            break;
        }
        // Tested before the append, so the closing bracket does not become part of the string.
        if (terminated)
            break;
        if (ended)
            break;
        mString.AppendByte(byte);
    }
    // The text gathered up to the end of the data is kept, and the caller still gets a string
    // token.
    if (!terminated) {
        SendUnterminated();
        mProblems.Add(kUnterminatedString);
    }
    if (mString.Length() > kMaxStringLength)
        mProblems.Add(kStringTooLong);
}

void GOSimpleContentLexer::ScanHexString() {
    mString.SetLength(0);
    mHex = true;
    // high holds the first digit of a pair; -1 means none is waiting.
    int high = -1;
    for (;;) {
        const uint8_t byte = ReadByte();
        if (byte == 0 && HitEnd()) {
            SendUnterminated();
            mProblems.Add(kUnterminatedString);
            break;
        }
        if (byte == '>')
            break;
        const int value = HexValue(byte);
        // Bytes that are not hex digits, white space among them, are passed over without breaking
        // up a pair.
        if (value < 0)
            continue;
        if (high < 0) {
            high = value;
        } else {
            mString.AppendByte(uint8_t(high * 16 + value));
            high = -1;
        }
    }
    // An odd last digit is completed with a zero: "<901>" gives the bytes 0x90 and 0x10.
    if (high >= 0)
        mString.AppendByte(uint8_t(high * 16));
    if (mString.Length() > kMaxStringLength)
        mProblems.Add(kStringTooLong);
}
