#pragma once

// The packed form's stream: bound to another stream, it writes every value as a tagged,
// big-endian item and reads items back with type checks. Objects go by pack index or by class
// name; objects of classes this process does not know are kept as ZQ_TUnknown.

#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_istream.h"
#include "ZQTypes/zq_tobject.h"

class ZQ_TDataBlock;

// BeginClass and EndClass have one signature in both packing interfaces; these parts give each
// side its own name.
class ZQ_TDataStreamPacking : public virtual ZQ_IPacking {
public:
    ZQ_IPacking& BeginClass(const char* className) final { return BeginPackedClass(className); }
    ZQ_IPacking& EndClass(const char* className) final { return EndPackedClass(className); }
    virtual ZQ_IPacking& BeginPackedClass(const char* className) = 0;
    virtual ZQ_IPacking& EndPackedClass(const char* className) = 0;
};

class ZQ_TDataStreamUnpacking : public virtual ZQ_IUnpacking {
public:
    ZQ_IUnpacking& BeginClass(const char* className) final { return BeginUnpackedClass(className); }
    ZQ_IUnpacking& EndClass(const char* className) final { return EndUnpackedClass(className); }
    virtual ZQ_IUnpacking& BeginUnpackedClass(const char* className) = 0;
    virtual ZQ_IUnpacking& EndUnpackedClass(const char* className) = 0;
};

