#include "fonts/formats/GFCFFPrivateFacts.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

enum : int32_t {
    kOpStdHW = 10,
    kOpStdVW = 11,
    kOpPrivate = 18,
    kOpForceBold = 3072 + 14,
    kOpROS = 3072 + 30,
    kOpFDArray = 3072 + 36,
};

constexpr int32_t kStandardStringCount = 391;
// A DICT holds few operands per operator; the limit only stops hostile data.
constexpr size_t kMaxOperands = 48;

struct Span {
    int64_t mStart = 0;
    int64_t mLength = 0;
};

class Reader {
public:
    Reader(const uint8_t* data, int64_t length) : mData(data), mLength(length) {}

    bool Byte(int64_t at, uint32_t& value) const {
        if (at < 0 || at >= mLength)
            return false;
        value = mData[at];
        return true;
    }
    bool Number(int64_t at, int32_t size, uint32_t& value) const {
        value = 0;
        for (int32_t i = 0; i < size; ++i) {
            uint32_t b;
            if (!Byte(at + i, b))
                return false;
            value = (value << 8) | b;
        }
        return true;
    }

    // The items of the INDEX at pos; end receives the position after it.
    bool Index(int64_t pos, std::vector<Span>& items, int64_t& end) const {
        items.clear();
        uint32_t count;
        if (!Number(pos, 2, count))
            return false;
        if (count == 0) {
            end = pos + 2;
            return true;
        }
        uint32_t offSize;
        if (!Byte(pos + 2, offSize) || offSize < 1 || offSize > 4)
            return false;
        const int64_t offsets = pos + 3;
        const int64_t dataBase = offsets + int64_t(count + 1) * offSize - 1;
        if (dataBase > mLength)
            return false;
        uint32_t previous;
        if (!Number(offsets, int32_t(offSize), previous))
            return false;
        for (uint32_t i = 1; i <= count; ++i) {
            uint32_t next;
            if (!Number(offsets + int64_t(i) * offSize, int32_t(offSize), next) || next < previous)
                return false;
            const Span item{dataBase + previous, int64_t(next) - previous};
            if (item.mStart + item.mLength > mLength)
                return false;
            items.push_back(item);
            previous = next;
        }
        end = dataBase + previous;
        return true;
    }

    // Calls visit(operator, operands) for each entry of the DICT.
    template <class Visit>
    bool Dict(const Span& span, Visit visit) const {
        std::vector<double> operands;
        int64_t at = span.mStart;
        const int64_t end = span.mStart + span.mLength;
        if (span.mStart < 0 || end > mLength)
            return false;
        while (at < end) {
            const uint32_t b0 = mData[at];
            if (b0 <= 21) {
                int32_t op = int32_t(b0);
                ++at;
                if (b0 == 12) {
                    if (at >= end)
                        return false;
                    op = 3072 + mData[at++];
                }
                visit(op, operands);
                operands.clear();
                continue;
            }
            double value;
            if (!Operand(at, end, value))
                return false;
            if (operands.size() >= kMaxOperands)
                return false;
            operands.push_back(value);
        }
        return true;
    }

private:
    bool Operand(int64_t& at, int64_t end, double& value) const {
        const uint32_t b0 = mData[at];
        auto need = [&](int64_t n) { return at + n <= end; };
        if (b0 >= 32 && b0 <= 246) {
            value = int32_t(b0) - 139;
            at += 1;
        } else if (b0 >= 247 && b0 <= 250) {
            if (!need(2))
                return false;
            value = (int32_t(b0) - 247) * 256 + mData[at + 1] + 108;
            at += 2;
        } else if (b0 >= 251 && b0 <= 254) {
            if (!need(2))
                return false;
            value = -(int32_t(b0) - 251) * 256 - mData[at + 1] - 108;
            at += 2;
        } else if (b0 == 28) {
            if (!need(3))
                return false;
            value = int16_t(uint16_t((mData[at + 1] << 8) | mData[at + 2]));
            at += 3;
        } else if (b0 == 29) {
            if (!need(5))
                return false;
            value = int32_t((uint32_t(mData[at + 1]) << 24) | (uint32_t(mData[at + 2]) << 16) |
                            (uint32_t(mData[at + 3]) << 8) | mData[at + 4]);
            at += 5;
        } else if (b0 == 30) {
            return Real(at, end, value);
        } else {
            return false;
        }
        return true;
    }

    bool Real(int64_t& at, int64_t end, double& value) const {
        ++at;
        std::string text;
        for (;;) {
            if (at >= end)
                return false;
            const uint32_t byte = mData[at++];
            for (uint32_t nibble : {byte >> 4, byte & 0x0F}) {
                if (nibble == 0x0F) {
                    value = ParseReal(text);
                    return true;
                }
                static const char* const kNibbles[] = {"0", "1", "2", "3", "4",  "5", "6", "7",
                                                       "8", "9", ".", "E", "E-", "",  "-"};
                if (text.size() > 64)
                    return false;
                text += kNibbles[nibble];
            }
        }
    }

