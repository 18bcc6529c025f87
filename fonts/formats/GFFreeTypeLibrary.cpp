/*
 * Starts FreeType on construction, throwing its error code if that fails, and shuts it down on
 * destruction.
 */
#include "fonts/formats/GFFreeTypeLibrary.h"

#include "fonts/management/GFException.h"

GFFreeTypeLibrary::GFFreeTypeLibrary() : mLibrary(nullptr) {
    const FT_Error error = FT_Init_FreeType(&mLibrary);
    if (error != 0)
        throw GFFreeTypeException(error);
}

GFFreeTypeLibrary::~GFFreeTypeLibrary() {
    FT_Done_FreeType(mLibrary);
}
