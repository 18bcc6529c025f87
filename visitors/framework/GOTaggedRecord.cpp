/*
 * Moves settings between C++ values and the PDF objects of one dictionary. A typed read fetches
 * the raw object by key and leaves judging it to a To converter; a typed write builds an object
 * with a Make method and puts it under the key. Both sides branch on the same text-value flag, and
 * tags pass through KeyOf, so a record has to be read with the flags it was written with. The
 * file-local helpers parse and print the numbers of the text form.
 */
#include "visitors/framework/GOTaggedRecord.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/localization/GRange.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

#include <cmath>
#include <limits>

namespace {

// A character's position is its digit value, so changing the order would change the keys under
// which settings are already stored.
constexpr char kBase62Digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Also the number of trailing characters that FormatDoubleText treats as the fraction once it has
// dropped the point.
constexpr int32_t kDoubleTextDecimals = 6;

// Validity is tested first, so the type is asked only of a valid object. The converters rely on
// this to turn down whatever an absent key yields.
bool IsKind(const GAObject& object, int32_t kind) {
    return object.IsValid() && object.GetType() == kind;
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed,
// whatever the locale.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The word must be given in lower case, as only the input is folded. No word end is required, so
// "info" starts with "inf". The end is checked before each read because the text is bounded by
// length.
bool StartsWithWord(const char* p, const char* end, const char* word) {
    for (; *word; ++word, ++p)
        if (p >= end || LowerAscii(*p) != *word)
            return false;
    return true;
}

// The length of the real number at p as the C library's "%lf" conversion takes it: a sign, then
// digits with an optional fraction and exponent, or one of the words nan, inf and infinity. 0
// when nothing reads.
int32_t RealPrefixLength(const char* p, const char* end) {
    const char* start = p;
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    // The longer word goes first: tested after "inf", "infinity" would give a length of 3 and
    // leave "inity" to stop the scan.
    if (StartsWithWord(p, end, "infinity"))
        return static_cast<int32_t>(p + 8 - start);
    if (StartsWithWord(p, end, "inf") || StartsWithWord(p, end, "nan"))
        return static_cast<int32_t>(p + 3 - start);
    const char* digits = p;
    while (p < end && IsAsciiDigit(*p))
        ++p;
    // One digit on either side of the point is enough: "5." and ".5" read, a lone "." does not.
    bool any = p > digits;
    if (p < end && *p == '.') {
        const char* fraction = ++p;
        while (p < end && IsAsciiDigit(*p))
            ++p;
        any = any || p > fraction;
    }
    if (!any)
        return 0;
    // The exponent counts only when a digit follows, otherwise the length ends before the letter:
    // "1e+5" gives 4, but "2e" and "2e+" give 1.
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* exponent = p + 1;
        if (exponent < end && (*exponent == '+' || *exponent == '-'))
            ++exponent;
        if (exponent < end && IsAsciiDigit(*exponent)) {
            p = exponent;
            while (p < end && IsAsciiDigit(*p))
                ++p;
        }
    }
    return static_cast<int32_t>(p - start);
}

// Reads up to count numbers separated by white space, as a scan with "%lf %lf ..." does;
// answers how many were read. The values not read are left as they are.
int32_t ScanReals(const GBuffer& text, double* values, int32_t count) {
    const char* p = text.Data();
    const char* end = p + text.Length();
    int32_t read = 0;
    for (; read < count; ++read) {
        // Blanks are skipped but not demanded, so "1.5.5" reads as 1.5 and .5.
        while (p < end && IsBlank(*p))
            ++p;
        const int32_t length = RealPrefixLength(p, end);
        if (length == 0)
            break;
        // Converts a copy of just this number's characters, so what follows cannot affect the
        // value.
        values[read] = GBuffer(p, length).ToDouble();
        p += length;
    }
    return read;
}

double ParseReal(const GBuffer& text) {
    return text.ToDouble();
}

// PDF text strings may be stored in more than one encoding; decoding them first gives the number
// parsers plain single-byte characters.
GBuffer AsciiOf(const GString& text) {
    return text.Encode(GAsciiEncodingGet());
}

// The elements of an array as numbers; false when the object is no array of exactly count
// numbers.
bool ReadNumberArray(const GAObject& object, double* values, int32_t count) {
    if (!IsKind(object, GAObjectImp::kArray))
        return false;
    const GAArray array(object);
    // The count must match exactly, so a longer array is refused rather than cut. A wrong element
    // further on leaves the earlier values written, which is why callers pass a local array and
    // copy it only on success.
    if (array.GetCount() != count)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        const GAObject element = array.Get(i);
        if (!IsKind(element, GAObjectImp::kNumber))
            return false;
        values[i] = GANumber(element).GetReal();
    }
    return true;
}

