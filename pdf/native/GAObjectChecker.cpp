#include "pdf/native/GAObjectChecker.h"

#include "core/text/GHexDigit.h"
#include "pdf/native/GARepairBytes.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Only these keywords are told apart; any other word is an error token.
constexpr int kLongestKeyword = 9;

bool IsRun(const char* word, int32_t length, const char* keyword) {
    return static_cast<size_t>(length) == std::strlen(keyword) &&
           std::memcmp(word, keyword, static_cast<size_t>(length)) == 0;
}

} // namespace

GAObjectChecker::GAObjectChecker(GAPDFFile* file) : mWindow(file) {}

void GAObjectChecker::AddCapturedKey(const GName& key) {
    for (int32_t i = 0; i < mCapturedKeys.GetCount(); ++i) {
        if (mCapturedKeys[i] == key)
            return;
    }
    mCapturedKeys.Append(key);
}

void GAObjectChecker::StartAt(const char* cursor, const char* windowEnd, int64_t position) {
    if (cursor && windowEnd > cursor && windowEnd - cursor <= std::numeric_limits<int32_t>::max())
        mWindow.Borrow(cursor, static_cast<int32_t>(windowEnd - cursor), position);
    else
        mWindow.Borrow(nullptr, 0, position);
    mPosition = position;
    mTokenBegin = position;
}

const GAObjectCheckResult& GAObjectChecker::CheckObject(const char* cursor, const char* windowEnd,
                                                        int64_t position) {
    StartAt(cursor, windowEnd, position);
    mDepth = 0;
    mResult.mFlags = 0;
    mResult.mObjectEnd = 0;
    mResult.mValueEnd = 0;
    mResult.mCaptured.RemoveAll();

    const int32_t first = NextSignificantToken();
    mResult.mFirstToken = first;
    bool ok = CheckValue(first);
    if (ok) {
        mResult.mValueEnd = mPosition;
        const int32_t next = NextSignificantToken();
        if (next == kStream) {
            mResult.mFirstToken = kStream;
            const GAObjectCheckResult::Value* length = mResult.mCaptured.Find(GName("Length"));
            if (!length) {
                ok = false;
            } else if (length->mCode == kReference) {
                // The data cannot be skipped without loading the Length object.
                mResult.mObjectEnd = mPosition;
                return mResult;
            } else if (length->mCode != kInteger || length->mInteger < 0) {
                ok = false;
            } else {
                SkipBytes(length->mInteger);
                CheckStreamPart();
            }
        } else if (next != kEndObj) {
            mResult.mFlags |= GAObjectCheckResult::kNoEndObj;
        }
    }
    if (!ok)
        mResult.mFlags |= GAObjectCheckResult::kMalformed;
    else
        mResult.mObjectEnd = mPosition;
    return mResult;
}

void GAObjectChecker::CheckStreamPart() {
    int32_t token = NextToken();
    if (token == kEndOfLine)
        token = NextToken();
    if (token != kEndStream)
        mResult.mFlags |= GAObjectCheckResult::kNoEndStream;
    if (token == kEndOfInput)
        return;
    if (NextSignificantToken() != kEndObj)
        mResult.mFlags |= GAObjectCheckResult::kNoEndObj;
}

bool GAObjectChecker::CheckValue(int32_t token) {
    if ((token & kSimpleValueBit) != 0 || token == kReference)
        return true;
    if (token == kDictOpen)
        return CheckContainer(kDictClose, true);
    if (token == kArrayOpen)
        return CheckContainer(kArrayClose, false);
    return false;
}

bool GAObjectChecker::CheckContainer(int32_t closeToken, bool isDict) {
    if (mDepth >= kMaxDepth)
        return false;
    ++mDepth;
    for (;;) {
        int32_t token = NextSignificantToken();
        if (token == closeToken)
            break;
        if (isDict) {
            if (token != kName)
                return false;
            const GName* captured = mDepth == 1 ? FindCapturedKey() : nullptr;
            token = NextSignificantToken();
            if (captured)
                CaptureValue(*captured, token);
        }
        if (!CheckValue(token))
            return false;
    }
    --mDepth;
    return true;
}

const GName* GAObjectChecker::FindCapturedKey() const {
    for (int32_t i = 0; i < mCapturedKeys.GetCount(); ++i) {
        if (mCapturedKeys[i].Text() == mNameBytes)
            return &mCapturedKeys[i];
    }
    return nullptr;
}

