/*
 * ReadByte walks the current one of two blocks, and control comes here when that block is used up
 * or a step goes back past its start. Refill then switches blocks, and Fill loads the new one
 * through ReadInput, opening further streams until the block is full or the streams end. Damage is
 * noted in mDamaged, so that the good bytes are handed out first and a later Refill throws. The
 * read pointers refer into the current block and are set anew when reading moves to another one.
 */
#include "model/content/GOContentLexer.h"

#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "model/GOException.h"
#include "model/content/GOContentParser.h"
#include "pdf/objects/GAStream.h"

#include <cstring>

GOContentLexer::GOContentLexer(const GTable<GAObject>& streams)
    : mStreams(&streams), mStreamIndex(-1), mInput(nullptr), mOwnsInput(false), mCurrent(0),
      mHasPrevious(false), mStepBackPending(false), mInputDone(false), mEndRead(false),
      mDeliveredBefore(0), mStreamDelivered(0), mDamaged(false), mPos(nullptr), mStart(nullptr),
      mEnd(nullptr) {
    // A stream whose first block fails to decode must not stay open: the destructor of a
    // lexer that was never made does not run.
    try {
        OpenNextStream();
        Fill(kBlockSize);
    } catch (...) {
        CloseInput();
        throw;
    }
    SetCurrent();
}

GOContentLexer::~GOContentLexer() {
    CloseInput();
}

void GOContentLexer::CloseInput() {
    if (mOwnsInput)
        delete mInput;
    mInput = nullptr;
    mOwnsInput = false;
}

bool GOContentLexer::OpenNextStream() {
    CloseInput();
    // The sum of both counters stays the same over the switch, while RecoverInput gets a count for
    // the open stream alone.
    mDeliveredBefore += mStreamDelivered;
    mStreamDelivered = 0;
    ++mStreamIndex;
    if (mStreamIndex >= mStreams->GetCount()) {
        mStreamIndex = mStreams->GetCount();
        mInputDone = true;
        return false;
    }
    mInput = GAStream((*mStreams)[mStreamIndex]).OpenData(true);
    // A stream that opens to null is no end of the data: ReadInput answers 0 for it and Fill goes
    // on to the next.
    mOwnsInput = mInput != nullptr;
    return true;
}

int32_t GOContentLexer::Fill(int32_t n) {
    GBuffer& block = mBlocks[mCurrent];
    block.SetLength(0);
    if (mInputDone)
        return 0;
    int32_t count = ReadInput(block, n);
    if (count <= 0) {
        block.SetLength(0);
        count = 0;
    }
    while (count < n) {
        // The open stream ended: the next one follows after one space.
        if (mDamaged || !OpenNextStream())
            break;
        // The space counts towards n. Streams of 100 and 50 bytes fill a block with 151.
        block.AppendByte(32);
        ++count;
        if (count >= n)
            break;
        const int32_t missing = n - count;
        // Read into mScratch, because recovery replaces the buffer it is given and would wipe the
        // bytes already in the block.
        const int32_t got = ReadInput(mScratch, missing);
        if (got > 0) {
            block.Append(mScratch.Data(), got);
            count += got;
        }
        if (got >= missing)
            break;
    }
    return count;
}

int32_t GOContentLexer::ReadInput(GBuffer& out, int32_t n) {
    if (!mInput || mDamaged)
        return 0;
    int32_t got = 0;
    try {
        got = mInput->Read(out, n);
    } catch (const GException&) {
        got = RecoverInput(out, n);
        // The counters do not include the bytes just recovered, so those are added here. A sum of
        // 0 means the content has given nothing yet, and the original exception goes on.
        if (mDeliveredBefore + mStreamDelivered + got == 0)
            throw;
        mDamaged = true;
    }
    if (got > 0)
        mStreamDelivered += got;
    return got;
}

