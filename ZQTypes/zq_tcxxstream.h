#pragma once

// A foundation stream over a standard stream of characters (output, input or both), neither
// owned nor buffered: every operation goes straight to it and its error state becomes the
// foundation's stream exceptions.

#include "ZQTypes/zq_istream.h"
#include "ZQTypes/zq_tobject.h"

#include <iosfwd>

class ZQ_TCxxStream : public ZQ_TObject, public virtual ZQ_IStream {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    enum Mode : ZQ_TUInt8 { kNone = 0, kInputOutput = 1, kInput = 2, kOutput = 3 };

    ZQ_TCxxStream() = default;
    explicit ZQ_TCxxStream(std::ostream& output);
    ZQ_TCxxStream(const ZQ_TCxxStream& other) = default;
    ~ZQ_TCxxStream() override;

    virtual ZQ_TCxxStream& operator=(const ZQ_TCxxStream& other);
    virtual ZQ_TCxxStream& SetOutput(std::ostream& output);
    virtual ZQ_TCxxStream& SetInput(std::istream& input);
    virtual ZQ_TCxxStream& SetInputOutput(std::iostream& stream);
    Mode GetMode() const { return m_mode; }

    bool Close() override;
    bool Flush() override;
    bool IsReadable() const override;
    bool IsWritable() const override;
    ZQ_TUInt32 Available() override;
    ZQ_TUInt32 Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) override;
    ZQ_IStream& Read(void* buffer, ZQ_TUInt32 count) override;
    ZQ_TUInt8 Read() override;
    bool Skip(ZQ_TUInt32 count) override;
    ZQ_IStream& Write(const void* bytes, ZQ_TUInt32 count) override;
    ZQ_IStream& Write(ZQ_TUInt8 byte) override;

private:
    void CheckBound() const;
    std::istream& Input() const;
    std::ostream& Output() const;

    Mode m_mode = kNone;
    // The bound stream's input and output sides; both point into one stream in mode 1.
    std::istream* m_input = nullptr;
    std::ostream* m_output = nullptr;
};