// The array and its numbers are direct objects, so the setting sits inside the dictionary that
// receives it.
GAObject MakeNumberArray(const GADoc& doc, const double* values, int32_t count) {
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < count; ++i)
        array.Append(GANumber(doc, values[i], GAObjectImp::kCreateDirect));
    return array;
}

// Answers false and leaves the output alone for a finite value, so a formatter can go on. The sign
// comes from the sign bit, as a comparison with zero cannot tell the sign of a NaN.
bool NanOrInfinityText(double value, GBuffer& out) {
    const char* sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        out = sign;
        out += "nan";
        return true;
    }
    if (std::isinf(value)) {
        out = sign;
        out += "inf";
        return true;
    }
    return false;
}

} // namespace

GOTaggedRecord::GOTaggedRecord(const GADict& dict, bool compactKeys, bool textValues)
    : mDict(dict), mDoc(dict.GetDoc()), mCompactKeys(compactKeys), mTextValues(textValues) {}

GOTaggedRecord::GOTaggedRecord(bool compactKeys, bool textValues)
    : mCompactKeys(compactKeys), mTextValues(textValues) {}

// Document and dictionary change together, because the makers create objects in the one and the
// setters store them in the other.
void GOTaggedRecord::SetDict(const GADict& dict) {
    mDoc = dict.GetDoc();
    mDict = dict;
}

GName GOTaggedRecord::ToKeyName(int32_t tag) {
    // Unsigned, so that no tag can make a negative digit.
    uint32_t rest = static_cast<uint32_t>(tag);
    // Eight places are ample: an unsigned 32-bit value has at most six base-62 digits. No
    // terminator is needed, as the length is passed along.
    char text[8];
    int32_t length = 0;
    // The body runs before the test so that tag 0 gives "0" and not an empty key. Tag 62 gives
    // "01", and 100000 has the digits 56, 0 and 26, hence "u0Q".
    do {
        text[length++] = kBase62Digits[rest % 62];
        rest /= 62;
    } while (rest != 0);
    GName name;
    name.Assign(GBuffer(text, length));
    return name;
}

// The two rules give different keys for one tag: 62 is "01" when compact and "62" otherwise.
GName GOTaggedRecord::KeyOf(int32_t tag) const {
    if (mCompactKeys)
        return ToKeyName(tag);
    GName name;
    name.Assign(GBuffer(tag));
    return name;
}

// --- Raw access

bool GOTaggedRecord::Get(int32_t tag, GAObject& out) const {
    return GetByName(KeyOf(tag), out);
}

bool GOTaggedRecord::Has(int32_t tag) const {
    return HasName(KeyOf(tag));
}

void GOTaggedRecord::Set(int32_t tag, const GAObject& object) const {
    SetByName(KeyOf(tag), object);
}

void GOTaggedRecord::Remove(int32_t tag) const {
    RemoveName(KeyOf(tag));
}

// The output is overwritten even when the key is absent, so no earlier object survives a failed
// read.
bool GOTaggedRecord::GetByName(const GName& key, GAObject& out) const {
    out = mDict.Get(key);
    return !out.IsNull();
}

