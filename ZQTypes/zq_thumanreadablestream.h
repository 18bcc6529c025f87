#pragma once

// The foundation's text form for people: every value written so that it reads back. Numbers
// carry a suffix naming their width, objects are framed by their class name and braces, bodies
// are indented two spaces a level. The reader is strict: what does not fit raises
// ZQ_EHRSyntaxError " at line %d" with the count of line feeds read so far.

#include "ZQTypes/zq_ttextstream.h"

class ZQ_THumanReadableStream;

// A manipulator for Apply: takes and answers the stream.
using ZQ_THRManipulator = ZQ_THumanReadableStream& (*)(ZQ_THumanReadableStream&);

class ZQ_THumanReadableStream : public ZQ_TObject, public virtual ZQ_IStream {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    static constexpr ZQ_TUInt32 kNoLimit = ZQ_TTextStream::kNoLimit;
    // Values nest at most this deep in what is read.
    static constexpr ZQ_TUInt32 kMaximumDepth = 256;

    ZQ_THumanReadableStream() = default;
    explicit ZQ_THumanReadableStream(ZQ_IStream* stream);
    ZQ_THumanReadableStream(const ZQ_THumanReadableStream&) = delete;
    ZQ_THumanReadableStream& operator=(const ZQ_THumanReadableStream&) = delete;
    ~ZQ_THumanReadableStream() override = default;

    // Binds the stream (not owned) and sets the indentation to 0; itself is ignored.
    virtual ZQ_THumanReadableStream& Attach(ZQ_IStream* stream);
    virtual ZQ_TUniChar GetChar();
    virtual ZQ_THumanReadableStream& PushBackChar(ZQ_TUniChar character);
    virtual ZQ_THumanReadableStream& PushBack(const void* bytes, ZQ_TUInt32 count);
    virtual ZQ_THumanReadableStream& PushBack(ZQ_TUInt8 byte);
    virtual ZQ_THumanReadableStream& WriteText(const char* text);
    virtual ZQ_TString ReadUntil(ZQ_TUInt32 maximum, const ZQ_TString& set);
    virtual ZQ_TString ReadWhile(ZQ_TUInt32 maximum, const ZQ_TString& set);
    virtual ZQ_TString ReadWhileNoCase(ZQ_TUInt32 maximum, const ZQ_TString& set);
    virtual ZQ_TUInt32 GetLineNumber() const { return m_text.GetLineNumber(); }
    virtual ZQ_THumanReadableStream& Indent();
    virtual ZQ_THumanReadableStream& Unindent();
    virtual ZQ_THumanReadableStream& WriteIndent();
    virtual ZQ_THumanReadableStream& Apply(ZQ_THRManipulator manipulator);
    virtual ZQ_THumanReadableStream& WriteObject(const ZQ_IHumanReadable& object);
    // A quoted string of the UTF-8 text.
    virtual ZQ_THumanReadableStream& WriteString(const char* text);
    virtual ZQ_THumanReadableStream& WriteDouble(ZQ_TDouble value);
    virtual ZQ_THumanReadableStream& WriteFloat(ZQ_TFloat value);
    virtual ZQ_THumanReadableStream& WriteChar(ZQ_TChar value);
    virtual ZQ_THumanReadableStream& WriteBool(ZQ_TBool value);
    virtual ZQ_THumanReadableStream& WriteUInt64(ZQ_TUInt64 value);
    virtual ZQ_THumanReadableStream& WriteUInt32(ZQ_TUInt32 value);
    virtual ZQ_THumanReadableStream& WriteUInt16(ZQ_TUInt16 value);
    virtual ZQ_THumanReadableStream& WriteUInt8(ZQ_TUInt8 value);
    virtual ZQ_THumanReadableStream& WriteInt64(ZQ_TInt64 value);
    virtual ZQ_THumanReadableStream& WriteInt32(ZQ_TInt32 value);
    virtual ZQ_THumanReadableStream& WriteInt16(ZQ_TInt16 value);
    virtual ZQ_THumanReadableStream& WriteInt8(ZQ_TInt8 value);
    // The object's packing as lower-case hexadecimal, 64 bytes a line.
    virtual ZQ_THumanReadableStream& WritePacked(const ZQ_IPackable& object);
    virtual ZQ_THumanReadableStream& ReadObject(ZQ_IHumanReadable& object);
    virtual ZQ_THumanReadableStream& ReadDouble(ZQ_TDouble& value);
    virtual ZQ_THumanReadableStream& ReadFloat(ZQ_TFloat& value);
    virtual ZQ_THumanReadableStream& ReadChar(ZQ_TChar& value);
    virtual ZQ_THumanReadableStream& ReadBool(ZQ_TBool& value);
    virtual ZQ_THumanReadableStream& ReadUInt64(ZQ_TUInt64& value);
    virtual ZQ_THumanReadableStream& ReadUInt32(ZQ_TUInt32& value);
    virtual ZQ_THumanReadableStream& ReadUInt16(ZQ_TUInt16& value);
    virtual ZQ_THumanReadableStream& ReadUInt8(ZQ_TUInt8& value);
    virtual ZQ_THumanReadableStream& ReadInt64(ZQ_TInt64& value);
    virtual ZQ_THumanReadableStream& ReadInt32(ZQ_TInt32& value);
    virtual ZQ_THumanReadableStream& ReadInt16(ZQ_TInt16& value);
    virtual ZQ_THumanReadableStream& ReadInt8(ZQ_TInt8& value);
    // A new object holding the next value of any kind; the caller owns it.
    virtual ZQ_IHumanReadable* ReadValue();
    [[noreturn]] virtual void RaiseSyntaxError();

