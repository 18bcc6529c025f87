#include "ZQTypes/zq_tfile.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

ZQ_TObject* ZQTFileFactory() {
    return new ZQ_TFile;
}

template <class E>
[[noreturn]] void ZQTFileRaise(const char* message, ZQ_TUInt32 line) {
    if (message == nullptr) {
        ZQ_Raise<E>(kZQ_SourceTFile, line);
    }
    ZQ_Raise<E>(ZQ_TString(message), kZQ_SourceTFile, line);
}

} // namespace

ZQ_TFile::~ZQ_TFile() {
    if (m_file != nullptr && m_closeOnDestruction != 0) {
        std::fclose(m_file);
    }
    ZQ_Free(m_marks);
}

ZQ_TFile& ZQ_TFile::Open(const ZQ_TFile& other) {
    return Open(other, m_mode);
}

ZQ_TFile& ZQ_TFile::Open(const ZQ_TURL& url) {
    return Open(url, m_mode);
}

ZQ_TFile& ZQ_TFile::Open(const ZQ_TString& path) {
    return Open(path, m_mode);
}

ZQ_TFile& ZQ_TFile::Open(const ZQ_TFile& other, ZQ_TUInt8 mode) {
    Open(other.m_path, mode);
    if (other.m_marks != nullptr) {
        if (m_marks == nullptr) {
            m_marks = static_cast<ZQ_TUInt32*>(ZQ_Malloc(256 * sizeof(ZQ_TUInt32)));
        }
        std::memcpy(m_marks, other.m_marks, 256 * sizeof(ZQ_TUInt32));
    }
    return *this;
}

ZQ_TFile& ZQ_TFile::Open(const ZQ_TURL& url, ZQ_TUInt8 mode) {
    m_url = url;
    return OpenPath(m_url.GetLocalPath(), mode);
}

ZQ_TFile& ZQ_TFile::Open(const ZQ_TString& path, ZQ_TUInt8 mode) {
    m_url = ZQ_TURL();
    return OpenPath(path, mode);
}

ZQ_TURL ZQ_TFile::GetURL() {
    if (m_url == ZQ_TURL() && m_path.GetLength() != 0) {
        m_url = ZQ_TURL::FromLocalPath(m_path);
    }
    return m_url;
}

ZQ_TFile& ZQ_TFile::OpenPath(const ZQ_TString& path, ZQ_TUInt8 mode) {
    m_path = path;
    m_mode = mode;
    if (m_marks != nullptr) {
        std::memset(m_marks, 0, 256 * sizeof(ZQ_TUInt32));
    }
    const bool text = (mode & kText) != 0;
    const char* first = nullptr;
    const char* second = nullptr;
    switch (mode & 7) {
    case kRead:
        first = text ? "r" : "rb";
        break;
    case kWrite:
        first = text ? "w" : "wb";
        break;
    case kReadWrite:
        first = text ? "r+" : "rb+";
        second = text ? "w+" : "wb+";
        break;
    case kAppend:
        first = text ? "a+" : "ab+";
        break;
    default:
        break;
    }
    if (first == nullptr) {
        if (m_file != nullptr) {
            std::fclose(m_file);
            m_file = nullptr;
        }
        ZQTFileRaise<ZQ_ECouldNotOpenFile>(nullptr, __LINE__);
    }
    const char* name = path.GetUTF8();
    const auto open = [this, name](const char* how) {
        // An open stream is reopened on the new path, which closes the old file.
        m_file = m_file != nullptr ? std::freopen(name, how, m_file) : std::fopen(name, how);
        return m_file != nullptr;
    };
    if (!open(first) && (second == nullptr || !open(second))) {
        ZQTFileRaise<ZQ_ECouldNotOpenFile>(nullptr, __LINE__);
    }
    return *this;
}

std::FILE& ZQ_TFile::Opened() const {
    if (m_file == nullptr) {
        ZQTFileRaise<ZQ_EStreamIsNotBound>(nullptr, __LINE__);
    }
    return *m_file;
}

std::FILE& ZQ_TFile::Readable() const {
    std::FILE& file = Opened();
    if (!IsReadable()) {
        ZQTFileRaise<ZQ_EStreamIOError>("File is not readable", __LINE__);
    }
    return file;
}

bool ZQ_TFile::Truncate() {
    std::FILE& file = Opened();
    std::fflush(&file);
    return ftruncate(fileno(&file), std::ftell(&file)) == 0;
}

ZQ_TUInt32 ZQ_TFile::GetSize() {
    std::FILE& file = Opened();
    std::fflush(&file);
    struct stat status {};
    if (fstat(fileno(&file), &status) != 0) {
        ZQTFileRaise<ZQ_EStreamIOError>(nullptr, __LINE__);
    }
    return static_cast<ZQ_TUInt32>(status.st_size);
}

bool ZQ_TFile::Close() {
    bool closed = true;
    if (m_file != nullptr) {
        closed = std::fclose(m_file) == 0;
        m_file = nullptr;
    }
    if (m_marks != nullptr) {
        std::memset(m_marks, 0, 256 * sizeof(ZQ_TUInt32));
    }
    return closed;
}