    // Plain decimal reading, independent of the C locale.
    static double ParseReal(const std::string& text) {
        double mantissa = 0;
        double scale = 1;
        bool negative = false;
        bool fraction = false;
        size_t i = 0;
        if (i < text.size() && text[i] == '-') {
            negative = true;
            ++i;
        }
        for (; i < text.size() && text[i] != 'E'; ++i) {
            if (text[i] == '.') {
                fraction = true;
                continue;
            }
            mantissa = mantissa * 10 + (text[i] - '0');
            if (fraction)
                scale *= 10;
        }
        int exponent = 0;
        bool negativeExponent = false;
        if (i < text.size()) {
            ++i;
            if (i < text.size() && text[i] == '-') {
                negativeExponent = true;
                ++i;
            }
            for (; i < text.size() && exponent < 400; ++i)
                exponent = exponent * 10 + (text[i] - '0');
        }
        double value = mantissa / scale * std::pow(10.0, negativeExponent ? -exponent : exponent);
        return negative ? -value : value;
    }

    const uint8_t* mData;
    int64_t mLength;
};

// An operand used as an offset, length or id: -1 when it is no whole number in a sane range.
int64_t WholeNumber(double value) {
    if (!(value >= 0 && value <= 2147483647.0) || value != std::floor(value))
        return -1;
    return static_cast<int64_t>(value);
}

bool ReadPrivate(const Reader& reader, const std::vector<double>& operands, double& stdHW,
                 double& stdVW, bool* forceBold) {
    if (operands.size() < 2)
        return false;
    const Span span{WholeNumber(operands[1]), WholeNumber(operands[0])};
    if (span.mLength < 0 || span.mStart < 0)
        return false;
    return reader.Dict(span, [&](int32_t op, const std::vector<double>& values) {
        if (values.empty())
            return;
        if (op == kOpStdHW)
            stdHW = values.back();
        else if (op == kOpStdVW)
            stdVW = values.back();
        else if (op == kOpForceBold && forceBold)
            *forceBold = values.back() != 0;
    });
}

} // namespace

bool ReadCFFPrivateFacts(const uint8_t* data, int64_t length, GFCFFPrivateFacts& facts) {
    const Reader reader(data, length);
    uint32_t headerSize;
    if (!reader.Byte(2, headerSize))
        return false;
    std::vector<Span> names;
    std::vector<Span> topDicts;
    std::vector<Span> strings;
    int64_t next;
    if (!reader.Index(headerSize, names, next) || !reader.Index(next, topDicts, next) ||
        topDicts.empty())
        return false;
    const bool haveStrings = reader.Index(next, strings, next);

    std::vector<double> privateOperands;
    std::vector<double> ros;
    double fdArray = -1;
    if (!reader.Dict(topDicts[0], [&](int32_t op, const std::vector<double>& values) {
            if (op == kOpPrivate)
                privateOperands = values;
            else if (op == kOpROS)
                ros = values;
            else if (op == kOpFDArray && !values.empty())
                fdArray = values.back();
        }))
        return false;

    bool ok = true;
    if (!privateOperands.empty())
        ok = ReadPrivate(reader, privateOperands, facts.mStdHW, facts.mStdVW, &facts.mForceBold);

    if (ros.size() >= 3 && haveStrings) {
        auto stringOf = [&](double sid, GBuffer& out) {
            const int64_t custom = WholeNumber(sid) - kStandardStringCount;
            if (WholeNumber(sid) < 0 || custom < 0 || custom >= int64_t(strings.size()))
                return false;
            const Span& s = strings[size_t(custom)];
            out.Assign(data + s.mStart, int32_t(s.mLength));
            return true;
        };
        if (stringOf(ros[0], facts.mRegistry) && stringOf(ros[1], facts.mOrdering)) {
            facts.mIsCIDKeyed = true;
            facts.mSupplement = int32_t(WholeNumber(ros[2]));
        }
    }

    if (fdArray >= 0) {
        std::vector<Span> fonts;
        int64_t after;
        if (WholeNumber(fdArray) >= 0 && reader.Index(WholeNumber(fdArray), fonts, after) &&
            !fonts.empty()) {
            facts.mHasSubFonts = true;
            std::vector<double> subPrivate;
            reader.Dict(fonts[0], [&](int32_t op, const std::vector<double>& values) {
                if (op == kOpPrivate)
                    subPrivate = values;
            });
            if (!subPrivate.empty())
                ReadPrivate(reader, subPrivate, facts.mSubStdHW, facts.mSubStdVW, nullptr);
        }
    }
    return ok;
}