    ZQ_TString ReadUntil(const ZQ_TString& set) { return ReadUntil(kNoLimit, set); }
    ZQ_TString ReadWhile(const ZQ_TString& set) { return ReadWhile(kNoLimit, set); }
    ZQ_TString ReadWhileNoCase(const ZQ_TString& set) { return ReadWhileNoCase(kNoLimit, set); }
    ZQ_TUInt32 GetIndent() const { return m_indent; }
    // Passes over " \t\n\r".
    void SkipWhiteSpace();
    // Reads one byte, which must be the expected one.
    void Expect(char expected);

    bool Close() override { return m_text.Close(); }
    bool Flush() override { return m_text.Flush(); }
    bool IsReadable() const override { return m_text.IsReadable(); }
    bool IsWritable() const override { return m_text.IsWritable(); }
    bool IsMarkable() const override { return m_text.IsMarkable(); }
    bool IsSeekable() const override { return m_text.IsSeekable(); }
    ZQ_TUInt32 Available() override { return m_text.Available(); }
    ZQ_TUInt32 Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) override;
    ZQ_IStream& Read(void* buffer, ZQ_TUInt32 count) override;
    ZQ_TUInt8 Read() override { return m_text.Read(); }
    bool Skip(ZQ_TUInt32 count) override { return m_text.Skip(count); }
    ZQ_IStream& Write(const void* bytes, ZQ_TUInt32 count) override;
    ZQ_IStream& Write(ZQ_TUInt8 byte) override;
    ZQ_IStream& SetMark(ZQ_TUInt8 id) override;
    ZQ_IStream& ClearMark(ZQ_TUInt8 id) override;
    ZQ_IStream& GotoMark(ZQ_TUInt8 id) override;
    ZQ_TUInt32 Tell() override { return m_text.Tell(); }
    ZQ_TUInt32 Seek(ZQ_TUInt32 position) override { return m_text.Seek(position); }

private:
    ZQ_IHumanReadable* ReadValueAt();
    ZQ_IHumanReadable* ReadNumber();
    ZQ_IHumanReadable* ReadPacked();
    ZQ_IHumanReadable* ReadNamed(const ZQ_TString& name);
    ZQ_TInt64 ReadSmallInteger(bool isSigned);

    ZQ_TUInt32 m_indent = 0;
    ZQ_TUInt32 m_depth = 0;
    ZQ_TTextStream m_text;
};

ZQ_THumanReadableStream& HRNewLine(ZQ_THumanReadableStream& stream);
ZQ_THumanReadableStream& HREndLine(ZQ_THumanReadableStream& stream);
ZQ_THumanReadableStream& HRIndent(ZQ_THumanReadableStream& stream);
ZQ_THumanReadableStream& HRUnindent(ZQ_THumanReadableStream& stream);
