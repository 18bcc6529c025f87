/*
 * Scans a PDF forward from its header and hands back one landmark per NextToken call. The cursor
 * is the state that the calls share: NextToken picks a matcher by the byte found there, then moves
 * the cursor past the match or past the bytes that cannot start one. The matchers read ahead
 * through the file window, passing their own start as the offset to keep, and never move the
 * cursor themselves, so a failed attempt needs no undoing.
 */
#include "pdf/native/GARepairScanner.h"

#include "pdf/native/GARepairBytes.h"
#include "pdf/objects/GAPDFFile.h"

namespace {

// Eighteen digits always fit in 64 bits.
constexpr int kMaxDigits = 18;

bool IsDigitOrPoint(int byte) {
    return IsRepairDigit(byte) || byte == '.';
}

} // namespace

GARepairScanner::GARepairScanner(GAPDFFile* file) : mFile(file), mWindow(file) {
    mCursor = mFile->GetHeaderOffset();
    mWindow.LoadAt(mCursor);
}

// Null here goes with 0 from GetCursorBytes, since both test the same range. It can happen after a
// match that ended exactly at the window's end, as NextToken moves the cursor without loading.
const char* GARepairScanner::GetCursorData() const {
    return mCursor >= mWindow.GetStart() && mCursor < mWindow.GetEnd() ? mWindow.DataAt(mCursor)
                                                                       : nullptr;
}

int32_t GARepairScanner::GetCursorBytes() const {
    return mCursor >= mWindow.GetStart() && mCursor < mWindow.GetEnd()
               ? static_cast<int32_t>(mWindow.GetEnd() - mCursor)
               : 0;
}

// Negative offsets become 0. The window is loaded again only when the new cursor lies outside it,
// so short jumps cost no read.
void GARepairScanner::Seek(int64_t offset) {
    mCursor = offset < 0 ? 0 : offset;
    if (mCursor < mWindow.GetStart() || mCursor >= mWindow.GetEnd())
        mWindow.LoadAt(mCursor);
}

// Returns only on a match or at the end of the file; there mOffset holds the end position and the
// cursor stays, so a further call reports the end again.
int32_t GARepairScanner::NextToken(Match& match) {
    for (;;) {
        const int64_t start = mCursor;
        const int c = Byte(start, start);
        if (c < 0) {
            match = Match();
            match.mOffset = start;
            return kEndOfFile;
        }
        int64_t end = start + 1;
        switch (c) {
        case 's':
            if (!FollowsRegular(start) && MatchStartXRef(start, match, end)) {
                mCursor = end;
                return kStartXRef;
            }
            end = start + 1;
            break;
        case 'x':
            if (!FollowsRegular(start) && MatchXRef(start)) {
                match = Match();
                match.mOffset = start;
                mCursor = start + 4;
                return kXRef;
            }
            break;
        case 't':
            if (!FollowsRegular(start) && MatchWord(start, "trailer", end) &&
                !IsRepairRegular(Byte(end, start))) {
                match = Match();
                match.mOffset = start;
                mCursor = end;
                return kTrailer;
            }
            // MatchWord has already moved end past the word when a longer keyword such as
            // "trailers" is refused, so the step of one byte has to be restored.
            end = start + 1;
            break;
        case '/':
            // A keyword inside a name starts nothing.
            end = SkipRun(start + 1, IsRepairRegular);
            break;
        case '.':
            // Nor do the fractional digits of a real number.
            end = SkipRun(start + 1, IsRepairDigit);
            break;
        default:
            if (IsRepairDigit(c)) {
                // The byte before is not tested here, unlike for the keywords: in "endobj12 0 obj"
                // the header at 12 is still found.
                if (MatchObjectHeader(start, match, end)) {
                    mCursor = end;
                    return kObjectHeader;
                }
            }
            break;
        }
        mCursor = end;
    }
}

bool GARepairScanner::FollowsRegular(int64_t pos) {
    // Only bytes still in the window are looked at; the header start counts as a boundary.
    if (pos <= mWindow.GetStart())
        return false;
    // This keeps the tail of a longer word from matching: after a "startxref" without a number,
    // its "xref" follows a 't' and is not reported as a section.
    return IsRepairRegular(Byte(pos - 1, pos - 1));
}