class ZQ_TDataStream : public ZQ_TObject,
                       public virtual ZQ_IStream,
                       public ZQ_TDataStreamPacking,
                       public ZQ_TDataStreamUnpacking {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    // Objects and class sections nest at most this deep in what is read.
    static constexpr ZQ_TUInt32 kMaximumDepth = 256;

    ZQ_TDataStream() = default;
    explicit ZQ_TDataStream(ZQ_IStream* stream);
    ZQ_TDataStream(const ZQ_TDataStream&) = delete;
    ZQ_TDataStream& operator=(const ZQ_TDataStream&) = delete;
    ~ZQ_TDataStream() override;

    // Binds the stream (not owned) and drops the pushed-back bytes; itself is ignored.
    virtual ZQ_TDataStream& Attach(ZQ_IStream* stream);
    // The bytes are read back in the order given.
    virtual ZQ_TDataStream& PushBack(const void* bytes, ZQ_TUInt32 count);
    virtual ZQ_TDataStream& PushBack(ZQ_TUInt8 byte);
    ZQ_IStream* GetStream() const { return m_bound; }

    // Enters the record in the pack-index table under the index's low 8 bits, which it answers.
    static ZQ_TUInt8 RegisterPackIndex(ZQ_TUInt32 index, ZQ_TClassInfo* record);

    bool Close() override;
    bool Flush() override;
    bool IsReadable() const override;
    bool IsWritable() const override;
    bool IsMarkable() const override;
    bool IsSeekable() const override;
    ZQ_TUInt32 Available() override;
    ZQ_TUInt32 Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) override;
    ZQ_IStream& Read(void* buffer, ZQ_TUInt32 count) override;
    ZQ_TUInt8 Read() override;
    bool Skip(ZQ_TUInt32 count) override;
    ZQ_IStream& Write(const void* bytes, ZQ_TUInt32 count) override;
    ZQ_IStream& Write(ZQ_TUInt8 byte) override;
    ZQ_IStream& SetMark(ZQ_TUInt8 id) override;
    ZQ_IStream& ClearMark(ZQ_TUInt8 id) override;
    ZQ_IStream& GotoMark(ZQ_TUInt8 id) override;
    ZQ_TUInt32 Tell() override;
    ZQ_TUInt32 Seek(ZQ_TUInt32 position) override;

    ZQ_IPacking& PackObject(const ZQ_IPackable& object) override;
    ZQ_IPacking& Pack(ZQ_TDouble value) override;
    ZQ_IPacking& Pack(ZQ_TFloat value) override;
    ZQ_IPacking& Pack(ZQ_TChar value) override;
    ZQ_IPacking& Pack(ZQ_TBool value) override;
    ZQ_IPacking& Pack(ZQ_TUInt64 value) override;
    ZQ_IPacking& Pack(ZQ_TUInt32 value) override;
    ZQ_IPacking& Pack(ZQ_TUInt16 value) override;
    ZQ_IPacking& Pack(ZQ_TUInt8 value) override;
    ZQ_IPacking& Pack(ZQ_TInt64 value) override;
    ZQ_IPacking& Pack(ZQ_TInt32 value) override;
    ZQ_IPacking& Pack(ZQ_TInt16 value) override;
    ZQ_IPacking& Pack(ZQ_TInt8 value) override;
    ZQ_IPacking& PackBytes(const void* bytes, ZQ_TUInt32 count) override;
    ZQ_IPacking& PackRaw(const void* bytes, ZQ_TUInt32 count) override;
    ZQ_IPacking& BeginPackedClass(const char* className) override;
    ZQ_IPacking& EndPackedClass(const char* className) override;
    ZQ_IPacking& PackNull() override;

    ZQ_IUnpacking& UnpackObject(ZQ_IPackable& object) override;
    ZQ_IUnpacking& Unpack(ZQ_TDouble& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TFloat& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TChar& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TBool& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TUInt64& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TUInt32& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TUInt16& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TUInt8& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TInt64& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TInt32& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TInt16& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TInt8& value) override;
    using ZQ_IUnpacking::UnpackBytes;
    ZQ_TUInt32 UnpackBytes(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) override;
    ZQ_IUnpacking& UnpackRaw(void* buffer, ZQ_TUInt32 count) override;
    ZQ_IUnpacking& BeginUnpackedClass(const char* className) override;
    ZQ_IUnpacking& EndUnpackedClass(const char* className) override;
    void SkipValue() override;
    ZQ_TUInt8 Peek() override;
    using ZQ_IUnpacking::UnpackNewObject;
    ZQ_IPackable* UnpackNewObject(bool keepUnknown) override;
    // Against what the bound stream can still deliver when it is a memory stream.
    void CheckAvailable(ZQ_TUInt64 byteCount) override;

    // The float and double words of the packed form.
    static ZQ_TUInt32 FloatWord(ZQ_TFloat value);
    static ZQ_TFloat FloatFromWord(ZQ_TUInt32 word);
    static ZQ_TUInt64 DoubleWords(ZQ_TDouble value);
    static ZQ_TDouble DoubleFromWords(ZQ_TUInt64 words);

private:
    friend class ZQTDataStreamDepth;

    ZQ_IStream& Bound() const;
    void Record(const void* bytes, ZQ_TUInt32 count);
    void PushBackByte(ZQ_TUInt8 byte);
    void ReadScalar(ZQ_TUInt8 tag, ZQ_TUInt8* bytes, ZQ_TUInt32 width);
    void WriteScalar(ZQ_TUInt8 tag, ZQ_TUInt64 value, ZQ_TUInt32 width);
    ZQ_TUInt32 ReadLength();
    void SkipBytes(ZQ_TUInt64 count);
    void SkipToEnd();
    bool MatchClass(ZQ_IPackable& target);
    ZQ_IPackable* UnpackUnknown(ZQ_TUInt8 first, const ZQ_TUInt8* length, const char* name,
                                ZQ_TUInt32 nameLength);

    ZQ_IStream* m_bound = nullptr;
    ZQ_TUInt32 m_pushBackCapacity = 0;
    ZQ_TUInt32 m_pushBackCount = 0;
    ZQ_TUInt8* m_pushBackBytes = nullptr;
    ZQ_TUInt32 m_recordedCount = 0;
    ZQ_TDataBlock* m_recorder = nullptr;
    ZQ_TUInt32 m_depth = 0;
    bool m_boundIsMemory = false;
};
