#pragma once

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>

class GInStream;

// The bytes of one content: the decoded data of its streams read in order as one sequence, with
// one space between consecutive streams so that no token spans two streams. Two blocks are kept
// in turn, so one byte can always be given back, even across a block boundary. The scanning
// operations are left to a subclass.
class GOContentLexer {
public:
    static constexpr int32_t kBlockSize = 65536;

    // The streams are not owned and must outlive the lexer. Opening or decoding a stream may
    // throw; such exceptions pass through here and from every read. A stream whose data turns
    // undecodable after some of the content was read delivers the bytes that decode before the
    // damage (a decoder that failed on a whole block is read again byte by byte); the read that
    // reaches the damage then fails with GOContentParser::kDamagedStreamData, so that what was
    // read before it is good content. Damage before any byte of the content fails as it came.
    explicit GOContentLexer(const GTable<GAObject>& streams);
    GOContentLexer(const GOContentLexer&) = delete;
    GOContentLexer& operator=(const GOContentLexer&) = delete;
    virtual ~GOContentLexer();

    virtual int32_t NextToken() = 0;
    virtual int32_t GetInteger() const = 0;
    virtual double GetReal() const = 0;
    virtual const GBuffer& GetName() const = 0;
    virtual const GBuffer& GetString() const = 0;
    virtual bool IsHexString() const = 0;
    virtual const GSet<int32_t>& GetProblems() const = 0;

    // The next byte; 0 at the end of the data (AtEnd tells that from a zero byte of the data).
    uint8_t ReadByte() {
        const uint8_t byte = *mPos++;
        if (byte != 0 || mPos <= mEnd)
            return byte;
        if (!Refill())
            return 0;
        return *mPos++;
    }
    // Appends the bytes from the read position up to, not including, the next byte equal to
    // stop within the block in memory and moves past them; answers their count, 0 when the next
    // byte is stop or the block is used up (ReadByte then goes on).
    int32_t ReadRun(uint8_t stop, GBuffer& out);
    // Gives back the byte read last. One step at a time; after the end was read it does nothing,
    // so the end is met again.
    void StepBack();
    bool AtEnd();
    // True once a ReadByte has answered the end of the data (its 0 is then no byte of the data).
    bool HitEnd() const { return mEndRead; }
    // Once the end was read (HitEnd): the bytes are read again as the rest of the data, then
    // the end is met anew. Does nothing before the end.
    void ReplayAtEnd(const uint8_t* bytes, int32_t count);

private:
    int32_t Fill(int32_t n);
    // Reads from the open stream; on damage, the bytes recovered (see the constructor).
    int32_t ReadInput(GBuffer& out, int32_t n);
    int32_t RecoverInput(GBuffer& out, int32_t n);
    bool Refill();
    bool OpenNextStream();
    void CloseInput();
    void SetCurrent();

    const GTable<GAObject>* mStreams;
    int32_t mStreamIndex;
    GInStream* mInput;
    bool mOwnsInput;
    GBuffer mBlocks[2];
    GBuffer mScratch;
    int32_t mCurrent;
    bool mHasPrevious;
    bool mStepBackPending;
    bool mInputDone;
    bool mEndRead;
    // Bytes the earlier streams and the open one delivered.
    int64_t mDeliveredBefore;
    int64_t mStreamDelivered;
    // Set when a stream was damaged: the read past its recovered bytes fails.
    bool mDamaged;
    const uint8_t* mPos;
    const uint8_t* mStart;
    const uint8_t* mEnd;
};