bool ZQ_TFile::Flush() {
    return m_file == nullptr || std::fflush(m_file) == 0;
}

bool ZQ_TFile::IsReadable() const {
    return m_file != nullptr && (m_mode & 5) != 0;
}

bool ZQ_TFile::IsWritable() const {
    return m_file != nullptr && (m_mode & 6) != 0;
}

ZQ_TUInt32 ZQ_TFile::Available() {
    Readable();
    const ZQ_TUInt32 size = GetSize();
    const ZQ_TUInt32 position = Tell();
    return position < size ? size - position : 0;
}

ZQ_TUInt32 ZQ_TFile::Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    std::FILE& file = Readable();
    if (minimum == 0 && maximum == 0) {
        return 0;
    }
    auto* out = static_cast<ZQ_TUInt8*>(buffer);
    ZQ_TUInt32 count = 0;
    do {
        const size_t got = std::fread(out + count, 1, maximum - count, &file);
        if (got == 0) {
            if (std::ferror(&file) != 0) {
                std::clearerr(&file);
                ZQTFileRaise<ZQ_EStreamIOError>(nullptr, __LINE__);
            }
            std::clearerr(&file);
            ZQTFileRaise<ZQ_EStreamEndReached>("End of file", __LINE__);
        }
        count += static_cast<ZQ_TUInt32>(got);
    } while (count < minimum);
    return count;
}

ZQ_IStream& ZQ_TFile::Read(void* buffer, ZQ_TUInt32 count) {
    Read(buffer, count, count);
    return *this;
}

ZQ_TUInt8 ZQ_TFile::Read() {
    std::FILE& file = Readable();
    const int c = std::fgetc(&file);
    if (c == EOF) {
        const bool failed = std::ferror(&file) != 0;
        std::clearerr(&file);
        if (failed) {
            ZQTFileRaise<ZQ_EStreamIOError>(nullptr, __LINE__);
        }
        ZQTFileRaise<ZQ_EStreamEndReached>("End of file", __LINE__);
    }
    return static_cast<ZQ_TUInt8>(c);
}

bool ZQ_TFile::Skip(ZQ_TUInt32 count) {
    std::FILE& file = Opened();
    if (!IsReadable() || std::fseek(&file, static_cast<long>(count), SEEK_CUR) != 0) {
        ZQTFileRaise<ZQ_EStreamIOError>(nullptr, __LINE__);
    }
    return true;
}

ZQ_IStream& ZQ_TFile::Write(const void* bytes, ZQ_TUInt32 count) {
    std::FILE& file = Opened();
    if (!IsWritable()) {
        ZQTFileRaise<ZQ_EStreamIOError>("File is not writable", __LINE__);
    }
    if (std::fwrite(bytes, 1, count, &file) != count) {
        ZQTFileRaise<ZQ_EStreamIOError>(nullptr, __LINE__);
    }
    return *this;
}

ZQ_IStream& ZQ_TFile::Write(ZQ_TUInt8 byte) {
    std::FILE& file = Opened();
    if (!IsWritable()) {
        ZQTFileRaise<ZQ_EStreamIOError>("File is not writable", __LINE__);
    }
    if (std::fputc(byte, &file) == EOF) {
        ZQTFileRaise<ZQ_EStreamIOError>(nullptr, __LINE__);
    }
    return *this;
}

ZQ_IStream& ZQ_TFile::SetMark(ZQ_TUInt8 id) {
    Opened();
    if (m_marks == nullptr) {
        m_marks = static_cast<ZQ_TUInt32*>(ZQ_Calloc(256, sizeof(ZQ_TUInt32)));
    }
    m_marks[id] = Tell();
    return *this;
}

ZQ_IStream& ZQ_TFile::ClearMark(ZQ_TUInt8 id) {
    Opened();
    if (m_marks == nullptr) {
        ZQTFileRaise<ZQ_EIllegalStreamMark>("Illegal mark", __LINE__);
    }
    m_marks[id] = 0;
    return *this;
}

ZQ_IStream& ZQ_TFile::GotoMark(ZQ_TUInt8 id) {
    Opened();
    if (m_marks == nullptr) {
        ZQTFileRaise<ZQ_EIllegalStreamMark>("Illegal mark", __LINE__);
    }
    Seek(m_marks[id]);
    return *this;
}

ZQ_TUInt32 ZQ_TFile::Tell() {
    return static_cast<ZQ_TUInt32>(std::ftell(&Opened()));
}

ZQ_TUInt32 ZQ_TFile::Seek(ZQ_TUInt32 position) {
    std::FILE& file = Opened();
    const ZQ_TUInt32 previous = static_cast<ZQ_TUInt32>(std::ftell(&file));
    if (std::fseek(&file, static_cast<long>(position), SEEK_SET) != 0) {
        ZQTFileRaise<ZQ_EStreamIOError>(nullptr, __LINE__);
    }
    return previous;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TFile, ZQ_TObject, &ZQTFileFactory, nullptr, &ZQ_IStream::StaticClassInfo)

void* ZQ_TFile::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TFile")) {
        return const_cast<ZQ_TFile*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IStream::QueryPart(this, name);
}
