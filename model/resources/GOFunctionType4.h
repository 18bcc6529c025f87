#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOFunction.h"

#include <cstdint>
#include <memory>

class GInStream;

// A PostScript calculator function. The program is compiled on the first evaluation into byte
// code with resolved jumps (operators one byte each, numbers and jump targets little-endian
// after their code) and then interpreted over an operand stack of typed cells that lives with
// the function. Every failure, from an object that is no stream to a missing result, raises
// GOSimpleException 1122000.
//
// The program comes from a file: procedures nest at most kMaxNesting deep, the stack grows to
// at most kMaxStackCells cells, the program text holds at most kMaxProgramBytes bytes, and one
// run moves at most kMaxMovedCells cells through copy, index and roll.
class GOFunctionType4 : public GOFunction {
public:
    static constexpr int32_t kInitialStackCells = 1024;
    static constexpr int32_t kMaxStackCells = 1048576;
    static constexpr int32_t kMaxNesting = 100;
    static constexpr int32_t kMaxProgramBytes = 16 * 1048576;
    static constexpr int64_t kMaxMovedCells = int64_t(1) << 26;

    // Codes of the byte code and of the lexer's tokens besides the operators 0 to 41.
    enum Code : int32_t {
        kIf = 4,
        kIfElse = 5,
        kTrue = 40,
        kFalse = 41,
        kOpenBrace = 42,
        kCloseBrace = 43,
        kJump = 45,
        kJumpIfFalse = 46,
        kEndOfData = 47,
        kReal = 48,
        kInteger = 49,
        kUnknown = 50,
    };

    struct Cell {
        enum Type : int32_t { kInt = 0, kReal = 1, kBool = 2 };
        int32_t mType = kBool;
        union {
            int32_t mInt;
            double mReal;
            uint8_t mBool;
        };
        Cell() : mReal(0.0) { mBool = 0; }
    };

    explicit GOFunctionType4(const GAObject& stream);
    ~GOFunctionType4() override;

    int32_t GetFunctionKind() const override { return kCalculator; }
    void Evaluate(const GTable<double>& input, GTable<double>& output) override;

    // Compiles when needed and runs the code once over the current stack.
    void Run();
    // The compiled program; empty before the first successful compilation.
    const GBuffer& GetCode() const { return mCode; }
    bool IsCompiled() const { return mCompiled; }
    // The cells below and at the top after the last run, bottom first.
    int32_t GetStackDepth() const { return mTop + 1; }
    const Cell& GetCell(int32_t index) const { return mStack[index]; }

private:
    int32_t NextToken();
    void CompileProcedure(int32_t depth);
    void Compile();
    void Interpret();
    void GrowStack(int32_t count);
    bool ReadByte(uint8_t& byte);
    int32_t EndToken();

    // Interpreter helpers.
    void Need(int32_t count) const;
    Cell& Push();
    void MoveCells(int64_t count);

    GBuffer mCode;
    bool mCompiled = false;
    std::unique_ptr<GInStream> mProgram;
    int64_t mProgramBytes = 0;
    double mTokenReal = 0.0;
    int32_t mTokenInt = 0;
    uint8_t mPushedBack = 0;
    GBuffer mReadBuffer;
    int32_t mReadPosition = 0;
    GBuffer mToken;
    GTable<Cell> mStack;
    int32_t mTop = -1;
    GTable<Cell> mRollScratch;
    int64_t mMovedCells = 0;
};