bool GARepairScanner::ReadDigits(int64_t& pos, int64_t keepFrom, int64_t& value) {
    value = 0;
    int count = 0;
    for (int c = Byte(pos, keepFrom); IsRepairDigit(c); c = Byte(pos, keepFrom)) {
        if (++count > kMaxDigits)
            return false;
        value = value * 10 + (c - '0');
        ++pos;
    }
    return count > 0;
}

int64_t GARepairScanner::SkipSpaces(int64_t pos, int64_t keepFrom) {
    while (IsRepairSpace(Byte(pos, keepFrom)))
        ++pos;
    return pos;
}

int64_t GARepairScanner::SkipRun(int64_t pos, bool (*inRun)(int)) {
    // The run is not kept: each byte is only looked at once.
    while (inRun(Byte(pos, pos)))
        ++pos;
    return pos;
}

bool GARepairScanner::MatchWord(int64_t start, const char* word, int64_t& end) {
    int64_t pos = start;
    for (const char* w = word; *w; ++w, ++pos) {
        if (Byte(pos, start) != static_cast<uint8_t>(*w))
            return false;
    }
    end = pos;
    return true;
}

// For "12 0 obj" at offset 100, the number ends at 102, the generation at 104 and the keyword at
// 108, which becomes resume. In "7 12 0 obj" the try at 7 fails, but resume stands right after the
// 7, so the next try finds 12 0.
bool GARepairScanner::MatchObjectHeader(int64_t start, Match& match, int64_t& resume) {
    int64_t pos = start;
    int64_t number = 0;
    const bool digitsOk = ReadDigits(pos, start, number);
    // Whatever happens, a failed match resumes after the leading digits: a header never starts
    // inside a run of digits, and the digits around a decimal point start nothing.
    resume = SkipRun(start, IsRepairDigit);
    if (Byte(resume, resume) == '.') {
        resume = SkipRun(resume, IsDigitOrPoint);
        return false;
    }
    if (!digitsOk)
        return false;
    int64_t afterNumber = pos;
    pos = SkipSpaces(pos, start);
    if (pos == afterNumber)
        return false;
    int64_t generation = 0;
    const int64_t genStart = pos;
    if (!ReadDigits(pos, start, generation) || generation > 0x7FFFFFFF)
        return false;
    // Leading zeros pass the value test, so the length is limited too: ten digits are the width of
    // 2147483647.
    if (pos - genStart > 10)
        return false;
    afterNumber = pos;
    pos = SkipSpaces(pos, start);
    if (pos == afterNumber)
        return false;
    int64_t end = pos;
    // The byte after must not continue the word: "obj<<" and "obj" at the end of the file pass,
    // "object" does not.
    if (!MatchWord(pos, "obj", end) || IsRepairRegular(Byte(end, start)))
        return false;
    match = Match();
    match.mOffset = start;
    match.mNumber = number;
    match.mGeneration = static_cast<int32_t>(generation);
    resume = end;
    return true;
}

bool GARepairScanner::MatchXRef(int64_t start) {
    int64_t pos = start;
    if (!MatchWord(start, "xref", pos))
        return false;
    // Two numbers must follow, as in "xref 0 5", each after at least one space byte. Only the
    // keyword is consumed by NextToken, so the numbers are scanned again.
    for (int i = 0; i < 2; ++i) {
        const int64_t before = pos;
        pos = SkipSpaces(pos, start);
        int64_t value = 0;
        if (pos == before || !ReadDigits(pos, start, value))
            return false;
    }
    return true;
}

bool GARepairScanner::MatchStartXRef(int64_t start, Match& match, int64_t& end) {
    int64_t pos = start;
    if (!MatchWord(start, "startxref", pos))
        return false;
    const int64_t before = pos;
    pos = SkipSpaces(pos, start);
    int64_t value = 0;
    if (pos == before || !ReadDigits(pos, start, value))
        return false;
    match = Match();
    match.mOffset = start;
    match.mNumber = value;
    end = pos;
    return true;
}
