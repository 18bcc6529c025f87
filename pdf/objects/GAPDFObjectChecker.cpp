#include "pdf/objects/GAPDFObjectChecker.h"

#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GStreamTokenizer.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAPDFFile.h"

#include <cstring>
#include <limits>

namespace {

enum : int32_t {
    kObj = 1,
    kR = 2,
    kStream = 3,
    kEndstream = 4,
    kEndobj = 5,
    kNull = 6,
    kTrue = 7,
    kFalse = 8,
};

const GDict<GBuffer, int32_t>& GAPDFObjectCheckerKeywords() {
    static const GDict<GBuffer, int32_t> keywords = [] {
        GDict<GBuffer, int32_t> table;
        table.Set("obj", kObj);
        table.Set("R", kR);
        table.Set("stream", kStream);
        table.Set("endstream", kEndstream);
        table.Set("endobj", kEndobj);
        table.Set("null", kNull);
        table.Set("true", kTrue);
        table.Set("false", kFalse);
        return table;
    }();
    return keywords;
}

// Form feed and "%" are no delimiters here: a comment arrives as a word.
const GTable<uint8_t>& GAPDFObjectCheckerDelimiters() {
    static const GTable<uint8_t> delimiters{'\t', 8,   11,  '\r', '\n', 0,   ' ', '<',
                                            '>',  '[', ']', '/',  '\\', '(', ')'};
    return delimiters;
}

bool IsWhitespaceByte(uint8_t byte) {
    return byte == 0 || byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r' || byte == ' ';
}

bool IsHexDigit(uint8_t byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'F') ||
           (byte >= 'a' && byte <= 'f');
}

} // namespace

GAPDFObjectChecker::GAPDFObjectChecker(GAPDFFile& file, int64_t offset)
    : mFile(file), mOffset(offset), mExpectedLength(-1), mHasPushedBack(false), mEOLBefore(false),
      mIntegerRun(0) {
    mLocation.Append(GBuffer(static_cast<long long>(offset)));
}

GAPDFObjectChecker::~GAPDFObjectChecker() = default;

int32_t GAPDFObjectChecker::CheckObject() {
    mExpectedLength = -1;
    return Run();
}

int32_t GAPDFObjectChecker::CheckStreamObject(int64_t length) {
    mExpectedLength = length;
    return Run();
}

int32_t GAPDFObjectChecker::Run() {
    mEOLBefore = ReadsEOLBefore();
    if (!mEOLBefore)
        Record(kNonEOLBeforeObject);
    mTokenizer =
        std::make_unique<GStreamTokenizer>(mFile.NewStreamAt(mOffset), GAPDFObjectCheckerKeywords(), GAPDFObjectCheckerDelimiters());
    if (!CheckHeader())
        return 0;
    if (ReadValue(0) == Value::kFailed)
        return 0;
    if (mExpectedLength >= 0 && !CheckStreamPart())
        return 0;
    return CheckEnd() ? 1 : 0;
}

void GAPDFObjectChecker::Record(int32_t code) {
    mFindings.Append(GAPDFObjectFinding(code, mLocation));
}

GAPDFObjectChecker::Token GAPDFObjectChecker::NextToken() {
    if (mHasPushedBack) {
        mHasPushedBack = false;
        return mPushedBack;
    }
    Token token;
    try {
        token.mType = mTokenizer->NextToken();
        token.mText = mTokenizer->GetTokenText();
        if (token.mType == GStreamTokenizer::kInteger)
            token.mInteger = mTokenizer->GetLong();
    } catch (const GSimpleException&) {
        // An endless word or a number beyond 63 bits: no syntax to check past it.
        token.mType = GStreamTokenizer::kEnd;
        token.mText.SetLength(0);
    }
    return token;
}

void GAPDFObjectChecker::PushBack(const Token& token) {
    mPushedBack = token;
    mHasPushedBack = true;
}

bool GAPDFObjectChecker::IsDelimiter(const Token& token) {
    return token.mType == GStreamTokenizer::kDelimiter;
}

bool GAPDFObjectChecker::IsByte(const Token& token, char byte) {
    return IsDelimiter(token) && token.mText.Data()[0] == byte;
}

bool GAPDFObjectChecker::IsWhitespace(const Token& token) {
    return IsDelimiter(token) && IsWhitespaceByte(static_cast<uint8_t>(token.mText.Data()[0]));
}

bool GAPDFObjectChecker::IsComment(const Token& token) {
    return token.mType == GStreamTokenizer::kWord && !token.mText.IsEmpty() &&
           token.mText.Data()[0] == '%';
}

