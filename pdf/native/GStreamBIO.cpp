/*
 * Lets OpenSSL read from a GInStream and write to a GOutStream through two custom BIO methods.
 * CreateStreamBIOMethods must succeed before either New function can return a BIO. Each BIO
 * carries a borrowed stream pointer as its data, which the callbacks fetch on every call. Freeing
 * a BIO leaves the stream alive, and the methods must outlive the BIOs made from them.
 */
#include "pdf/native/GStreamBIO.h"

#include "core/streams/GInStream.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"

#include <openssl/bio.h>

#include <cstring>

namespace {

// Any type number above BIO_TYPE_START is free for our own sources and sinks.
constexpr int kStreamBIOType = 1024 | BIO_TYPE_SOURCE_SINK;

// Outside CreateStreamBIOMethods both pointers are set or both are null.
BIO_METHOD* sInStreamMethod = nullptr;
BIO_METHOD* sOutStreamMethod = nullptr;

// Exceptions must not unwind through OpenSSL's C frames: a failing stream is an end or an error.
int ReadFromStream(BIO* bio, char* out, int count) {
    GInStream* stream = static_cast<GInStream*>(BIO_get_data(bio));
    if (!stream || !out || count <= 0)
        return 0;
    try {
        GBuffer bytes;
        const int32_t read = stream->Read(bytes, count);
        if (read <= 0 || bytes.Length() <= 0)
            return 0;
        // Copies at most count bytes, the room OpenSSL gave in out, even if the buffer holds more.
        const int32_t n = bytes.Length() < count ? bytes.Length() : count;
        std::memcpy(out, bytes.Data(), static_cast<size_t>(n));
        return n;
    } catch (...) {
        return -1;
    }
}

int WriteToStream(BIO* bio, const char* bytes, int count) {
    GOutStream* stream = static_cast<GOutStream*>(BIO_get_data(bio));
    if (!stream || !bytes || count < 0)
        return -1;
    try {
        return stream->Write(GBuffer(bytes, count));
    } catch (...) {
        return -1;
    }
}

int PutsToStream(BIO* bio, const char* text) {
    if (!text)
        return -1;
    const size_t length = std::strlen(text);
    // The write callback takes an int count, so a longer text is refused instead of being cut by
    // the cast.
    if (length > 0x7FFFFFFF)
        return -1;
    return WriteToStream(bio, text, static_cast<int>(length));
}

long ControlStream(BIO*, int command, long, void*) {
    // OpenSSL flushes a BIO after writing and takes 0 as failure, so flush reports success though
    // nothing is buffered here; other commands count as unsupported.
    return command == BIO_CTRL_FLUSH ? 1 : 0;
}

int CreateStream(BIO* bio) {
    // OpenSSL refuses reads and writes on a BIO that is not marked as initialised.
    BIO_set_init(bio, 1);
    BIO_set_data(bio, nullptr);
    return 1;
}

int DestroyStream(BIO* bio) {
    if (!bio)
        return 0;
    // Only the pointer is dropped, because the stream belongs to the caller.
    BIO_set_data(bio, nullptr);
    return 1;
}

BIO* NewStreamBIO(BIO_METHOD* method, void* stream) {
    // The method is null before CreateStreamBIOMethods and after FreeStreamBIOMethods, so callers
    // then get null.
    if (!method || !stream)
        return nullptr;
    BIO* bio = BIO_new(method);
    // The stream is attached after BIO_new, because CreateStream runs inside that call and sets
    // the data to null.
    if (bio)
        BIO_set_data(bio, stream);
    return bio;
}

} // namespace

bool CreateStreamBIOMethods() {
    if (sInStreamMethod && sOutStreamMethod)
        return true;
    FreeStreamBIOMethods();
    sInStreamMethod = BIO_meth_new(kStreamBIOType, "GInStream glue");
    sOutStreamMethod = BIO_meth_new(kStreamBIOType, "GOutStream glue");
    if (!sInStreamMethod || !sOutStreamMethod ||
        !BIO_meth_set_read(sInStreamMethod, ReadFromStream) ||
        !BIO_meth_set_ctrl(sInStreamMethod, ControlStream) ||
        !BIO_meth_set_create(sInStreamMethod, CreateStream) ||
        !BIO_meth_set_destroy(sInStreamMethod, DestroyStream) ||
        !BIO_meth_set_write(sOutStreamMethod, WriteToStream) ||
        !BIO_meth_set_puts(sOutStreamMethod, PutsToStream) ||
        !BIO_meth_set_ctrl(sOutStreamMethod, ControlStream) ||
        !BIO_meth_set_create(sOutStreamMethod, CreateStream) ||
        !BIO_meth_set_destroy(sOutStreamMethod, DestroyStream)) {
        // A failure at any step drops both methods, so a half-equipped one is never used and a
        // later call starts afresh.
        FreeStreamBIOMethods();
        return false;
    }
    return true;
}

void FreeStreamBIOMethods() {
    BIO_meth_free(sInStreamMethod);
    BIO_meth_free(sOutStreamMethod);
    // Clearing the pointers makes a repeated call harmless, as BIO_meth_free ignores null.
    sInStreamMethod = nullptr;
    sOutStreamMethod = nullptr;
}

BIO* NewInStreamBIO(GInStream* stream) {
    return NewStreamBIO(sInStreamMethod, stream);
}

BIO* NewOutStreamBIO(GOutStream* stream) {
    return NewStreamBIO(sOutStreamMethod, stream);
}
