#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace LumSys {

// The abstract root of the layer's names of files and folders: the two limits and the name
// rewriting that needs nothing but the other operations. Every operation that takes text has a
// UTF-16 form and a UTF-8 form (NUL-terminated); buffers are a caller array and its size in units.
class FileSpecBase {
public:
    // What AppendExtension gives up when the new name would be longer than the name limit.
    enum class OverflowRule { KeepName, ShortenBase, ShortenExtension };

    FileSpecBase() = default;
    FileSpecBase(const FileSpecBase&) = default;
    FileSpecBase& operator=(const FileSpecBase&) = default;
    virtual ~FileSpecBase() = default;

    virtual bool RemoveExtension();
    virtual bool ClearName() = 0;
    virtual bool SetName(const std::u16string& name) = 0;
    virtual bool SetName(const char* name) = 0;
    // 'report.pdf' with '_1' becomes 'report_1.pdf'; the base is shortened when the name would
    // pass the name limit, and the answer is then false.
    virtual bool AddNameSuffix(const std::u16string& suffix);
    virtual bool AddNameSuffix(const char* suffix);
    virtual bool ToParent() = 0;
    virtual bool ToFolder() = 0;
    virtual bool ToChildFolder(const std::u16string& name, bool create) = 0;
    virtual bool ToChildFolder(const char* name, bool create) = 0;
    virtual bool ToSiblingFolder(const std::u16string& name, bool create);
    virtual bool ToSiblingFolder(const char* name, bool create);
    virtual bool ToFile(const std::u16string& name) = 0;
    virtual bool ToFile(const char* name) = 0;
    virtual bool IsSpecified() const = 0;
    virtual void Clear() = 0;
    virtual bool Exists() = 0;
    virtual bool HasSubFolder(const char* name) = 0;
    virtual bool HasSubFolder(const std::u16string& name) = 0;
    virtual bool IsFolder() = 0;
    virtual bool IsVisible() = 0;
    virtual bool GetName(char* out, std::size_t size) const = 0;
    virtual bool GetName(char16_t* out, std::size_t size) const = 0;
    virtual bool GetFolderName(char* out, std::size_t size) = 0;
    virtual bool GetFolderName(char16_t* out, std::size_t size) = 0;
    virtual bool GetFullPath(std::u16string& out) const = 0;
    virtual bool GetFullPath(std::string& out) const = 0;
    virtual bool SetNameLimit(std::uint64_t size);
    virtual bool SetPathLimit(std::uint64_t size);
    virtual bool IsDirectory() = 0;
    virtual bool IsReadOnly() = 0;

    std::uint64_t GetNameLimit() const { return nameLimit; }
    std::uint64_t GetPathLimit() const { return pathLimit; }

    // The name without its part from the last "."; empty when there is no name.
    void GetBaseName(std::u16string& out) const;
    // The name split at its last "."; without a dot the whole name is the base. False when there
    // is no name to read or a part does not fit size units with its terminator.
    bool SplitExtension(char16_t* extension, char16_t* base, std::size_t size) const;
    bool AppendExtension(const std::u16string& extension, OverflowRule rule);

protected:
    // The name as held, whatever the limits and the kind of item.
    virtual const std::u16string& NameText() const = 0;
    // Whether there is a name to read: specified and naming a file.
    virtual bool HasReadableName() const = 0;

    std::uint64_t nameLimit = 260;
    std::uint64_t pathLimit = 260;
};

} // namespace LumSys