void GAObjectChecker::CaptureValue(const GName& key, int32_t token) {
    GAObjectCheckResult::Value value;
    value.mCode = token;
    if (token == kInteger) {
        value.mInteger = mInteger;
    } else if (token == kReal) {
        value.mReal = mReal;
    } else if (token == kName) {
        value.mName.Assign(mNameBytes);
    }
    mResult.mCaptured.Set(key, value);
}

void GAObjectChecker::SkipBytes(int64_t n) {
    const int64_t size = mWindow.GetFileSize();
    if (n <= 0)
        return;
    mPosition = n >= size - mPosition ? std::max(mPosition, size) : mPosition + n;
    if (mPosition >= mWindow.GetEnd() || mPosition < mWindow.GetStart())
        mWindow.LoadAt(mPosition);
}

int32_t GAObjectChecker::NextSignificantToken() {
    int32_t token;
    do {
        token = NextToken();
    } while ((token & kSkippedBit) != 0);
    return token;
}

int32_t GAObjectChecker::NextToken() {
    mTokenBegin = mPosition;
    const int c = Byte(mPosition, mPosition);
    if (c < 0)
        return kEndOfInput;
    switch (c) {
    case '\n':
        ++mPosition;
        return kEndOfLine;
    case '\r':
        ++mPosition;
        if (Byte(mPosition, mTokenBegin) == '\n')
            ++mPosition;
        return kEndOfLine;
    case 0x00:
    case '\t':
    case 0x0C:
    case ' ':
        return ScanSpaceRun();
    case '%':
        return ScanComment();
    case '(':
        return ScanLiteralString();
    case '<':
        if (Byte(mPosition + 1, mTokenBegin) == '<') {
            mPosition += 2;
            return kDictOpen;
        }
        return ScanHexString();
    case '>':
        ++mPosition;
        if (Byte(mPosition, mTokenBegin) == '>') {
            ++mPosition;
            return kDictClose;
        }
        return kError;
    case '[':
        ++mPosition;
        return kArrayOpen;
    case ']':
        ++mPosition;
        return kArrayClose;
    case '/':
        return ScanName();
    default:
        break;
    }
    if (IsRepairDigit(c) || c == '+' || c == '-' || c == '.')
        return ScanNumber();
    if (IsRepairRegular(c))
        return ScanKeyword();
    ++mPosition;
    return kError;
}

int32_t GAObjectChecker::ScanSpaceRun() {
    for (int c = Byte(mPosition, mPosition); c == 0x00 || c == '\t' || c == 0x0C || c == ' ';
         c = Byte(mPosition, mPosition))
        ++mPosition;
    return kWhiteSpace;
}

int32_t GAObjectChecker::ScanComment() {
    for (int c = Byte(mPosition, mPosition); c >= 0 && c != '\n' && c != '\r';
         c = Byte(mPosition, mPosition))
        ++mPosition;
    return kComment;
}

int32_t GAObjectChecker::ScanLiteralString() {
    // The bytes are not kept, so a long string costs no memory.
    ++mPosition;
    int64_t open = 1;
    for (;;) {
        const int c = Byte(mPosition, mPosition);
        if (c < 0)
            return kEndOfInput;
        ++mPosition;
        if (c == '\\') {
            // The escaped byte never counts as a parenthesis; octal digits need no care.
            if (Byte(mPosition, mPosition) < 0)
                return kEndOfInput;
            ++mPosition;
        } else if (c == '(') {
            ++open;
        } else if (c == ')' && --open == 0) {
            return kLiteralString;
        }
    }
}

int32_t GAObjectChecker::ScanHexString() {
    ++mPosition;
    for (;;) {
        const int c = Byte(mPosition, mPosition);
        if (c < 0)
            return kEndOfInput;
        ++mPosition;
        if (c == '>')
            return kHexString;
        if (GHexDigitValue(c) < 0 && !IsRepairSpace(c))
            return kBadHexString;
    }
}

int32_t GAObjectChecker::ScanName() {
    ++mPosition;
    mNameBytes.SetLength(0);
    bool tooLong = false;
    for (int c = Byte(mPosition, mPosition); IsRepairRegular(c); c = Byte(mPosition, mPosition)) {
        ++mPosition;
        if (c == '#') {
            const int high = GHexDigitValue(Byte(mPosition, mTokenBegin));
            const int low = high < 0 ? -1 : GHexDigitValue(Byte(mPosition + 1, mTokenBegin));
            if (low >= 0) {
                c = high * 16 + low;
                mPosition += 2;
            }
        }
        if (mNameBytes.Length() >= kMaxNameBytes)
            tooLong = true;
        else
            mNameBytes.AppendByte(static_cast<uint8_t>(c));
    }
    return tooLong ? kError : kName;
}

