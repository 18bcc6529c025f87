#pragma once

#include "ZQTypes/LumSys/FileSpecBase.h"

#include <cstdint>
#include <string>

namespace LumSys {

// One file or folder: an absolute folder path ('/' separated, no trailing separator but for the
// root '/') and an optional name inside it. Relative input is resolved against the process's
// current folder when it is set. No operation throws: each answers true or false and keeps the
// system error (errno) of its last failing call in GetLastError. A FileSpec clears itself
// when its path cannot be parsed or its folder cannot be reached.
class FileSpec : public FileSpecBase {
public:
    FileSpec() = default;
    explicit FileSpec(const std::u16string& path);
    FileSpec(const FileSpec& other);
    FileSpec& operator=(const FileSpec& other);
    ~FileSpec() override = default;

    bool SetPath(const std::u16string& path);
    bool SetPath(const char* path);

    bool ClearName() override;
    bool SetName(const std::u16string& name) override;
    bool SetName(const char* name) override;
    bool ToParent() override;
    bool ToFolder() override;
    bool ToChildFolder(const std::u16string& name, bool create) override;
    bool ToChildFolder(const char* name, bool create) override;
    bool ToChildFolder(const std::string& name, bool create);
    bool ToFile(const std::u16string& name) override;
    bool ToFile(const char* name) override;
    bool ToFile(const std::string& name);
    bool IsSpecified() const override;
    void Clear() override;
    bool Exists() override;
    bool HasSubFolder(const char* name) override;
    bool HasSubFolder(const std::u16string& name) override;
    bool IsFolder() override;
    bool IsVisible() override;
    bool GetName(char* out, std::size_t size) const override;
    bool GetName(char16_t* out, std::size_t size) const override;
    bool GetName(std::string& out) const;
    bool GetFolderName(char* out, std::size_t size) override;
    bool GetFolderName(char16_t* out, std::size_t size) override;
    bool GetFolderName(std::string& out);
    bool GetFolderName(std::u16string& out);
    bool GetFullPath(std::u16string& out) const override;
    bool GetFullPath(std::string& out) const override;
    bool IsDirectory() override;
    bool IsReadOnly() override;

    // The full path, valid until this FileSpec next changes.
    const char16_t* GetFullPathChars() const;
    // The full path as the system takes it; false when the text cannot name a file (a NUL or a
    // lone surrogate half in it).
    bool GetSystemPath(std::string& out) const;

    // Reads the item's state again; clears this FileSpec when its folder cannot be reached.
    void Refresh();

    std::int32_t GetLastError() const { return lastError; }
    const std::u16string& GetFolder() const { return folder; }

    // Ordinal order of the full paths; sets of FileSpecs are kept in it.
    bool operator<(const FileSpec& other) const;

    // 0 for an acceptable single name, else a code that says why not (see the source).
    static int CheckFileName(const std::u16string& name);
    // "a/b" gives "a" and "b"; the root's parent is the root itself. False when there is no
    // separator to split at (the parent is then the whole path).
    static bool SplitAtLastSeparator(const std::u16string& path, std::u16string& leaf,
                                     std::u16string& parent);

protected:
    const std::u16string& NameText() const override { return name; }
    bool HasReadableName() const override;

private:
    bool ParsePath(const std::u16string& path);
    void BuildFullPath() const;
    bool ParentFolderExists() const;

    bool isFolder = false;
    std::int32_t lastError = 0;
    std::u16string folder;
    std::u16string name;
    mutable std::u16string fullPath;
};

} // namespace LumSys
