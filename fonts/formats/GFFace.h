#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

// The one owner of an open FreeType face and of the stream record it was opened on (null for a
// face FreeType opened from a file). Closing releases the face first, then the record, since
// FreeType still reads and closes the stream while the face goes.
class GFFace {
public:
    GFFace() : mFace(nullptr), mStream(nullptr) {}
    GFFace(FT_Face face, FT_Stream stream) : mFace(face), mStream(stream) {}
    GFFace(GFFace&& other) noexcept : mFace(other.mFace), mStream(other.mStream) {
        other.mFace = nullptr;
        other.mStream = nullptr;
    }
    GFFace& operator=(GFFace&& other) noexcept;
    GFFace(const GFFace&) = delete;
    GFFace& operator=(const GFFace&) = delete;
    ~GFFace() { Close(); }

    FT_Face Get() const { return mFace; }
    FT_Face operator->() const { return mFace; }
    bool IsNull() const { return mFace == nullptr; }
    void Close();

private:
    FT_Face mFace;
    FT_Stream mStream;
};
