#pragma once

#include "core/files/GPathName.h"
#include "fonts/management/GFFileIterator.h"

#include <cstdint>
#include <memory>

class GFileSystemIterator;

// The files of one folder and of every folder below it, links to folders followed (a link that
// leads back to a folder above ends that branch), hidden files left out. Given the path of a
// single file, it gives that file once; a missing path gives nothing.
class GFFolderIterator : public GFFileIterator {
public:
    explicit GFFolderIterator(const GPathName& path);
    ~GFFolderIterator() override;

    bool Next(GPathName& path) override;
    void Rewind() override;
    // Everything it gives is a file.
    int32_t Classify(const GPathName& path) override;

    const GPathName& GetPath() const { return mPath; }

private:
    enum : int32_t { kNotFolder = 0, kUnexamined = 1, kIsFolder = 2 };

    GPathName mPath;
    int32_t mKind;
    std::unique_ptr<GFileSystemIterator> mWalker;
    bool mSingleFileGiven;
};
