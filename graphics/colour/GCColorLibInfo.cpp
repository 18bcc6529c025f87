/*
 * Turns a colour record into dictionary text and back. WriteInfo and ReadInfo spell the keys
 * separately, so a key changed in one must be changed in the other. Numbers travel as ASCII text,
 * and reals keep six decimals: 0.1234567 is read back as 0.123457. The read helpers touch a field
 * only when its key is found, so what the object held before the call shows through.
 */
#include "graphics/colour/GCColorLibInfo.h"

#include "core/encodings/GEncoding.h"

#include <charconv>

namespace {

constexpr const char* kTrue = "true";
constexpr const char* kFalse = "false";

GString IntegerText(int32_t value) {
    GBuffer text;
    text.SetInt(value);
    return GString(text, GAsciiEncodingGet(), true);
}

GString FlagText(bool value) {
    return GString(value ? kTrue : kFalse);
}

// Values are read from their ASCII form, so that a text held in UTF-16 reads the same.
GBuffer AsciiOf(const GString& value) {
    return value.Encode(GAsciiEncodingGet());
}

void ReadInteger(const GDict<GBuffer, GString>& dict, const char* key, int32_t& field) {
    if (const GString* value = dict.Find(GBuffer(key)))
        field = AsciiOf(*value).ToInt();
}

void ReadReal(const GDict<GBuffer, GString>& dict, const char* key, double& field) {
    if (const GString* value = dict.Find(GBuffer(key)))
        field = AsciiOf(*value).ToDouble();
}

// Once the key is there, a text other than kTrue sets the field to false; it does not keep the old
// value.
void ReadFlag(const GDict<GBuffer, GString>& dict, const char* key, bool& field) {
    if (const GString* value = dict.Find(GBuffer(key)))
        field = AsciiOf(*value) == GBuffer(kTrue);
}

} // namespace

// -1 marks an unknown number. The a* and b* values can be negative themselves, so they start at 0
// and only mLabDefined tells whether they hold.
GCColorLibInfo::GCColorLibInfo()
    : mName("Non Existing Color"), mLabL(-1.0), mLabA(0.0), mLabB(0.0), mRed(-1), mGreen(-1),
      mBlue(-1), mCyan(-1), mMagenta(-1), mYellow(-1), mBlack(-1), mOrange(-1), mInkGreen(-1),
      mCMYKDefined(false), mCMYKOGDefined(false), mLabDefined(false) {}

GCColorLibInfo::~GCColorLibInfo() = default;

GString GCColorLibInfo::FormatReal(double value) {
    // "%f" in the C locale: six decimals, whatever locale the process runs in.
    char text[400];
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // makes 317 characters, so the buffer holds every value.
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 6);
    int32_t length = int32_t(written.ptr - text);
    bool hasPoint = false;
    for (int32_t i = 0; i < length; ++i)
        hasPoint = hasPoint || text[i] == '.';
    // Only zeros behind a point may go. "100.000000" shrinks to "100." and then to "100", because
    // the loop stops at the point; "12.500000" gives "12.5". Infinity and NaN come as words
    // without a point and pass unchanged.
    if (hasPoint) {
        while (length > 0 && text[length - 1] == '0')
            --length;
        if (length > 0 && text[length - 1] == '.')
            --length;
    }
    return GString(GBuffer(text, length), GAsciiEncodingGet(), true);
}

void GCColorLibInfo::WriteInfo(GDict<GBuffer, GString>& dict) const {
    // ReadInfo does not look at this key.
    dict.Set(GBuffer("Type"), GString("Color Info"));
    dict.Set(GBuffer("Name"), mName);
    dict.Set(GBuffer("L*"), FormatReal(mLabL));
    dict.Set(GBuffer("a*"), FormatReal(mLabA));
    dict.Set(GBuffer("b*"), FormatReal(mLabB));
    dict.Set(GBuffer("Red (0-255)"), IntegerText(mRed));
    dict.Set(GBuffer("Green (0-255)"), IntegerText(mGreen));
    dict.Set(GBuffer("Blue (0-255)"), IntegerText(mBlue));
    dict.Set(GBuffer("Cyan"), IntegerText(mCyan));
    dict.Set(GBuffer("Magenta"), IntegerText(mMagenta));
    dict.Set(GBuffer("Yellow"), IntegerText(mYellow));
    dict.Set(GBuffer("Black"), IntegerText(mBlack));
    dict.Set(GBuffer("Orange"), IntegerText(mOrange));
    // The ink green; the screen green has the key "Green (0-255)". Mixing up the two keys would
    // swap the values without an error.
    dict.Set(GBuffer("Green"), IntegerText(mInkGreen));
    dict.Set(GBuffer("CMYK Is Defined"), FlagText(mCMYKDefined));
    dict.Set(GBuffer("CMYKOG Is Defined"), FlagText(mCMYKOGDefined));
    dict.Set(GBuffer("L*a*b* Is Defined"), FlagText(mLabDefined));
}

void GCColorLibInfo::ReadInfo(const GDict<GBuffer, GString>& dict) {
    if (const GString* name = dict.Find(GBuffer("Name")))
        mName = *name;
    // The Lab values stand or fall with L*: a block without it has no Lab colour.
    if (dict.Find(GBuffer("L*"))) {
        ReadReal(dict, "L*", mLabL);
        ReadReal(dict, "a*", mLabA);
        ReadReal(dict, "b*", mLabB);
        ReadFlag(dict, "L*a*b* Is Defined", mLabDefined);
    } else {
        // Reset to the constructor's values, so that a record reused for a second block does not
        // keep the Lab colour of the first.
        mLabL = -1.0;
        mLabA = 0.0;
        mLabB = 0.0;
        mLabDefined = false;
    }
    ReadInteger(dict, "Red (0-255)", mRed);
    ReadInteger(dict, "Green (0-255)", mGreen);
    ReadInteger(dict, "Blue (0-255)", mBlue);
    ReadInteger(dict, "Cyan", mCyan);
    ReadInteger(dict, "Magenta", mMagenta);
    ReadInteger(dict, "Yellow", mYellow);
    ReadInteger(dict, "Black", mBlack);
    ReadInteger(dict, "Orange", mOrange);
    ReadInteger(dict, "Green", mInkGreen);
    ReadFlag(dict, "CMYK Is Defined", mCMYKDefined);
    ReadFlag(dict, "CMYKOG Is Defined", mCMYKOGDefined);
}
