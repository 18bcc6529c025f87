#pragma once

// Where the JBIG2 decoder takes its bytes from; the decoder knows no other source.
class JBIG2StreamInput {
public:
    JBIG2StreamInput() = default;
    JBIG2StreamInput(const JBIG2StreamInput&) = delete;
    JBIG2StreamInput& operator=(const JBIG2StreamInput&) = delete;
    virtual ~JBIG2StreamInput() = default;

    // The next byte 0-255, or -1 at the end.
    virtual int NextByte() = 0;
    // The length of the data when known; -1 otherwise (the decoder never asks).
    virtual int GetLength() { return -1; }
    // Back to the first byte.
    virtual void Restart() = 0;
};