bool GOTaggedRecord::HasName(const GName& key) const {
    return mDict.HasKey(key);
}

void GOTaggedRecord::SetByName(const GName& key, const GAObject& object) const {
    mDict.Put(key, object);
}

void GOTaggedRecord::RemoveName(const GName& key) const {
    mDict.Remove(key);
}

// --- Converters

bool GOTaggedRecord::ToLong(const GAObject& object, int32_t& out) const {
    if (mTextValues) {
        if (!IsKind(object, GAObjectImp::kString))
            return false;
        // True means that a string was found, not that its text was a number.
        out = AsciiOf(GAString(object).GetText()).ToInt();
        return true;
    }
    if (!IsKind(object, GAObjectImp::kNumber)) {
        out = 0;
        return false;
    }
    out = GANumber(object).GetInt();
    return true;
}

bool GOTaggedRecord::ToDouble(const GAObject& object, double& out) const {
    if (mTextValues) {
        if (!IsKind(object, GAObjectImp::kString))
            return false;
        out = ParseReal(AsciiOf(GAString(object).GetText()));
        return true;
    }
    if (!IsKind(object, GAObjectImp::kNumber)) {
        out = 0.0;
        return false;
    }
    out = GANumber(object).GetReal();
    return true;
}

bool GOTaggedRecord::ToBool(const GAObject& object, bool& out) const {
    if (mTextValues) {
        if (!IsKind(object, GAObjectImp::kString))
            return false;
        // Only the exact text "1" is true; any other string, such as "true" or "1 ", reads
        // successfully as false.
        out = GAString(object).GetBytes() == GBuffer("1");
        return true;
    }
    if (!IsKind(object, GAObjectImp::kBool)) {
        out = false;
        return false;
    }
    out = GABool(object).GetValue();
    return true;
}

bool GOTaggedRecord::ToMatrix(const GAObject& object, GMatrix& out) const {
    // Reset before any check, so a failed read leaves a default matrix and not the caller's old
    // one.
    out = GMatrix();
    if (mTextValues) {
        if (!IsKind(object, GAObjectImp::kString))
            return false;
        // Values the scan does not reach keep those of the identity: "2 0 0 2" gives a scaling by
        // 2 with no offset. The array form below has no such leniency and needs all six numbers.
        double values[6] = {1, 0, 0, 1, 0, 0};
        ScanReals(AsciiOf(GAString(object).GetText()), values, 6);
        out = GMatrix(values[0], values[1], values[2], values[3], values[4], values[5]);
        return true;
    }
    double values[6];
    if (!ReadNumberArray(object, values, 6))
        return false;
    out = GMatrix(values[0], values[1], values[2], values[3], values[4], values[5]);
    return true;
}

bool GOTaggedRecord::ToDoublePair(const GAObject& object, double& first, double& second) const {
    first = 0;
    second = 0;
    // In text form a lone "3.5" succeeds with 3.5 and 0, whereas an array must hold exactly two
    // numbers.
    double values[2] = {0, 0};
    if (mTextValues) {
        if (!IsKind(object, GAObjectImp::kString))
            return false;
        ScanReals(AsciiOf(GAString(object).GetText()), values, 2);
    } else if (!ReadNumberArray(object, values, 2)) {
        return false;
    }
    first = values[0];
    second = values[1];
    return true;
}

