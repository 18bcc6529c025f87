#include "pdf/objects/GAHandleFunctions.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GHexDigit.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <limits>
#include <utility>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int32_t kInfiniteEdge = 1000000000;

double ReadEdge(const GAArray& array, int32_t index) {
    const GANumber number = array.GetNumber(index);
    if (!number.IsInteger())
        return number.GetReal();
    const int32_t value = number.GetInt();
    if (value == kInfiniteEdge)
        return kInfinity;
    if (value == -kInfiniteEdge)
        return -kInfinity;
    return value;
}

double EdgeToWrite(double value) {
    if (value == kInfinity)
        return kInfiniteEdge;
    if (value == -kInfinity)
        return -kInfiniteEdge;
    return value;
}

// The name delimiters and blanks that must be escaped, each as # and upper-case hex.
bool IsNameDelimiter(uint8_t byte) {
    switch (byte) {
    case 0x09:
    case 0x0A:
    case 0x0C:
    case 0x0D:
    case ' ':
    case '#':
    case '%':
    case '(':
    case ')':
    case '/':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
        return true;
    default:
        return false;
    }
}

void AppendEscaped(GBuffer& out, uint8_t byte, const char* digits) {
    out.AppendByte('#');
    out.AppendByte(static_cast<uint8_t>(digits[byte >> 4]));
    out.AppendByte(static_cast<uint8_t>(digits[byte & 0xF]));
}

} // namespace

void ReadMatrixFromArray(const GAArray& array, GMatrix& out) {
    double values[6];
    for (int32_t i = 0; i < 6; ++i)
        values[i] = array.GetNumber(i).GetReal();
    out = GMatrix(values[0], values[1], values[2], values[3], values[4], values[5]);
}

void WriteMatrixToArray(const GAArray& array, const GMatrix& matrix) {
    const GADoc doc = array.GetDoc();
    array.RemoveAll();
    const double values[6] = {matrix.mA, matrix.mB, matrix.mC, matrix.mD, matrix.mE, matrix.mF};
    for (double value : values)
        array.Append(GANumber(doc, value, GAObjectImp::kCreateDirect));
}

void ReadRectFromArray(const GAArray& array, GRectBase<double>& out) {
    double left = ReadEdge(array, 0);
    double bottom = ReadEdge(array, 1);
    double right = ReadEdge(array, 2);
    double top = ReadEdge(array, 3);
    if (left > right)
        std::swap(left, right);
    if (top < bottom)
        std::swap(bottom, top);
    out = GRectBase<double>(left, bottom, right, top);
}

void WriteRectToArray(const GAArray& array, const GRectBase<double>& rect) {
    const GADoc doc = array.GetDoc();
    while (array.GetCount() > 4)
        array.RemoveAt(array.GetCount() - 1);
    const double edges[4] = {rect.mX0, rect.mY0, rect.mX1, rect.mY1};
    for (int32_t i = 0; i < 4; ++i)
        array.Put(i, GANumber(doc, EdgeToWrite(edges[i]), GAObjectImp::kCreateDirect));
}

void DecodeUTF8OrPlatform(const GBuffer& bytes, GString& out) {
    GTable<GEncoding*> candidates;
    candidates.Append(GUtf8EncodingGet());
    if (GBuffer::DetectAndDecode(bytes, out, candidates))
        return;
    GEncoding* ansi = GetSystemAnsiEncoding();
    out.Assign(bytes, ansi ? ansi : GPDFDocEncodingGet(), true);
}

void EscapePDFNameBytes(const GBuffer& bytes, GBuffer& out) {
    out = GBuffer();
    out.Reserve(bytes.Length());
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        const uint8_t byte = static_cast<uint8_t>(bytes.Data()[i]);
        if (IsNameDelimiter(byte))
            AppendEscaped(out, byte, "0123456789ABCDEF");
        else if (byte >= 0x21 && byte <= 0x7E)
            out.AppendByte(byte);
        else
            AppendEscaped(out, byte, "0123456789abcdef");
    }
}

void UnescapePDFNameBytes(const GBuffer& text, GBuffer& out) {
    out = GBuffer();
    const int32_t length = text.Length();
    const uint8_t* data = reinterpret_cast<const uint8_t*>(text.Data());
    int32_t i = 0;
    while (i < length) {
        const uint8_t byte = data[i];
        if (byte != '#' || i + 1 >= length) {
            out.AppendByte(byte);
            ++i;
            continue;
        }
        const uint8_t first = data[i + 1];
        if (first == '#') {
            // "##" is one "#"; the second is looked at again.
            out.AppendByte('#');
            ++i;
            continue;
        }
        const int32_t high = GHexDigitValue(first);
        if (high < 0) {
            out.AppendByte('#');
            out.AppendByte(first);
            i += 2;
            continue;
        }
        if (i + 2 >= length) {
            out.AppendByte('#');
            out.AppendByte(first);
            i += 2;
            continue;
        }
        const uint8_t second = data[i + 2];
        const int32_t low = GHexDigitValue(second);
        if (low >= 0) {
            out.AppendByte(static_cast<uint8_t>(high * 16 + low));
            i += 3;
        } else if (second == '#') {
            out.AppendByte('#');
            out.AppendByte(first);
            i += 2;
        } else {
            out.AppendByte('#');
            out.AppendByte(first);
            out.AppendByte(second);
            i += 3;
        }
    }
}

bool IsPageObject(const GAObject& object) {
    if (!object.IsValid() || object.GetType() != GAObjectImp::kDict)
        return false;
    static const GName kType("Type");
    const GAObject type = GADict(object).Get(kType);
    return type.GetType() == GAObjectImp::kName && GAName(type).EqualsChars("Page");
}

int32_t GetColorSpaceComponentCount(const GAObject& colorSpace) {
    try {
        if (colorSpace->AsName()) {
            const GAName name(colorSpace);
            if (name.EqualsChars("DeviceRGB"))
                return 3;
            if (name.EqualsChars("DeviceCMYK"))
                return 4;
            if (name.EqualsChars("DeviceGray"))
                return 1;
            return -1;
        }
        if (!colorSpace->AsArray())
            return -1;
        const GAArray array(colorSpace);
        if (array.GetCount() != 2 || !array.Get(0)->AsName())
            return -1;
        const GAName family = array.GetName(0);
        if (family.EqualsChars("CalRGB") || family.EqualsChars("Lab"))
            return 3;
        if (family.EqualsChars("CalGray"))
            return 1;
        if (family.EqualsChars("ICCBased"))
            return array.GetStream(1).GetDict().GetNumber("N").GetInt();
    } catch (const GAException&) {
    }
    return -1;
}

GAStream CreateStreamFromBuffer(const GADoc& doc, const GBuffer& data) {
    GMemoryInStream source(data);
    return CreateStreamFromInput(doc, source);
}

GAStream CreateStreamFromInput(const GADoc& doc, GInStream& data) {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    const GTable<GAFilter> noFilters;
    return GAStream(doc, dict, data, false, noFilters);
}
