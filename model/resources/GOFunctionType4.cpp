#include "model/resources/GOFunctionType4.h"

#include "core/streams/GInStream.h"
#include "model/GOException.h"
#include "model/resources/GOCalculatorOperators.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kGOFunctionType4Pi = 3.14159265358979323846;
constexpr int32_t kReadChunk = 65536;

[[noreturn]] void Fail() {
    throw GOSimpleException(1122000);
}

bool GOFunctionType4IsWhite(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool GOFunctionType4IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reals outside the 32-bit range saturate; a value that is no number becomes 0.
int32_t SaturateToInt(double value) {
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t AsInt(const GOFunctionType4::Cell& cell) {
    switch (cell.mType) {
    case GOFunctionType4::Cell::kInt:
        return cell.mInt;
    case GOFunctionType4::Cell::kReal:
        return SaturateToInt(std::trunc(cell.mReal));
    default:
        return cell.mBool ? 1 : 0;
    }
}

double AsReal(const GOFunctionType4::Cell& cell) {
    switch (cell.mType) {
    case GOFunctionType4::Cell::kInt:
        return cell.mInt;
    case GOFunctionType4::Cell::kReal:
        return cell.mReal;
    default:
        return cell.mBool ? 1.0 : 0.0;
    }
}

void SetInt(GOFunctionType4::Cell& cell, int32_t value) {
    cell.mType = GOFunctionType4::Cell::kInt;
    cell.mInt = value;
}

void SetReal(GOFunctionType4::Cell& cell, double value) {
    cell.mType = GOFunctionType4::Cell::kReal;
    cell.mReal = value;
}

void SetBool(GOFunctionType4::Cell& cell, bool value) {
    cell.mType = GOFunctionType4::Cell::kBool;
    cell.mBool = value ? 1 : 0;
}

// 32-bit wrap-around without the undefined overflow of signed arithmetic.
int32_t Wrap(uint32_t value) {
    int32_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

void AppendLittleEndian(GBuffer& code, uint64_t value, int32_t bytes) {
    for (int32_t i = 0; i < bytes; ++i)
        code.AppendByte(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t ReadLittleEndian(const uint8_t* at, int32_t bytes) {
    uint64_t value = 0;
    for (int32_t i = 0; i < bytes; ++i)
        value |= uint64_t(at[i]) << (8 * i);
    return value;
}

void PatchTarget(GBuffer& code, int32_t at, int32_t target) {
    char* data = const_cast<char*>(code.Data());
    for (int32_t i = 0; i < 4; ++i)
        data[at + i] = static_cast<char>(static_cast<uint32_t>(target) >> (8 * i));
}

// Whether the text is an optionally signed run of digits.
bool IsIntegerText(const char* text, int32_t length) {
    int32_t i = (length > 0 && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (i == length)
        return false;
    for (; i < length; ++i)
        if (!GOFunctionType4IsDigit(text[i]))
            return false;
    return true;
}

// Whether the text is a decimal real: sign, digits with at most one point and at least one
// digit, then an optional exponent.
bool IsRealText(const char* text, int32_t length) {
    int32_t i = (length > 0 && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    int32_t digits = 0;
    bool point = false;
    for (; i < length; ++i) {
        if (GOFunctionType4IsDigit(text[i]))
            ++digits;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0)
        return false;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < length && (text[i] == '+' || text[i] == '-'))
            ++i;
        const int32_t start = i;
        while (i < length && GOFunctionType4IsDigit(text[i]))
            ++i;
        if (i == start)
            return false;
    }
    return i == length;
}

} // namespace

GOFunctionType4::GOFunctionType4(const GAObject& stream) : GOFunction(stream) {
    if (stream.GetType() != GAObjectImp::kStream)
        Fail();
    GrowStack(kInitialStackCells);
}

GOFunctionType4::~GOFunctionType4() = default;

void GOFunctionType4::GrowStack(int32_t count) {
    if (count > kMaxStackCells)
        Fail();
    mStack.Reserve(count);
    while (mStack.GetCount() < count)
        mStack.Append(Cell());
}

bool GOFunctionType4::ReadByte(uint8_t& byte) {
    if (mReadPosition >= mReadBuffer.Length()) {
        if (!mProgram)
            return false;
        mReadBuffer.SetLength(0);
        mReadPosition = 0;
        const int32_t read = mProgram->Read(mReadBuffer, kReadChunk);
        if (read <= 0 || mReadBuffer.Length() == 0) {
            mProgram.reset();
            return false;
        }
        mProgramBytes += mReadBuffer.Length();
        if (mProgramBytes > kMaxProgramBytes)
            Fail();
    }
    byte = static_cast<uint8_t>(mReadBuffer.Data()[mReadPosition++]);
    return true;
}

int32_t GOFunctionType4::EndToken() {
    const int32_t code = GOCalculatorOperators::Find(mToken);
    if (code >= 0)
        return code;
    const char* text = mToken.Data();
    const int32_t length = mToken.Length();
    if (IsIntegerText(text, length)) {
        // Integers beyond 32 bits are reals, as PostScript reads them.
        const double value = mToken.ToDouble();
        if (value >= -2147483648.0 && value <= 2147483647.0) {
            mTokenInt = static_cast<int32_t>(value);
            return kInteger;
        }
        mTokenReal = value;
        return kReal;
    }
    if (IsRealText(text, length)) {
        mTokenReal = mToken.ToDouble();
        return kReal;
    }
    return kUnknown;
}

int32_t GOFunctionType4::NextToken() {
    mToken.SetLength(0);
    for (;;) {
        uint8_t c = 0;
        if (mPushedBack != 0) {
            c = mPushedBack;
            mPushedBack = 0;
        } else if (!ReadByte(c)) {
            return kEndOfData;
        }
        if (GOFunctionType4IsWhite(c)) {
            if (mToken.IsEmpty())
                continue;
            return EndToken();
        }
        if (c == '%') {
            if (!mToken.IsEmpty()) {
                mPushedBack = c;
                return EndToken();
            }
            while (ReadByte(c) && c != '\n' && c != '\r') {
            }
            while (ReadByte(c)) {
                if (c != '\n' && c != '\r') {
                    mPushedBack = c;
                    break;
                }
            }
            continue;
        }
        if (c == '{' || c == '}') {
            if (mToken.IsEmpty())
                return c == '{' ? kOpenBrace : kCloseBrace;
            mPushedBack = c;
            return EndToken();
        }
        mToken.AppendByte(c);
    }
}

void GOFunctionType4::CompileProcedure(int32_t depth) {
    if (depth > kMaxNesting)
        Fail();
    for (;;) {
        const int32_t token = NextToken();
        if (token == kCloseBrace)
            return;
        if ((token >= 0 && token <= 3) || (token >= 6 && token <= 41)) {
            mCode.AppendByte(static_cast<uint8_t>(token));
        } else if (token == kReal) {
            uint64_t bits;
            std::memcpy(&bits, &mTokenReal, sizeof bits);
            mCode.AppendByte(kReal);
            AppendLittleEndian(mCode, bits, 8);
        } else if (token == kInteger) {
            mCode.AppendByte(kInteger);
            AppendLittleEndian(mCode, static_cast<uint32_t>(mTokenInt), 4);
        } else if (token == kOpenBrace) {
            mCode.AppendByte(kJumpIfFalse);
            const int32_t first = mCode.Length();
            AppendLittleEndian(mCode, 0, 4);
            CompileProcedure(depth + 1);
            const int32_t next = NextToken();
            if (next == kOpenBrace) {
                PatchTarget(mCode, first, mCode.Length() + 5);
                mCode.AppendByte(kJump);
                const int32_t second = mCode.Length();
                AppendLittleEndian(mCode, 0, 4);
                CompileProcedure(depth + 1);
                PatchTarget(mCode, second, mCode.Length());
                if (NextToken() != kIfElse)
                    Fail();
            } else {
                PatchTarget(mCode, first, mCode.Length());
                if (next != kIf)
                    Fail();
            }
        } else {
            Fail();
        }
    }
}

void GOFunctionType4::Compile() {
    mCode.SetLength(0);
    mPushedBack = 0;
    mReadBuffer.SetLength(0);
    mReadPosition = 0;
    mProgramBytes = 0;
    mProgram.reset(GAStream(GetPDFObject()).OpenData(true));
    try {
        if (!mProgram || NextToken() != kOpenBrace)
            Fail();
        CompileProcedure(1);
    } catch (...) {
        mProgram.reset();
        mCode.SetLength(0);
        throw;
    }
    mProgram.reset();
    mReadBuffer.SetLength(0);
    mCompiled = true;
}

void GOFunctionType4::Run() {
    if (!mCompiled)
        Compile();
    Interpret();
}

void GOFunctionType4::Need(int32_t count) const {
    if (mTop + 1 < count)
        Fail();
}

GOFunctionType4::Cell& GOFunctionType4::Push() {
    if (mTop + 1 >= mStack.GetCount())
        GrowStack(mTop + 1 >= kMaxStackCells ? kMaxStackCells + 1
                                             : std::min(mTop + 1025, kMaxStackCells));
    return mStack[++mTop];
}

void GOFunctionType4::MoveCells(int64_t count) {
    mMovedCells += count;
    if (mMovedCells > kMaxMovedCells)
        Fail();
}

void GOFunctionType4::Interpret() {
    const uint8_t* code = reinterpret_cast<const uint8_t*>(mCode.Data());
    const int32_t length = mCode.Length();
    mMovedCells = 0;
    int32_t pc = 0;
    while (pc >= 0 && pc < length) {
        const uint8_t op = code[pc++];
        switch (op) {
        case kJump:
            pc = static_cast<int32_t>(ReadLittleEndian(code + pc, 4));
            break;
        case kJumpIfFalse: {
            Need(1);
            const Cell condition = mStack[mTop--];
            // A condition must be a boolean, as in PostScript.
            if (condition.mType != Cell::kBool)
                Fail();
            pc = condition.mBool ? pc + 4 : static_cast<int32_t>(ReadLittleEndian(code + pc, 4));
            break;
        }
        case kReal: {
            const uint64_t bits = ReadLittleEndian(code + pc, 8);
            pc += 8;
            double value;
            std::memcpy(&value, &bits, sizeof value);
            SetReal(Push(), value);
            break;
        }
        case kInteger:
            SetInt(Push(), Wrap(static_cast<uint32_t>(ReadLittleEndian(code + pc, 4))));
            pc += 4;
            break;
        case 0:   // and
        case 1:   // or
        case 2: { // xor
            Need(2);
            Cell& s = mStack[mTop - 1];
            const Cell& t = mStack[mTop];
            if (s.mType == Cell::kBool && t.mType == Cell::kBool) {
                const bool a = s.mBool != 0;
                const bool b = t.mBool != 0;
                SetBool(s, op == 0 ? (a && b) : op == 1 ? (a || b) : (a != b));
            } else if (s.mType == Cell::kInt && t.mType == Cell::kInt) {
                SetInt(s, op == 0   ? (s.mInt & t.mInt)
                          : op == 1 ? (s.mInt | t.mInt)
                                    : (s.mInt ^ t.mInt));
            } else {
                Fail();
            }
            --mTop;
            break;
        }
        case 3: { // not
            Need(1);
            Cell& t = mStack[mTop];
            if (t.mType == Cell::kBool)
                t.mBool = t.mBool ? 0 : 1;
            else if (t.mType == Cell::kInt)
                t.mInt = ~t.mInt;
            else
                Fail();
            break;
        }
        case 6:    // eq
        case 7:    // ge
        case 8:    // gt
        case 9:    // le
        case 10:   // lt
        case 11: { // ne
            Need(2);
            Cell& s = mStack[mTop - 1];
            const Cell& t = mStack[mTop];
            int32_t order;
            if (s.mType == Cell::kReal || t.mType == Cell::kReal) {
                const double a = AsReal(s);
                const double b = AsReal(t);
                // Not a number compares unequal and unordered with everything.
                order = a < b ? -1 : a > b ? 1 : a == b ? 0 : 2;
            } else {
                const int32_t a = AsInt(s);
                const int32_t b = AsInt(t);
                order = a < b ? -1 : a > b ? 1 : 0;
            }
            bool result = false;
            switch (op) {
            case 6:
                result = order == 0;
                break;
            case 7:
                result = order == 0 || order == 1;
                break;
            case 8:
                result = order == 1;
                break;
            case 9:
                result = order == 0 || order == -1;
                break;
            case 10:
                result = order == -1;
                break;
            default:
                result = order != 0;
                break;
            }
            SetBool(s, result);
            --mTop;
            break;
        }
        case 12: // pop
            Need(1);
            --mTop;
            break;
        case 13: { // dup
            Need(1);
            const Cell copy = mStack[mTop];
            Push() = copy;
            break;
        }
        case 14: { // copy
            Need(2);
            const int32_t n = AsInt(mStack[mTop--]);
            if (n <= 0)
                break;
            if (n > mTop + 1)
                Fail();
            MoveCells(n);
            const int64_t needed = int64_t(mTop) + 1 + n;
            if (needed > kMaxStackCells)
                Fail();
            if (needed > mStack.GetCount())
                GrowStack(static_cast<int32_t>(std::min<int64_t>(needed + 1023, kMaxStackCells)));
            Cell* cells = mStack.GetElements();
            std::memmove(cells + mTop + 1, cells + mTop + 1 - n, sizeof(Cell) * size_t(n));
            mTop += n;
            break;
        }
        case 15: { // exch
            Need(2);
            const Cell t = mStack[mTop];
            mStack[mTop] = mStack[mTop - 1];
            mStack[mTop - 1] = t;
            break;
        }
        case 16: { // index
            Need(1);
            const int32_t n = AsInt(mStack[mTop]);
            if (n < 0 || n >= mTop)
                Fail();
            mStack[mTop] = mStack[mTop - 1 - n];
            break;
        }
        case 17: { // roll
            Need(2);
            const int32_t j = AsInt(mStack[mTop]);
            const int32_t n = AsInt(mStack[mTop - 1]);
            mTop -= 2;
            if (n <= 0)
                break;
            if (n > mTop + 1)
                Fail();
            MoveCells(n);
            const int32_t shift = static_cast<int32_t>(((int64_t(j) % n) + n) % n);
            if (shift == 0)
                break;
            if (mRollScratch.GetCount() <= n) {
                mRollScratch.Reserve(n + 50);
                while (mRollScratch.GetCount() < n + 50)
                    mRollScratch.Append(Cell());
            }
            Cell* window = mStack.GetElements() + (mTop + 1 - n);
            Cell* scratch = mRollScratch.GetElements();
            for (int32_t i = 0; i < n; ++i)
                scratch[(i + shift) % n] = window[i];
            std::memcpy(window, scratch, sizeof(Cell) * size_t(n));
            break;
        }
        case 18: { // abs
            Need(1);
            Cell& t = mStack[mTop];
            if (t.mType == Cell::kInt)
                t.mInt = t.mInt < 0 ? Wrap(0u - static_cast<uint32_t>(t.mInt)) : t.mInt;
            else
                SetReal(t, std::fabs(AsReal(t)));
            break;
        }
        case 34: { // neg
            Need(1);
            Cell& t = mStack[mTop];
            if (t.mType == Cell::kInt)
                t.mInt = Wrap(0u - static_cast<uint32_t>(t.mInt));
            else
                SetReal(t, -AsReal(t));
            break;
        }
        case 19:   // add
        case 38:   // sub
        case 33: { // mul
            Need(2);
            Cell& s = mStack[mTop - 1];
            const Cell& t = mStack[mTop];
            if (s.mType == Cell::kInt && t.mType == Cell::kInt) {
                const uint32_t a = static_cast<uint32_t>(s.mInt);
                const uint32_t b = static_cast<uint32_t>(t.mInt);
                s.mInt = Wrap(op == 19 ? a + b : op == 38 ? a - b : a * b);
            } else {
                const double a = AsReal(s);
                const double b = AsReal(t);
                SetReal(s, op == 19 ? a + b : op == 38 ? a - b : a * b);
            }
            --mTop;
            break;
        }
        case 26: { // div
            Need(2);
            Cell& s = mStack[mTop - 1];
            const double b = AsReal(mStack[mTop]);
            SetReal(s, b == 0.0 ? 0.0 : AsReal(s) / b);
            --mTop;
            break;
        }
        case 29:   // idiv
        case 32: { // mod
            Need(2);
            Cell& s = mStack[mTop - 1];
            const int32_t b = AsInt(mStack[mTop]);
            const int32_t a = AsInt(s);
            int32_t result = 0;
            if (b == -1)
                result = op == 29 ? Wrap(0u - static_cast<uint32_t>(a)) : 0;
            else if (b != 0)
                result = op == 29 ? a / b : a % b;
            SetInt(s, result);
            --mTop;
            break;
        }
        case 20: { // atan
            Need(2);
            Cell& s = mStack[mTop - 1];
            double angle = std::atan2(AsReal(s), AsReal(mStack[mTop])) * 180.0 / kGOFunctionType4Pi;
            if (angle < 0)
                angle += 360.0;
            SetReal(s, angle);
            --mTop;
            break;
        }
        case 21: { // bitshift
            Need(2);
            Cell& s = mStack[mTop - 1];
            const int64_t shift = AsInt(mStack[mTop]);
            const int32_t a = AsInt(s);
            int32_t result;
            if (shift >= 0)
                result = Wrap(static_cast<uint32_t>(a) << (shift % 32));
            else
                result = a >> ((-shift) % 32);
            SetInt(s, result);
            --mTop;
            break;
        }
        case 22: // ceiling
            Need(1);
            SetReal(mStack[mTop], std::ceil(AsReal(mStack[mTop])));
            break;
        case 28: // floor
            Need(1);
            SetReal(mStack[mTop], std::floor(AsReal(mStack[mTop])));
            break;
        case 35: { // round
            Need(1);
            Cell& t = mStack[mTop];
            if (t.mType == Cell::kReal)
                SetInt(t, SaturateToInt(std::floor(t.mReal + 0.5)));
            break;
        }
        case 39: { // truncate
            Need(1);
            Cell& t = mStack[mTop];
            if (t.mType == Cell::kReal)
                SetInt(t, SaturateToInt(std::trunc(t.mReal)));
            break;
        }
        case 24: // cvi
            Need(1);
            SetInt(mStack[mTop], AsInt(mStack[mTop]));
            break;
        case 25: // cvr
            Need(1);
            SetReal(mStack[mTop], AsReal(mStack[mTop]));
            break;
        case 23:   // cos
        case 36: { // sin
            Need(1);
            const double radians = AsReal(mStack[mTop]) * kGOFunctionType4Pi / 180.0;
            SetReal(mStack[mTop], op == 23 ? std::cos(radians) : std::sin(radians));
            break;
        }
        case 37: // sqrt
            Need(1);
            SetReal(mStack[mTop], std::sqrt(AsReal(mStack[mTop])));
            break;
        case 30: // ln
            Need(1);
            SetReal(mStack[mTop], std::log(AsReal(mStack[mTop])));
            break;
        case 31: // log
            Need(1);
            SetReal(mStack[mTop], std::log10(AsReal(mStack[mTop])));
            break;
        case 27: { // exp
            Need(2);
            Cell& s = mStack[mTop - 1];
            SetReal(s, std::pow(AsReal(s), AsReal(mStack[mTop])));
            --mTop;
            break;
        }
        case kTrue:
        case kFalse:
            SetBool(Push(), op == kTrue);
            break;
        default:
            Fail();
        }
    }
}

void GOFunctionType4::Evaluate(const GTable<double>& input, GTable<double>& output) {
    const int32_t n = input.GetCount();
    const GTable<double>& domain = GetDomain();
    const GTable<double>* pdfRange = GetPDFRange();
    static const GTable<double> kNoRange;
    const GTable<double>& range = pdfRange ? *pdfRange : kNoRange;
    if (domain.GetCount() != 2 * n)
        Fail();
    if (mStack.GetCount() <= n)
        GrowStack(n >= kMaxStackCells ? kMaxStackCells + 1 : std::min(n + 1024, kMaxStackCells));
    for (int32_t i = 0; i < n; ++i) {
        double x = input[i];
        x = x > domain[2 * i] ? x : domain[2 * i];
        x = x < domain[2 * i + 1] ? x : domain[2 * i + 1];
        SetReal(mStack[i], x);
    }
    mTop = n - 1;
    Run();
    const int32_t m = range.GetCount() / 2;
    if (mTop + 1 < m)
        Fail();
    output.Resize(m);
    for (int32_t i = 0; i < m; ++i) {
        double y = AsReal(mStack[mTop - m + 1 + i]);
        y = y > range[2 * i] ? y : range[2 * i];
        y = y < range[2 * i + 1] ? y : range[2 * i + 1];
        output[i] = y;
    }
}