bool GOTaggedRecord::ToRect(const GAObject& object, GRectBase<double>& out) const {
    out = GRectBase<double>();
    double values[4] = {0, 0, 0, 0};
    if (mTextValues) {
        if (!IsKind(object, GAObjectImp::kString))
            return false;
        GTable<GBuffer> parts;
        AsciiOf(GAString(object).GetText()).Split(GBuffer(" "), parts, true);
        // A string with another number of parts still counts as read, and the output keeps the
        // default rectangle set above.
        if (parts.GetCount() != 4)
            return true;
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        for (int32_t i = 0; i < 4; ++i) {
            // The infinity words are known only on their own side, the negative one for the first
            // two values and the positive one for the last two. "NegInf 0 PosInf 10" gives a
            // rectangle unbounded to the left and right.
            if (i < 2 && parts[i] == GBuffer("NegInf"))
                values[i] = -kInfinity;
            else if (i >= 2 && parts[i] == GBuffer("PosInf"))
                values[i] = kInfinity;
            else
                values[i] = ParseReal(parts[i]);
        }
    } else if (!ReadNumberArray(object, values, 4)) {
        return false;
    }
    out = GRectBase<double>(values[0], values[1], values[2], values[3]);
    return true;
}

bool GOTaggedRecord::ToLongTable(const GAObject& object, GTable<int32_t>& out) const {
    if (mTextValues || !IsKind(object, GAObjectImp::kArray))
        return false;
    const GAArray array(object);
    // Cleared only once the object is known to be an array, so any other object leaves the table
    // as it was. A wrong element ends the read with the earlier ones kept: two numbers followed by
    // a name answer false with two entries.
    out.RemoveAll();
    const int32_t count = array.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GAObject element = array.Get(i);
        if (!IsKind(element, GAObjectImp::kNumber))
            return false;
        out.Append(GANumber(element).GetInt());
    }
    return true;
}

// Accepts the three forms MakeStringAs can write, so a reader need not know which was chosen. With
// text values on only a string will do. On failure the output is untouched.
bool GOTaggedRecord::ToBytes(const GAObject& object, GBuffer& out) const {
    if (IsKind(object, GAObjectImp::kString)) {
        GAString(object).GetBytes(out);
        return true;
    }
    if (mTextValues)
        return false;
    if (IsKind(object, GAObjectImp::kName)) {
        GAName(object).GetValue(out);
        return true;
    }
    if (IsKind(object, GAObjectImp::kStream)) {
        // A stream whose filters met damaged data gives no value rather than a part of one.
        GBuffer data;
        if (!GAStream(object).GetData(data))
            return false;
        out = data;
        return true;
    }
    return false;
}

bool GOTaggedRecord::ToText(const GAObject& object, GString& out) const {
    if (IsKind(object, GAObjectImp::kString)) {
        GAString(object).GetText(out);
        return true;
    }
    if (!mTextValues && IsKind(object, GAObjectImp::kName)) {
        out = GString(GAName(object).GetValue(), GAsciiEncodingGet(), true);
        return true;
    }
    // Unlike ToBytes, a failed read empties the output, so a default text has to be set after the
    // call.
    out.Clear();
    return false;
}

bool GOTaggedRecord::ToDate(const GAObject& object, GDate& out) const {
    GBuffer bytes;
    // The date is parsed only when bytes were found; without them the output is not touched.
    return ToBytes(object, bytes) && out.FromPDFString(bytes) != 0;
}

bool GOTaggedRecord::ToRangeList(const GAObject& object, GRange& out) const {
    GString text;
    if (!ToText(object, text))
        return false;
    // The text must parse as well: a string that is no range list answers false, where the number
    // converters would accept any string.
    return out.Parse(AsciiOf(text)) == GRange::kParseOk;
}

// --- Typed reads

bool GOTaggedRecord::ReadLong(int32_t tag, int32_t& out) const {
    GAObject object;
    // The answer is ignored here and in the other typed reads: for an absent key the object is
    // null, and the converter then fails by its own rule for the output.
    Get(tag, object);
    return ToLong(object, out);
}

bool GOTaggedRecord::ReadDouble(int32_t tag, double& out) const {
    GAObject object;
    Get(tag, object);
    return ToDouble(object, out);
}

bool GOTaggedRecord::ReadBool(int32_t tag, bool& out) const {
    GAObject object;
    Get(tag, object);
    return ToBool(object, out);
}

bool GOTaggedRecord::ReadMatrix(int32_t tag, GMatrix& out) const {
    GAObject object;
    Get(tag, object);
    return ToMatrix(object, out);
}