bool GAPDFObjectChecker::IsEOL(const Token& token) {
    if (IsByte(token, '\n'))
        return true;
    if (!IsByte(token, '\r'))
        return false;
    const Token next = NextToken();
    if (!IsByte(next, '\n'))
        PushBack(next);
    return true;
}

void GAPDFObjectChecker::SkipCommentRest() {
    for (;;) {
        const Token token = NextToken();
        if (token.mType == GStreamTokenizer::kEnd || IsByte(token, '\r') || IsByte(token, '\n'))
            return;
    }
}

bool GAPDFObjectChecker::ReadsEOLBefore() {
    GBuffer byte;
    mFile.SetPosition(mOffset);
    if (mFile.Read(byte, 1) == 1) {
        const uint8_t at = static_cast<uint8_t>(byte.Data()[0]);
        if (at == '\r' || at == '\n')
            return true;
        if (IsWhitespaceByte(at))
            return false;
    }
    if (mOffset <= 0)
        return false;
    mFile.SetPosition(mOffset - 1);
    if (mFile.Read(byte, 1) != 1)
        return false;
    const uint8_t before = static_cast<uint8_t>(byte.Data()[0]);
    return before == '\r' || before == '\n';
}

bool GAPDFObjectChecker::SkipSeparator(Token& token, int32_t badToken, int32_t nonSpace,
                                       int32_t extraSpace) {
    token = NextToken();
    if (!IsDelimiter(token)) {
        Record(badToken);
        return false;
    }
    if (!IsWhitespace(token)) {
        Record(nonSpace);
        return false;
    }
    token = NextToken();
    if (IsWhitespace(token)) {
        Record(extraSpace);
        while (IsWhitespace(token))
            token = NextToken();
    }
    if (IsDelimiter(token)) {
        Record(badToken);
        return false;
    }
    return true;
}

bool GAPDFObjectChecker::CheckHeader() {
    Token token = NextToken();
    bool recorded = false;
    while (IsDelimiter(token)) {
        if (mEOLBefore && !IsEOL(token) && !recorded) {
            Record(kNonEOLBeforeObject);
            recorded = true;
        }
        token = NextToken();
    }
    if (token.mType != GStreamTokenizer::kInteger) {
        Record(kNoObjectNumber);
        return false;
    }

    if (!SkipSeparator(token, kBadTokenAfterNumber, kNonSpaceAfterNumber, kExtraSpaceAfterNumber))
        return false;
    if (token.mType != GStreamTokenizer::kInteger) {
        Record(kNoGeneration);
        return false;
    }

    if (!SkipSeparator(token, kBadTokenAfterGeneration, kNonSpaceAfterGeneration,
                       kExtraSpaceAfterGeneration))
        return false;
    if (token.mType != kObj) {
        Record(kNoObjKeyword);
        return false;
    }

    token = NextToken();
    if (!IsEOL(token)) {
        Record(kNoEOLAfterObj);
        PushBack(token);
    }
    return true;
}

bool GAPDFObjectChecker::CheckStreamPart() {
    Token token = NextToken();
    for (;;) {
        if (IsWhitespace(token)) {
            token = NextToken();
        } else if (IsComment(token)) {
            SkipCommentRest();
            token = NextToken();
        } else {
            break;
        }
    }
    if (token.mType != kStream) {
        Record(kNoStreamKeyword);
        return false;
    }

    token = NextToken();
    if (IsByte(token, '\r')) {
        const Token next = NextToken();
        if (!IsByte(next, '\n')) {
            Record(kCRWithoutLFAfterStream);
            PushBack(next);
        }
    } else if (!IsByte(token, '\n')) {
        Record(kNoEOLAfterStream);
        return false;
    }

    int64_t sum = 0;
    while (sum < mExpectedLength) {
        token = NextToken();
        if (token.mType == GStreamTokenizer::kEnd)
            return false;
        sum += token.mText.Length();
    }

    token = NextToken();
    bool noEOL = false;
    if (!IsEOL(token)) {
        Record(kNoEOLBeforeEndstream);
        PushBack(token);
        noEOL = true;
    }
    bool lengthRecorded = false;
    if (sum != mExpectedLength) {
        Record(kLengthMismatch);
        lengthRecorded = true;
    }
    token = NextToken();
    if (token.mType == kEndstream)
        return true;

    if (!lengthRecorded)
        Record(kLengthMismatch);
    char lastWhitespace = 0;
    for (;;) {
        if (IsWhitespace(token)) {
            lastWhitespace = token.mText.Data()[0];
            token = NextToken();
        } else if (IsComment(token)) {
            SkipCommentRest();
            token = NextToken();
        } else {
            break;
        }
    }
    if (token.mType != kEndstream) {
        Record(kNoEndstream);
        return false;
    }
    if (!noEOL && lastWhitespace != '\n')
        Record(kNoEOLBeforeEndstream);
    return true;
}

