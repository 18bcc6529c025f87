#pragma once

// The byte-stream interface every foundation stream implements. A stream supports the families
// it overrides (reading, writing, marks, seeking); the others raise the family's exception.
// Positions, counts and lengths are unsigned 32-bit; a mark is named by a byte.

#include "ZQTypes/zq_iinterface.h"

// The raise sites of the defaults, origin "ZQTypes/zq_istream".
[[noreturn]] void ZQ_RaiseStreamIsNotReadable(ZQ_TUInt32 line);
[[noreturn]] void ZQ_RaiseStreamIsNotWritable(ZQ_TUInt32 line);
[[noreturn]] void ZQ_RaiseStreamIsNotMarkable(ZQ_TUInt32 line);
[[noreturn]] void ZQ_RaiseStreamIsNotSeekable(ZQ_TUInt32 line);

class ZQ_IStream : public virtual ZQ_IInterface {
public:
    ZQ_DECLARE_INTERFACE_QUERY(ZQ_IStream)
    virtual bool Close() = 0;
    virtual bool Flush() = 0;
    virtual bool IsReadable() const { return false; }
    virtual bool IsWritable() const { return false; }
    virtual bool IsMarkable() const { return false; }
    virtual bool IsSeekable() const { return false; }
    // Bytes that can be read without waiting or failing.
    virtual ZQ_TUInt32 Available() { ZQ_RaiseStreamIsNotReadable(__LINE__); }
    // At least minimum and at most maximum bytes; answers the count read.
    virtual ZQ_TUInt32 Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
        (void)buffer, (void)minimum, (void)maximum;
        ZQ_RaiseStreamIsNotReadable(__LINE__);
    }
    // Exactly count bytes, or an exception.
    virtual ZQ_IStream& Read(void* buffer, ZQ_TUInt32 count) {
        (void)buffer, (void)count;
        ZQ_RaiseStreamIsNotReadable(__LINE__);
    }
    virtual ZQ_TUInt8 Read() { ZQ_RaiseStreamIsNotReadable(__LINE__); }
    // False when fewer bytes were there to pass over.
    virtual bool Skip(ZQ_TUInt32 count) {
        (void)count;
        ZQ_RaiseStreamIsNotReadable(__LINE__);
    }
    virtual ZQ_IStream& Write(const void* bytes, ZQ_TUInt32 count) {
        (void)bytes, (void)count;
        ZQ_RaiseStreamIsNotWritable(__LINE__);
    }
    virtual ZQ_IStream& Write(ZQ_TUInt8 byte) {
        (void)byte;
        ZQ_RaiseStreamIsNotWritable(__LINE__);
    }
    virtual ZQ_IStream& SetMark(ZQ_TUInt8 id) {
        (void)id;
        ZQ_RaiseStreamIsNotMarkable(__LINE__);
    }
    virtual ZQ_IStream& ClearMark(ZQ_TUInt8 id) {
        (void)id;
        ZQ_RaiseStreamIsNotMarkable(__LINE__);
    }
    virtual ZQ_IStream& GotoMark(ZQ_TUInt8 id) {
        (void)id;
        ZQ_RaiseStreamIsNotMarkable(__LINE__);
    }
    virtual ZQ_TUInt32 Tell() { ZQ_RaiseStreamIsNotSeekable(__LINE__); }
    // Answers the position before the move.
    virtual ZQ_TUInt32 Seek(ZQ_TUInt32 position) {
        (void)position;
        ZQ_RaiseStreamIsNotSeekable(__LINE__);
    }
};