bool GOTaggedRecord::ReadDoublePair(int32_t tag, double& first, double& second) const {
    GAObject object;
    Get(tag, object);
    return ToDoublePair(object, first, second);
}

bool GOTaggedRecord::ReadRect(int32_t tag, GRectBase<double>& out) const {
    GAObject object;
    Get(tag, object);
    return ToRect(object, out);
}

bool GOTaggedRecord::ReadLongTable(int32_t tag, GTable<int32_t>& out) const {
    GAObject object;
    Get(tag, object);
    return ToLongTable(object, out);
}

bool GOTaggedRecord::ReadString(int32_t tag, GBuffer& out) const {
    GAObject object;
    Get(tag, object);
    return ToBytes(object, out);
}

bool GOTaggedRecord::ReadText(int32_t tag, GString& out) const {
    GAObject object;
    Get(tag, object);
    return ToText(object, out);
}

bool GOTaggedRecord::ReadRangeList(int32_t tag, GRange& out) const {
    GAObject object;
    Get(tag, object);
    return ToRangeList(object, out);
}

bool GOTaggedRecord::ReadLongByName(const GName& key, int32_t& out) const {
    GAObject object;
    GetByName(key, object);
    return ToLong(object, out);
}

bool GOTaggedRecord::ReadBoolByName(const GName& key, bool& out) const {
    GAObject object;
    GetByName(key, object);
    return ToBool(object, out);
}

bool GOTaggedRecord::ReadStringByName(const GName& key, GBuffer& out) const {
    GAObject object;
    GetByName(key, object);
    return ToBytes(object, out);
}

bool GOTaggedRecord::ReadTextByName(const GName& key, GString& out) const {
    GAObject object;
    GetByName(key, object);
    return ToText(object, out);
}

bool GOTaggedRecord::ReadDateByName(const GName& key, GDate& out) const {
    GAObject object;
    GetByName(key, object);
    return ToDate(object, out);
}

// --- Makers

GAObject GOTaggedRecord::MakeLong(int32_t value) const {
    // With text values on the number becomes its decimal text, which ToLong turns back.
    if (mTextValues)
        return MakeString(GBuffer(value));
    return GANumber(mDoc, value, GAObjectImp::kCreateDirect);
}

GAObject GOTaggedRecord::MakeDouble(double value) const {
    if (mTextValues) {
        GBuffer text;
        FormatDoubleText(value, text);
        return MakeString(text);
    }
    return GANumber(mDoc, value, GAObjectImp::kCreateDirect);
}

GAObject GOTaggedRecord::MakeBool(bool value) const {
    if (mTextValues)
        return MakeString(GBuffer(value ? "1" : "0"));
    return GABool(mDoc, value, GAObjectImp::kCreateDirect);
}

GAObject GOTaggedRecord::MakeMatrix(const GMatrix& value) const {
    if (mTextValues) {
        GString text;
        value.ToString(text);
        return MakeText(text);
    }
    // The order of the six values is the one in which ToMatrix hands them to the constructor;
    // changing one side alone would scramble stored matrices.
    const double values[6] = {value.mA, value.mB, value.mC, value.mD, value.mE, value.mF};
    return MakeNumberArray(mDoc, values, 6);
}

GAObject GOTaggedRecord::MakeDoublePair(double first, double second) const {
    if (mTextValues) {
        GBuffer text;
        FormatGeneralNumberText(first, text);
        GBuffer secondText;
        FormatGeneralNumberText(second, secondText);
        text += " ";
        text += secondText;
        return MakeText(GString(text, GAsciiEncodingGet(), true));
    }
    const double values[2] = {first, second};
    return MakeNumberArray(mDoc, values, 2);
}

