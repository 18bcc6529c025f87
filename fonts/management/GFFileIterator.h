#pragma once

#include <cstdint>

class GPathName;

// A source of font and CMap files for the file manager. A source may give files or folders;
// the manager asks it to classify each path it gave.
class GFFileIterator {
public:
    enum : int32_t { kOther = 0, kFile = 1, kFolder = 2 };

    GFFileIterator() = default;
    GFFileIterator(const GFFileIterator&) = delete;
    GFFileIterator& operator=(const GFFileIterator&) = delete;
    virtual ~GFFileIterator();

    // The next path; false at the end.
    virtual bool Next(GPathName& path) = 0;
    // Starts again from the beginning.
    virtual void Rewind() = 0;
    // kFile for an existing file, kFolder for an existing folder, else kOther.
    virtual int32_t Classify(const GPathName& path);
};