bool GAPDFObjectChecker::CheckEnd() {
    Token token = NextToken();
    bool lastWasEOL = false;
    while (IsDelimiter(token)) {
        if (!IsWhitespace(token)) {
            Record(kJunkBeforeEndobj);
            return false;
        }
        lastWasEOL = IsEOL(token);
        token = NextToken();
    }
    if (!lastWasEOL)
        Record(kNoEOLBeforeEndobj);
    if (token.mType != kEndobj) {
        Record(kNoEndobj);
        return false;
    }
    if (!IsEOL(NextToken()))
        Record(kNoEOLAfterEndobj);
    return true;
}

GAPDFObjectChecker::Value GAPDFObjectChecker::ReadValue(int32_t depth) {
    // Containers recurse; hostile nesting must not exhaust the stack.
    if (depth > kMaxNesting)
        return Value::kFailed;
    Token token = NextToken();
    for (;;) {
        if (IsWhitespace(token)) {
            token = NextToken();
        } else if (IsComment(token)) {
            SkipCommentRest();
            token = NextToken();
        } else {
            break;
        }
    }
    switch (token.mType) {
    case kR:
        if (mIntegerRun >= 2) {
            mIntegerRun = 0;
            return Value::kReference;
        }
        Record(kBadReference);
        return Value::kFailed;
    case kNull:
    case kTrue:
    case kFalse:
        return Value::kOther;
    case GStreamTokenizer::kReal:
        mIntegerRun = 0;
        return Value::kOther;
    case GStreamTokenizer::kInteger: {
        ++mIntegerRun;
        const int64_t value = token.mInteger;
        if (value < std::numeric_limits<int32_t>::min())
            Record(kIntegerTooSmall);
        else if (value > std::numeric_limits<int32_t>::max())
            Record(kIntegerTooLarge);
        return Value::kInteger;
    }
    case GStreamTokenizer::kDelimiter:
        break;
    default:
        return Value::kFailed;
    }

    mIntegerRun = 0;
    switch (token.mText.Data()[0]) {
    case '(':
        return ReadLiteralString();
    case '/':
        return ReadName();
    case '<': {
        const Token next = NextToken();
        if (IsByte(next, '<'))
            return ReadDictionary(depth);
        PushBack(next);
        return ReadHexString();
    }
    case '>':
        return IsByte(NextToken(), '>') ? Value::kEndDict : Value::kFailed;
    case ']':
        return Value::kEndArray;
    case '[':
        return ReadArray(depth);
    default:
        return Value::kFailed;
    }
}

int64_t GAPDFObjectChecker::EscapedBytes(const Token& token) {
    const int32_t length = token.mText.Length();
    if (length == 0)
        return 0;
    const uint8_t first = static_cast<uint8_t>(token.mText.Data()[0]);
    if (IsDelimiter(token))
        // A line end after the backslash continues the line; any other delimiter is itself.
        return first == '\r' || first == '\n' ? 0 : 1;
    // Up to three octal digits make one byte; other escapes are one byte, the rest of the word
    // is plain.
    int32_t digits = 0;
    while (digits < 3 && digits < length && token.mText.Data()[digits] >= '0' &&
           token.mText.Data()[digits] <= '7')
        ++digits;
    return digits > 0 ? 1 + (length - digits) : length;
}

void GAPDFObjectChecker::MeasureString(int64_t bytes) {
    if (mMaxStringBytes > 0 && bytes > mMaxStringBytes)
        Record(kStringTooLong);
}

GAPDFObjectChecker::Value GAPDFObjectChecker::ReadLiteralString() {
    int64_t depth = 1;
    int64_t bytes = 0;
    for (;;) {
        const Token token = NextToken();
        if (token.mType == GStreamTokenizer::kEnd)
            return Value::kFailed;
        if (IsByte(token, '(')) {
            ++depth;
            ++bytes;
        } else if (IsByte(token, ')')) {
            if (depth == 1) {
                MeasureString(bytes);
                return Value::kOther;
            }
            --depth;
            ++bytes;
        } else if (IsByte(token, '\\')) {
            const Token escaped = NextToken();
            if (escaped.mType == GStreamTokenizer::kEnd)
                return Value::kFailed;
            bytes += EscapedBytes(escaped);
        } else {
            bytes += token.mText.Length();
        }
    }
}