int32_t GOContentLexer::RecoverInput(GBuffer& out, int32_t n) {
    CloseInput();
    out = GBuffer();
    try {
        mInput = GAStream((*mStreams)[mStreamIndex]).OpenData(true);
        mOwnsInput = mInput != nullptr;
        GBuffer piece;
        // After 65536 delivered bytes the reopened stream is first read past those, then byte by
        // byte until it throws or out is full. A value of -1 means that the old position was not
        // reached, and nothing is recovered.
        int64_t left = mInput ? mStreamDelivered : -1;
        while (left > 0) {
            const int32_t got = mInput->Read(piece, int32_t(left < kBlockSize ? left : kBlockSize));
            left = got > 0 ? left - got : -1;
        }
        while (left == 0 && out.Length() < n && mInput->Read(piece, 1) > 0)
            out.Append(piece.Data(), piece.Length());
    } catch (const GException&) {
        // The bytes before the damage are all there is.
    }
    CloseInput();
    return out.Length();
}

void GOContentLexer::SetCurrent() {
    const GBuffer& block = mBlocks[mCurrent];
    mStart = reinterpret_cast<const uint8_t*>(block.CStr());
    mEnd = mStart + block.Length();
    mPos = mStart;
}

bool GOContentLexer::Refill() {
    // The later block is still loaded after a step back, so switching to it is enough and no input
    // is read.
    if (mStepBackPending) {
        mStepBackPending = false;
        mCurrent ^= 1;
        SetCurrent();
        return true;
    }
    if (mDamaged)
        throw GOSimpleException(GOContentParser::kDamagedStreamData);
    if (mEndRead || mInputDone) {
        mEndRead = true;
        mPos = mEnd;
        return false;
    }
    mCurrent ^= 1;
    if (Fill(kBlockSize) > 0) {
        mHasPrevious = true;
        SetCurrent();
        return true;
    }
    // Nothing more: the block read last stays current, so the end can be met again and the
    // last byte stepped back to.
    mCurrent ^= 1;
    if (mDamaged) {
        SetCurrent();
        mPos = mEnd;
        throw GOSimpleException(GOContentParser::kDamagedStreamData);
    }
    mEndRead = true;
    mPos = mEnd;
    return false;
}

void GOContentLexer::StepBack() {
    if (mEndRead && mPos >= mEnd)
        return;
    if (mPos > mStart) {
        --mPos;
        return;
    }
    // A byte before the start exists only in the other block, and just once: while a step back is
    // pending, that other block is the later one.
    if (!mHasPrevious || mStepBackPending || mBlocks[mCurrent ^ 1].IsEmpty())
        return;
    mCurrent ^= 1;
    mStepBackPending = true;
    const GBuffer& block = mBlocks[mCurrent];
    mStart = reinterpret_cast<const uint8_t*>(block.Data());
    mEnd = mStart + block.Length();
    mPos = mEnd - 1;
}

int32_t GOContentLexer::ReadRun(uint8_t stop, GBuffer& out) {
    if (mPos >= mEnd)
        return 0;
    const size_t available = size_t(mEnd - mPos);
    const void* found = std::memchr(mPos, stop, available);
    const int32_t count =
        int32_t(found ? static_cast<const uint8_t*>(found) - mPos : ptrdiff_t(available));
    out.Append(mPos, count);
    mPos += count;
    return count;
}

bool GOContentLexer::AtEnd() {
    // Unread bytes remain, in this block or in the later one. Otherwise a byte is read as a trial,
    // which loads the next block or meets the end, and is then given back.
    if (mStepBackPending || mPos < mEnd)
        return false;
    if (mEndRead)
        return true;
    ReadByte();
    if (mEndRead)
        return true;
    StepBack();
    return false;
}

void GOContentLexer::ReplayAtEnd(const uint8_t* bytes, int32_t count) {
    if (!mEndRead || count <= 0)
        return;
    // The block becomes the bytes given: it keeps its terminating zero, on which ReadByte
    // notices the end of a block, and no earlier block is stepped back to.
    GBuffer replay;
    replay.Append(bytes, count);
    mBlocks[mCurrent] = replay;
    mBlocks[mCurrent ^ 1].SetLength(0);
    mHasPrevious = false;
    mStepBackPending = false;
    // Clearing this makes the lexer deliver bytes again; mInputDone is untouched, so Refill meets
    // the end once they are used up.
    mEndRead = false;
    SetCurrent();
}
