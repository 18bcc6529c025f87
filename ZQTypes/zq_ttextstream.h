#pragma once

// Text over any foundation byte stream: UTF-8 characters, a stack of pushed-back bytes for
// looking ahead, a count of the line feeds that pass, and token reads (a word up to a
// delimiter, a run of characters from a set, a line). Itself a byte stream.

#include "ZQTypes/zq_istream.h"
#include "ZQTypes/zq_tobject.h"
#include "ZQTypes/zq_tstring.h"

class ZQ_TTextStream : public ZQ_TObject, public virtual ZQ_IStream {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    // The maximum of the token reads that means no limit.
    static constexpr ZQ_TUInt32 kNoLimit = 0xFFFFFFFFu;

    ZQ_TTextStream() = default;
    explicit ZQ_TTextStream(ZQ_IStream* stream);
    ZQ_TTextStream(const ZQ_TTextStream&) = delete;
    ZQ_TTextStream& operator=(const ZQ_TTextStream&) = delete;
    ~ZQ_TTextStream() override;

    // Binds the stream (not owned); line number and stack restart. Itself is ignored.
    virtual ZQ_TTextStream& Attach(ZQ_IStream* stream);
    // One UTF-16 unit decoded from one to three UTF-8 bytes; bytes that form no character of
    // up to three bytes come out one by one as characters of their own value.
    virtual ZQ_TUniChar GetChar();
    virtual ZQ_TTextStream& GetChar(ZQ_TUniChar& character);
    // Pushes the character's UTF-8 bytes, read next in their order.
    virtual ZQ_TTextStream& PushBackChar(ZQ_TUniChar character);
    // The bytes are read next in their order.
    virtual ZQ_TTextStream& PushBack(const void* bytes, ZQ_TUInt32 count);
    virtual ZQ_TTextStream& PushBack(ZQ_TUInt8 byte);
    // Writes the UTF-8 text as it is (without its NUL).
    virtual ZQ_TTextStream& WriteText(const char* text);
    // Characters up to the first one of the set; white space before the token is passed over.
    virtual ZQ_TString ReadUntil(ZQ_TUInt32 maximum, const ZQ_TString& set);
    // Characters while they belong to the set.
    virtual ZQ_TString ReadWhile(ZQ_TUInt32 maximum, const ZQ_TString& set);
    // As ReadWhile, belonging without regard to case.
    virtual ZQ_TString ReadWhileNoCase(ZQ_TUInt32 maximum, const ZQ_TString& set);
    // One line without its end (LF, CR LF, a lone CR or a 0 character).
    virtual ZQ_TString ReadLine(ZQ_TUInt32 maximum);
    virtual ZQ_TUInt32 GetLineNumber() const { return m_lineNumber; }

    ZQ_TString ReadUntil(const ZQ_TString& set) { return ReadUntil(kNoLimit, set); }
    ZQ_TString ReadWhile(const ZQ_TString& set) { return ReadWhile(kNoLimit, set); }
    ZQ_TString ReadWhileNoCase(const ZQ_TString& set) { return ReadWhileNoCase(kNoLimit, set); }
    ZQ_TString ReadLine() { return ReadLine(kNoLimit); }
    ZQ_IStream* GetStream() const { return m_stream; }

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

private:
    enum class TokenMode { kUntil, kWhile, kWhileNoCase };
    ZQ_TString ReadToken(ZQ_TUInt32 maximum, const ZQ_TString& set, TokenMode mode);
    ZQ_IStream& Bound() const;
    void CountLines(const void* bytes, ZQ_TUInt32 count);

    ZQ_IStream* m_stream = nullptr;
    ZQ_TUInt32 m_lineNumber = 0;
    ZQ_TUInt32 m_pushBackCount = 0;
    ZQ_TUInt32 m_pushBackCapacity = 0;
    ZQ_TUInt8* m_pushBackBuffer = nullptr;
};