GAObject GOTaggedRecord::MakeRect(const GRectBase<double>& value) const {
    if (mTextValues) {
        GString text;
        value.ToString(text);
        return MakeText(text);
    }
    // Lower corner first, then the upper one, matching the order ToRect reads.
    const double values[4] = {value.mX0, value.mY0, value.mX1, value.mY1};
    return MakeNumberArray(mDoc, values, 4);
}

GAObject GOTaggedRecord::MakeLongTable(const GTable<int32_t>& value) const {
    if (mTextValues)
        return GAObject();
    const GAArray array(mDoc, GAObjectImp::kCreateIndirect);
    for (int32_t i = 0; i < value.GetCount(); ++i)
        array.Append(GANumber(mDoc, value[i], GAObjectImp::kCreateDirect));
    return array;
}

GAObject GOTaggedRecord::MakeStringAs(const GBuffer& bytes, int32_t kind) const {
    // The text flag overrides the requested kind, since ToBytes takes nothing but strings in such
    // a record.
    if (mTextValues || kind == kBytesAsString)
        return MakeString(bytes);
    if (kind == kBytesAsName)
        return GAName(mDoc, bytes, GAObjectImp::kCreateDirect);
    // Every kind other than string and name ends here as a compressed stream, including values
    // outside the enumeration.
    const GADict dict(mDoc, GAObjectImp::kCreateDirect);
    const GTable<GAFilter> filters{MakeFlateFilter(1, 1, 1, 8)};
    return GAStream(mDoc, dict, bytes, false, filters);
}

// Takes the bytes as they are, while MakeText starts from decoded text and leaves the string's
// encoding to the object layer.
GAObject GOTaggedRecord::MakeString(const GBuffer& bytes) const {
    return GAString(mDoc, bytes, GAObjectImp::kCreateDirect);
}

GAObject GOTaggedRecord::MakeText(const GString& value) const {
    return GAString(mDoc, value, GAObjectImp::kCreateDirect);
}

// Dates are strings in PDF date syntax whatever the text flag, and ToDate parses the same form.
GAObject GOTaggedRecord::MakeDate(const GDate& value) const {
    GBuffer text;
    value.ToPDFString(text);
    return MakeText(GString(text, GAsciiEncodingGet(), true));
}

// --- Typed writes

void GOTaggedRecord::WriteLong(int32_t tag, int32_t value) const {
    Set(tag, MakeLong(value));
}

void GOTaggedRecord::WriteDouble(int32_t tag, double value) const {
    Set(tag, MakeDouble(value));
}

void GOTaggedRecord::WriteBool(int32_t tag, bool value) const {
    Set(tag, MakeBool(value));
}

void GOTaggedRecord::WriteMatrix(int32_t tag, const GMatrix& value) const {
    Set(tag, MakeMatrix(value));
}

void GOTaggedRecord::WriteDoublePair(int32_t tag, double first, double second) const {
    Set(tag, MakeDoublePair(first, second));
}

void GOTaggedRecord::WriteRect(int32_t tag, const GRectBase<double>& value) const {
    Set(tag, MakeRect(value));
}

void GOTaggedRecord::WriteLongTable(int32_t tag, const GTable<int32_t>& value) const {
    // Storing the null object would remove what the key held.
    if (mTextValues)
        return;
    Set(tag, MakeLongTable(value));
}

void GOTaggedRecord::WriteText(int32_t tag, const GString& value) const {
    Set(tag, MakeText(value));
}

// Stored as text in both value modes, since ToRangeList goes through ToText in either.
void GOTaggedRecord::WriteRangeList(int32_t tag, const GRange& value) const {
    GString text;
    value.ToText(text, 0, GString(","), GString("-"));
    Set(tag, MakeText(text));
}

void GOTaggedRecord::WriteString(int32_t tag, const GBuffer& bytes, bool asString) const {
    // The flag chooses between string and name only; a stream needs WriteStringFlagged. With text
    // values on it has no effect and a string is stored.
    Set(tag, MakeStringAs(bytes, asString ? kBytesAsString : kBytesAsName));
}

