#include "fonts/formats/GFFace.h"

#include "fonts/formats/GFFreeTypeStream.h"

GFFace& GFFace::operator=(GFFace&& other) noexcept {
    if (this != &other) {
        Close();
        mFace = other.mFace;
        mStream = other.mStream;
        other.mFace = nullptr;
        other.mStream = nullptr;
    }
    return *this;
}

void GFFace::Close() {
    if (mFace)
        FT_Done_Face(mFace);
    mFace = nullptr;
    DeleteFreeTypeStream(mStream);
    mStream = nullptr;
}
