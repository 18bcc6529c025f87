#pragma once

#include "core/streams/GException.h"

#include <cstdint>

class GString;

// The font layer's failure. Every font exception has the general error id; what tells one
// failure from another is its message, normally an id of the font message table (700000 to
// 700625, see GFMessages.h) with arguments, sometimes an explicit text.
class GFException : public GException {
public:
    enum : int32_t {
        kUnknownFontError = 700000,
        kFreeTypeError = 700001,
        kFreeTypeErrorWithText = 700002,
        kNoData = 700010,
        kFontNotFound = 700021,
        kFormatNotSupported = 700022,
        kFontNotReadable = 700023,
        kNotType1 = 700024,
        kNotTrueType = 700025,
        kNotMMType1 = 700026,
        kNotCFF = 700027,
        kNotOpenTypeCFF = 700028,
        kNotCollection = 700029,
        kNotOpenType = 700030,
        kCMapNotFound = 700040,
        kCMapNotSupported = 700041,
        kCMapNotUnicode = 700042,
        kCMapNotCID = 700043,
        kCMapTypeMismatch = 700044,
        kGlyphNotFound = 700050,
        kNotConvertibleToCFF = 700624,
    };

    // 700000, "unknown font error".
    GFException();
    // The message is the table text of the code.
    explicit GFException(int32_t code);
    explicit GFException(const GLocalizedMessage& message);
    explicit GFException(const GString& text);
    GFException(const GFException& other) = default;
    GFException& operator=(const GFException& other) = default;
    ~GFException() override;

    GLocalizedMessage GetMessage() const override;
    // The message id the exception was made with; 0 for one made from a text or a message.
    int32_t GetCode() const { return mCode; }

private:
    int32_t mCode;
    GLocalizedMessage mMessage;
};

// A FreeType call failed. The message names FreeType's error code and, when FreeType knows it,
// its text: "freetype internal error 3, broken file".
class GFFreeTypeException : public GFException {
public:
    explicit GFFreeTypeException(int32_t freeTypeError);
    GFFreeTypeException(const GFFreeTypeException& other) = default;
    ~GFFreeTypeException() override;

    int32_t GetFreeTypeError() const { return mFreeTypeError; }

private:
    int32_t mFreeTypeError;
};