void GOTaggedRecord::WriteStringFlagged(int32_t tag, const GBuffer& bytes, int32_t kind) const {
    Set(tag, MakeStringAs(bytes, kind));
}

void GOTaggedRecord::WriteLongByName(const GName& key, int32_t value) const {
    SetByName(key, MakeLong(value));
}

void GOTaggedRecord::WriteBoolByName(const GName& key, bool value) const {
    SetByName(key, MakeBool(value));
}

void GOTaggedRecord::WriteStringByName(const GName& key, const GBuffer& bytes,
                                       bool asString) const {
    SetByName(key, MakeStringAs(bytes, asString ? kBytesAsString : kBytesAsName));
}

void GOTaggedRecord::WriteTextByName(const GName& key, const GString& value) const {
    SetByName(key, MakeText(value));
}

void GOTaggedRecord::WriteDateByName(const GName& key, const GDate& value) const {
    SetByName(key, MakeDate(value));
}

// --- Number texts

void GOTaggedRecord::FormatDoubleText(double value, GBuffer& out) {
    // NaN and infinity have no decimal digits, so they must leave before the digit work below.
    if (NanOrInfinityText(value, out))
        return;
    // The exact decimal expansion, far enough to round half up on the digit after the sixth;
    // the C library's own rounding would round a tie such as 0.0078125 to even.
    const GBuffer exact(std::fabs(value), GBuffer("%.40f"));
    const int32_t point = exact.FindByte('.');
    const int32_t integerDigits = point < 0 ? exact.Length() : point;
    // Integer and fraction digits are joined without the point, so that a carry can run straight
    // through: 12.5 becomes "12500000". Missing decimals are filled with zeros.
    GBuffer digits(exact.Data(), integerDigits);
    for (int32_t i = 0; i < kDoubleTextDecimals; ++i) {
        const int32_t at = integerDigits + 1 + i;
        digits.AppendByte(point >= 0 && at < exact.Length() ? uint8_t(exact.Data()[at]) : '0');
    }
    const int32_t next = integerDigits + 1 + kDoubleTextDecimals;
    // Looks at the seventh decimal alone. For 0.0078125 the digits are "0007812" and the next one
    // is 5, which gives "0007813" and in the end "0.007813".
    if (point >= 0 && next < exact.Length() && exact.Data()[next] >= '5') {
        char* d = digits.WritableCStr();
        int32_t i = digits.Length() - 1;
        // Nines turn to zeros until a digit can take the carry. If none can, a leading 1 is put in
        // front: 9.9999996 goes from "9999999" to "10000000" and ends as "10".
        for (; i >= 0 && d[i] == '9'; --i)
            d[i] = '0';
        if (i >= 0)
            ++d[i];
        else
            digits.ReplaceBytes(0, 0, "1", 1);
    }
    // Measured after rounding, because the inserted 1 lengthens the digits and moves the start of
    // the fraction.
    int32_t end = digits.Length();
    const int32_t fractionStart = end - kDoubleTextDecimals;
    // Stops at the fraction, so the zeros of 100 stay.
    while (end > fractionStart && digits.Data()[end - 1] == '0')
        --end;
    GBuffer integer(digits.Data(), fractionStart);
    // Judged on the rounded digits, so a value such as -0.0000001 comes out as "0" and not "-0".
    bool zero = true;
    for (int32_t i = 0; i < end; ++i)
        zero = zero && digits.Data()[i] == '0';
    out = zero || !std::signbit(value) ? "" : "-";
    out += integer;
    // The point is written only when fraction digits are left.
    if (end > fractionStart) {
        out += ".";
        out.Append(digits.Data() + fractionStart, end - fractionStart);
    }
}

// Replaces the output as a whole, which callers joining several numbers have to allow for.
void GOTaggedRecord::FormatGeneralNumberText(double value, GBuffer& out) {
    if (NanOrInfinityText(value, out))
        return;
    out.SetDoublePrecise(value);
}