GAPDFObjectChecker::Value GAPDFObjectChecker::ReadName() {
    mNameText.SetLength(0);
    for (;;) {
        const Token token = NextToken();
        if (token.mType == GStreamTokenizer::kEnd)
            return Value::kFailed;
        if (IsDelimiter(token)) {
            PushBack(token);
            break;
        }
        mNameText += token.mText;
    }
    GBuffer decoded;
    UnescapePDFNameBytes(mNameText, decoded);
    if (decoded.Length() > kMaxNameBytes)
        Record(kNameTooLong);
    return Value::kName;
}

GAPDFObjectChecker::Value GAPDFObjectChecker::ReadHexString() {
    GBuffer digits;
    for (;;) {
        const Token token = NextToken();
        if (token.mType == GStreamTokenizer::kEnd)
            return Value::kFailed;
        if (IsByte(token, '>'))
            break;
        if (IsWhitespace(token))
            continue;
        if (IsDelimiter(token)) {
            Record(kBadHexCharacter);
            return Value::kFailed;
        }
        // A form feed is no delimiter of the tokens: it may sit inside one, and is white space.
        for (int32_t i = 0; i < token.mText.Length(); ++i) {
            const uint8_t byte = static_cast<uint8_t>(token.mText.Data()[i]);
            if (!IsWhitespaceByte(byte))
                digits.AppendByte(byte);
        }
    }
    if (digits.Length() % 2 != 0)
        Record(kOddHexString);
    MeasureString((int64_t(digits.Length()) + 1) / 2);
    for (int32_t i = 0; i < digits.Length(); ++i) {
        const uint8_t byte = static_cast<uint8_t>(digits.Data()[i]);
        if (!IsHexDigit(byte) && !IsWhitespaceByte(byte)) {
            Record(kBadHexCharacter);
            break;
        }
    }
    return Value::kOther;
}

GAPDFObjectChecker::Value GAPDFObjectChecker::ReadInLocation(const GBuffer& step, int32_t depth) {
    mLocation.Append(step);
    const Value value = ReadValue(depth);
    mLocation.RemoveLast();
    return value;
}

namespace {

GBuffer IndexStep(int64_t index) {
    GBuffer step("[");
    step += GBuffer(static_cast<long long>(index));
    step.AppendByte(']');
    return step;
}

} // namespace

GAPDFObjectChecker::Value GAPDFObjectChecker::ReadArray(int32_t depth) {
    int64_t count = 0;
    for (;;) {
        const Value first = ReadInLocation(IndexStep(count), depth + 1);
        if (first == Value::kFailed)
            return Value::kFailed;
        if (first == Value::kEndArray)
            break;
        if (first != Value::kInteger) {
            ++count;
            continue;
        }
        // Two integers and R make one element: look ahead before counting.
        const Value second = ReadInLocation(IndexStep(count + 1), depth + 1);
        if (second == Value::kFailed)
            return Value::kFailed;
        if (second == Value::kEndArray) {
            ++count;
            break;
        }
        if (second != Value::kInteger) {
            count += 2;
            continue;
        }
        const Value third = ReadInLocation(IndexStep(count + 2), depth + 1);
        if (third == Value::kFailed)
            return Value::kFailed;
        if (third == Value::kEndArray) {
            count += 2;
            break;
        }
        count += third == Value::kReference ? 1 : 3;
    }
    if (count > kMaxArrayElements)
        Record(kArrayTooLong);
    return Value::kOther;
}

GAPDFObjectChecker::Value GAPDFObjectChecker::ReadDictionary(int32_t depth) {
    int64_t entries = 0;
    bool keyPending = false;
    for (;;) {
        if (!keyPending) {
            const Value key = ReadValue(depth + 1);
            if (key == Value::kEndDict)
                break;
            if (key == Value::kFailed)
                return Value::kFailed;
            if (key != Value::kName)
                continue;
        }
        keyPending = false;
        ++entries;
        GBuffer step("/");
        step += mNameText;
        mLocation.Append(step);
        const Value value = ReadValue(depth + 1);
        Value after = Value::kOther;
        if (value == Value::kInteger) {
            after = ReadValue(depth + 1);
            if (after == Value::kInteger && ReadValue(depth + 1) != Value::kReference)
                after = Value::kFailed;
            else if (after == Value::kName)
                keyPending = true;
        }
        mLocation.RemoveLast();
        if (value == Value::kFailed || after == Value::kFailed)
            return Value::kFailed;
        if (value == Value::kEndDict || after == Value::kEndDict)
            break;
    }
    if (entries > kMaxDictionaryEntries)
        Record(kDictionaryTooLong);
    return Value::kOther;
}
