#pragma once

// A document kind of the tests' own ("tdoc"): a text file whose first line is "TDOC" and whose
// second line is the document's name. Its factory client counts the documents it opens, so a
// test can tell a load from the stored entries from one that opened every file. A file whose
// first line is "TDMG" is a damaged document: its second line is the reason.

#include "core/encodings/GEncoding.h"
#include "core/files/FileTypeEntry.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmAcquiredFile.h"
#include "filemanager/GfmExDamagedFile.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmFile.h"
#include "filemanager/GfmFileBaseFactoryClient.h"
#include "filemanager/GfmFileProperties.h"
#include "tests/core/files/ScratchFolder.h"

#include <string>
#include <sys/stat.h>
#include <sys/time.h>

namespace gfmtest {

inline GString Text(const std::string& utf8) {
    return GString::FromStdString(utf8, GUtf8EncodingGet());
}

inline std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class TestProperties : public GfmFileProperties {
public:
    TestProperties(const FileTypeEntry* type, std::string name)
        : mType(type), mName(std::move(name)) {}
    const FileTypeEntry* GetFileType() const override { return mType; }
    void GetName(GString& out) const override { out = Text(mName); }
    void SetName(const GString& name) override { mName = Utf8(name); }
    void GetAuthor(GString& out) const override { out = Text("Ann"); }
    void GetCompany(GString& out) const override { out.Clear(); }
    void GetDescription(GString& out) const override { out = Text("line one\nline two"); }
    void GetFileData(GDict<GName, GString>& out) const override {
        out.RemoveAll();
        out.Set("HasCheck", GString("true"));
    }

private:
    const FileTypeEntry* mType;
    std::string mName;
};

class TestFile : public GfmFile {
public:
    TestFile(const FileTypeEntry* type, std::string name) : mProperties(type, std::move(name)) {}
    GfmFileProperties* GetProperties() override { return &mProperties; }
    const GfmFileProperties* GetProperties() const override { return &mProperties; }
    bool CanSave() const override { return false; }
    bool Save() override { return false; }

private:
    TestProperties mProperties;
};

class TestClient : public GfmFileBaseFactoryClient {
public:
    bool OpenFile(const GPathName& path, const FileTypeEntry* type,
                  GAutoPtr<GfmFile>& out) override {
        ++mOpenCalls;
        const std::string bytes = scratch::ReadFile(Utf8(path.GetString()));
        if (bytes.compare(0, 5, "TDMG\n") == 0)
            throw GfmExDamagedFile(Text(bytes.substr(5)));
        if (bytes.compare(0, 5, "TDOC\n") != 0)
            return false;
        const size_t end = bytes.find('\n', 5);
        out = GAutoPtr<GfmFile>(new TestFile(
            type, bytes.substr(5, end == std::string::npos ? std::string::npos : end - 5)));
        return true;
    }
    void AcquireNew(GAutoPtr<GfmAcquiredFile>&, const FileTypeEntry*) override {}
    void AcquireFile(GAutoPtr<GfmAcquiredFile>&, const GPathName&, const FileTypeEntry*) override {}

    int mOpenCalls = 0;
};

// The kind and its client, registered once for the whole test binary.
inline const FileTypeEntry* TestKind() {
    static const FileTypeEntry* kind = [] {
        AddFileType(GAutoPtr<FileTypeEntry>(new FileTypeEntry(-1, GString("Test documents"),
                                                              GString("tdoc"), GBuffer("????"),
                                                              GBuffer("????"), 7701)));
        return FileTypeForExtension(GString("tdoc"));
    }();
    return kind;
}

inline TestClient& Client() {
    static TestClient* client = [] {
        auto* made = new TestClient();
        GfmFactoryClientRegistry::Instance().Register(
            TestKind(), GAutoPtr<GfmFileBaseFactoryClient>(made), true);
        return made;
    }();
    return *client;
}

inline void WriteDocument(const std::string& path, const std::string& name) {
    scratch::WriteFile(path, "TDOC\n" + name + "\n");
}

// Sets the last write to a fixed second, so that "touching" is a change of whole seconds.
inline void SetFileTime(const std::string& path, time_t seconds) {
    const struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimes(path.c_str(), times);
}

inline GPathName Path(const std::string& utf8) {
    return GPathName(Text(utf8));
}

} // namespace gfmtest
