#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

// The process's FreeType library instance. Made with the font loader; a FreeType error while
// starting it throws GFFreeTypeException.
class GFFreeTypeLibrary {
public:
    GFFreeTypeLibrary();
    ~GFFreeTypeLibrary();
    GFFreeTypeLibrary(const GFFreeTypeLibrary&) = delete;
    GFFreeTypeLibrary& operator=(const GFFreeTypeLibrary&) = delete;

    FT_Library Get() const { return mLibrary; }

private:
    FT_Library mLibrary;
};