int32_t GAObjectChecker::ErrorRun(int64_t pos) {
    mPosition = pos;
    while (IsRepairRegular(Byte(mPosition, mPosition)))
        ++mPosition;
    return kError;
}

int32_t GAObjectChecker::ScanNumber() {
    int64_t pos = mPosition;
    int c = Byte(pos, pos);
    const bool negative = c == '-';
    const bool signed_ = c == '+' || c == '-';
    if (signed_)
        c = Streamed(++pos);
    uint64_t magnitude = 0;
    bool overflow = false;
    bool point = false;
    int digits = 0;
    double real = 0;
    double scale = 1;
    for (;; c = Streamed(++pos)) {
        if (IsRepairDigit(c)) {
            const unsigned digit = static_cast<unsigned>(c - '0');
            ++digits;
            if (point) {
                scale /= 10;
                real += digit * scale;
            } else {
                real = real * 10 + digit;
                if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10)
                    overflow = true;
                else
                    magnitude = magnitude * 10 + digit;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0 || IsRepairRegular(c))
        return ErrorRun(pos);
    if (point) {
        mReal = negative ? -real : real;
        mPosition = pos;
        return kReal;
    }
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    if (overflow || magnitude > limit)
        return ErrorRun(pos);
    mInteger = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    mPosition = pos;
    if (!signed_) {
        const int32_t compound = MatchReferenceOrHeader(pos);
        if (compound != 0)
            return compound;
    }
    return kInteger;
}

int32_t GAObjectChecker::MatchReferenceOrHeader(int64_t afterNumber) {
    int64_t pos = afterNumber;
    while (IsRepairSpace(Byte(pos, afterNumber)))
        ++pos;
    if (pos == afterNumber)
        return 0;
    int64_t generation = 0;
    int digits = 0;
    for (int c = Byte(pos, afterNumber); IsRepairDigit(c); c = Byte(++pos, afterNumber)) {
        if (++digits > 10)
            return 0;
        generation = generation * 10 + (c - '0');
    }
    if (digits == 0 || generation > std::numeric_limits<int32_t>::max())
        return 0;
    const int64_t afterGeneration = pos;
    while (IsRepairSpace(Byte(pos, afterNumber)))
        ++pos;
    if (pos == afterGeneration)
        return 0;
    int32_t code = 0;
    int64_t end = pos;
    if (Byte(pos, afterNumber) == 'R') {
        code = kReference;
        end = pos + 1;
    } else if (Byte(pos, afterNumber) == 'o' && Byte(pos + 1, afterNumber) == 'b' &&
               Byte(pos + 2, afterNumber) == 'j') {
        code = kObjectHeader;
        end = pos + 3;
    }
    if (code == 0 || IsRepairRegular(Byte(end, afterNumber)))
        return 0;
    mGeneration = static_cast<int32_t>(generation);
    mPosition = end;
    return code;
}

int32_t GAObjectChecker::ScanKeyword() {
    char word[kLongestKeyword];
    int32_t length = 0;
    int64_t pos = mPosition;
    for (int c = Byte(pos, pos); IsRepairRegular(c); c = Streamed(++pos)) {
        if (length < kLongestKeyword)
            word[length] = static_cast<char>(c);
        ++length;
    }
    mPosition = pos;
    if (length > kLongestKeyword)
        return kError;
    if (IsRun(word, length, "null"))
        return kNull;
    if (IsRun(word, length, "true") || IsRun(word, length, "false"))
        return kBool;
    if (IsRun(word, length, "endstream"))
        return kEndStream;
    if (IsRun(word, length, "endobj"))
        return kEndObj;
    if (IsRun(word, length, "stream")) {
        // Only LF or CR LF may end the keyword: after a lone CR the data start is unknown.
        const int c = Byte(mPosition, mTokenBegin);
        if (c == '\n') {
            ++mPosition;
            return kStream;
        }
        if (c == '\r' && Byte(mPosition + 1, mTokenBegin) == '\n') {
            mPosition += 2;
            return kStream;
        }
    }
    return kError;
}
