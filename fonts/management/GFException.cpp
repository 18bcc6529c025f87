#include "fonts/management/GFException.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

struct FreeTypeErrorRow {
    int mCode;
    const char* mText;
};

// FreeType's own list of error codes and texts, expanded from its public error header (the
// library's FT_Error_String answers only in builds configured for it).
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST                                                                          \
    { 0, nullptr }                                                                                 \
    }                                                                                              \
    ;
const FreeTypeErrorRow kFreeTypeErrors[] =
#include FT_ERRORS_H

    const char * FindFreeTypeErrorText(int32_t error) {
    for (const FreeTypeErrorRow* row = kFreeTypeErrors; row->mText; ++row) {
        if (row->mCode == error)
            return row->mText;
    }
    return nullptr;
}

GString FreeTypeErrorText(int32_t error) {
    const GString code(static_cast<int>(error));
    const char* known = FindFreeTypeErrorText(error);
    GString text;
    if (known && *known) {
        text = GetLocalizedString(GFException::kFreeTypeErrorWithText);
        text.ReplaceArgs(code, GString(known));
    } else {
        text = GetLocalizedString(GFException::kFreeTypeError);
        text.ReplaceArgs(code);
    }
    return text;
}

} // namespace

GFException::GFException() : GFException(kUnknownFontError) {}

GFException::GFException(int32_t code)
    : GException(kGeneral), mCode(code), mMessage(GLocalizedMessage(code)) {}

GFException::GFException(const GLocalizedMessage& message)
    : GException(kGeneral), mCode(0), mMessage(message) {}

GFException::GFException(const GString& text)
    : GException(kGeneral), mCode(0), mMessage(GLocalizedMessage(text)) {}

GFException::~GFException() = default;

GLocalizedMessage GFException::GetMessage() const {
    return mMessage;
}

GFFreeTypeException::GFFreeTypeException(int32_t freeTypeError)
    : GFException(FreeTypeErrorText(freeTypeError)), mFreeTypeError(freeTypeError) {}

GFFreeTypeException::~GFFreeTypeException() = default;
