#pragma once

#include <cstdint>

class GBuffer;
class GFCFFDict;
class GFReportCFF;
template <class T>
class GTable;

// The kinds of the objects of a CFF program held in memory.
enum class CFFObjectKind : int32_t {
    Data = 1,
    Index = 2,
    Dict = 3,
    DictIndex = 4,
};

// How a DICT entry's value is written: its operand bytes, or numbers that locate another object
// and are computed when the program is written.
enum class CFFEntryKind : int32_t {
    Operands = 1,
    Offset = 2,
    SizeOffset = 3,
    RelativeOffset = 4,
    RelativeSizeOffset = 5,
};

// Operators as the DICT entries hold them: one-byte operators by value, 12 x as 3072 + x.
enum CFFOperator : uint16_t {
    kCFFOpCharset = 15,
    kCFFOpEncoding = 16,
    kCFFOpCharStrings = 17,
    kCFFOpPrivate = 18,
    kCFFOpSubrs = 19,
    kCFFOpEscape = 12,
    kCFFOpROS = 3072 + 30,
    kCFFOpFDArray = 3072 + 36,
    kCFFOpFDSelect = 3072 + 37,
};

// One offset placeholder in a written buffer, filled once every object's position is known.
struct CFFFixup {
    int32_t position = 0;
    uint8_t isSizeOffset = 0;
    uint8_t width = 0;
    const class GFCFFObject* target = nullptr;
    const GFCFFDict* relativeTo = nullptr;
};

// Base of every object of the model.
class GFCFFObject {
public:
    GFCFFObject(const GFCFFObject&) = delete;
    GFCFFObject& operator=(const GFCFFObject&) = delete;
    virtual ~GFCFFObject();

    // The bytes the object takes when written with operand width 1, 3 or 5.
    virtual int64_t GetSize(int32_t width) const = 0;
    virtual void Write(int32_t width, GBuffer& out, GTable<CFFFixup>& fixups) const = 0;
    // The bytes that belong to the object, or -1 after the problem is reported. Without copy the
    // object keeps views of data, which must then outlive it.
    virtual int64_t Read(const uint8_t* data, int64_t length, bool copy, GFReportCFF& report) = 0;

    CFFObjectKind GetKind() const { return mKind; }

protected:
    explicit GFCFFObject(CFFObjectKind kind) : mKind(kind) {}

private:
    CFFObjectKind mKind;
};
