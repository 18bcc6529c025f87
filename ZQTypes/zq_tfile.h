#pragma once

// A foundation stream over a file of the C run-time library, opened by path or file URL in one
// of four access modes (the low three bits: 1 read, 2 write, 3 read and write, 4 read and append),
// binary or text (bit value 8), with positions and 256 marks.

#include "ZQTypes/zq_istream.h"
#include "ZQTypes/zq_tobject.h"
#include "ZQTypes/zq_tstring.h"
#include "ZQTypes/zq_turl.h"

#include <cstdio>

class ZQ_TFile : public ZQ_TObject, public virtual ZQ_IStream {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    static constexpr ZQ_TUInt8 kRead = 1;
    static constexpr ZQ_TUInt8 kWrite = 2;
    static constexpr ZQ_TUInt8 kReadWrite = 3;
    static constexpr ZQ_TUInt8 kAppend = 4;
    static constexpr ZQ_TUInt8 kText = 8;

    ZQ_TFile() = default;
    ZQ_TFile(const ZQ_TFile&) = delete;
    ZQ_TFile& operator=(const ZQ_TFile&) = delete;
    ~ZQ_TFile() override;

    // The other file's path (and marks), with the current mode.
    virtual ZQ_TFile& Open(const ZQ_TFile& other);
    // The URL's local path (ZQ_ENotALocalURL for a URL that names no local file).
    virtual ZQ_TFile& Open(const ZQ_TURL& url);
    virtual ZQ_TFile& Open(const ZQ_TString& path);
    virtual ZQ_TFile& Open(const ZQ_TFile& other, ZQ_TUInt8 mode);
    virtual ZQ_TFile& Open(const ZQ_TURL& url, ZQ_TUInt8 mode);
    // ZQ_ECouldNotOpenFile when the file cannot be opened or the mode is not 1 to 4.
    virtual ZQ_TFile& Open(const ZQ_TString& path, ZQ_TUInt8 mode);
    // The file's length becomes the current position.
    virtual bool Truncate();
    // The URL the file was opened by; for a file opened by path, the file URL of that path
    // (made once and kept).
    virtual ZQ_TURL GetURL();
    virtual ZQ_TString GetPath() const { return m_path; }
    virtual ZQ_TUInt32 GetSize();
    ZQ_TUInt8 GetMode() const { return m_mode; }
    bool IsOpen() const { return m_file != nullptr; }

    bool Close() override;
    bool Flush() override;
    bool IsReadable() const override;
    bool IsWritable() const override;
    bool IsMarkable() const override { return m_file != nullptr; }
    bool IsSeekable() const override { return m_file != nullptr; }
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
    std::FILE& Opened() const;
    std::FILE& Readable() const;
    ZQ_TFile& OpenPath(const ZQ_TString& path, ZQ_TUInt8 mode);

    std::FILE* m_file = nullptr;
    ZQ_TUInt8 m_mode = kRead;
    ZQ_TURL m_url;
    ZQ_TString m_path;
    ZQ_TUInt8 m_closeOnDestruction = 1;
    ZQ_TUInt32* m_marks = nullptr;
};
