/*
 * Holds a DICT as three parallel tables and converts it from and to bytes. Read lets ScanEntry
 * find the bounds of each entry and stores its operands as raw data; changing an entry's kind
 * later makes Write treat its value as something an offset points to. For such entries Write
 * leaves zero bytes and appends a fixup, to be filled in once positions are known. GetSize must
 * predict exactly what Write emits for the same width, since offsets are computed from it. Lookups
 * by operator find the first entry when an operator is repeated.
 */
#include "fonts/formats/GFCFFDict.h"

#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFReportCFF.h"

namespace {

enum : int32_t {
    kInvalidOpcode = 700301,
    kMissingOperator = 700353,
    kReservedOperator = 700354,
};

// Both are negative, so they cannot be taken for an operator, which is 0 or more.
enum : int32_t {
    kScanNoOperator = -1,
    kScanInvalid = -2,
};

bool IsReserved(uint32_t b) {
    return (b >= 22 && b <= 27) || b == 31;
}

} // namespace

GFCFFDict::GFCFFDict() : GFCFFObject(CFFObjectKind::Dict) {}

GFCFFDict::~GFCFFDict() = default;

// The three tables must stay equal in length, with one index naming one entry in all of them.
void GFCFFDict::AddEntry(uint16_t op, const GSmartPtr<GFCFFObject>& value, CFFEntryKind kind) {
    mOperators.Append(op);
    mValues.Append(value);
    mKinds.Append(int32_t(kind));
}

int32_t GFCFFDict::FindOperator(uint16_t op) const {
    for (int32_t i = 0; i < mOperators.GetCount(); ++i) {
        if (mOperators[i] == op)
            return i;
    }
    return -1;
}

GFCFFObject* GFCFFDict::FindValue(uint16_t op) const {
    const int32_t i = FindOperator(op);
    return i < 0 ? nullptr : mValues[i].Get();
}

void GFCFFDict::SetOperator(uint16_t op, const GSmartPtr<GFCFFObject>& value, CFFEntryKind kind) {
    const int32_t i = FindOperator(op);
    if (i < 0) {
        AddEntry(op, value, kind);
        return;
    }
    mValues[i] = value;
    mKinds[i] = int32_t(kind);
}

void GFCFFDict::RemoveAt(int32_t i) {
    mOperators.RemoveAt(i);
    mValues.RemoveAt(i);
    mKinds.RemoveAt(i);
}

// Removes only the first entry with the operator; a repeated one further on stays.
bool GFCFFDict::RemoveOperator(uint16_t op) {
    const int32_t i = FindOperator(op);
    if (i < 0)
        return false;
    RemoveAt(i);
    return true;
}

void GFCFFDict::MoveEntry(int32_t from, int32_t to) {
    const uint16_t op = mOperators[from];
    // This copy holds a reference, so the value object survives the removal from the table. With
    // entries A, B, C, moving 0 to 2 gives B, C, A.
    const GSmartPtr<GFCFFObject> value = mValues[from];
    const int32_t kind = mKinds[from];
    RemoveAt(from);
    mOperators.InsertAt(to, op);
    mValues.InsertAt(to, value);
    mKinds.InsertAt(to, kind);
}

void GFCFFDict::RemoveAll() {
    mOperators.RemoveAll();
    mValues.RemoveAll();
    mKinds.RemoveAll();
}

int64_t GFCFFDict::GetSize(int32_t width) const {
    int64_t size = 0;
    for (int32_t i = 0; i < mOperators.GetCount(); ++i) {
        // Operators above 255 are written as the escape byte and a second byte.
        size += mOperators[i] > 255 ? 2 : 1;
        const GFCFFObject* value = mValues[i].Get();
        // An entry without operands consists of its operator alone.
        if (!value)
            continue;
        switch (CFFEntryKind(mKinds[i])) {
        case CFFEntryKind::Operands:
            size += value->GetSize(width);
            break;
        case CFFEntryKind::Offset:
        case CFFEntryKind::RelativeOffset:
            // Only the offset is part of the DICT; the object it points to is written elsewhere
            // and not counted here.
            size += width;
            break;
        case CFFEntryKind::SizeOffset:
        case CFFEntryKind::RelativeSizeOffset:
            size += 2 * width;
            break;
        }
    }
    return size;
}

void GFCFFDict::Write(int32_t width, GBuffer& out, GTable<CFFFixup>& fixups) const {
    for (int32_t i = 0; i < mOperators.GetCount(); ++i) {
        const GFCFFObject* value = mValues[i].Get();
        if (value) {
            const CFFEntryKind kind = CFFEntryKind(mKinds[i]);
            if (kind == CFFEntryKind::Operands) {
                value->Write(width, out, fixups);
            } else {
                const bool sizeOffset =
                    kind == CFFEntryKind::SizeOffset || kind == CFFEntryKind::RelativeSizeOffset;
                const bool relative = kind == CFFEntryKind::RelativeOffset ||
                                      kind == CFFEntryKind::RelativeSizeOffset;
                CFFFixup fixup;
                // The position is where the placeholder starts in out, so it must be taken before
                // the zero bytes are appended.
                fixup.position = out.Length();
                fixup.isSizeOffset = sizeOffset;
                fixup.width = uint8_t(width);
                fixup.target = value;
                // A relative offset counts from the start of this DICT, so the fixup has to name
                // it.
                fixup.relativeTo = relative ? this : nullptr;
                fixups.Append(fixup);
                // The placeholder is as long as GetSize counted, one operand or two of the given
                // width; any other length would shift all that follows.
                for (int32_t k = 0; k < (sizeOffset ? 2 : 1) * width; ++k)
                    out.AppendByte(0);
            }
        }
        const uint16_t op = mOperators[i];
        if (op > 255) {
            out.AppendByte(kCFFOpEscape);
            out.AppendByte(uint8_t(op & 0xFF));
        } else {
            out.AppendByte(uint8_t(op));
        }
    }
}

int32_t GFCFFDict::ScanEntry(const uint8_t* data, int64_t length, int64_t start,
                             int64_t& operandEnd, int64_t& next) {
    // Skips operands by their first byte until an operator comes. For the bytes 139, 15 the
    // operand ends at 1, the operator is 15 and next is 2. A number cut off by the end of the data
    // moves the position past length, which ends the loop with no operator.
    int64_t at = start;
    while (at < length) {
        const uint32_t b = data[at];
        if (b == 255) {
            operandEnd = at;
            next = at;
            return kScanInvalid;
        }
        if (b == 28) {
            at += 3;
        } else if (b == 29) {
            at += 5;
        } else if (b == 30) {
            ++at;
            // A real number is packed two nibbles to a byte and ends with the byte that has a
            // nibble of 15.
            while (at < length && (data[at] & 0x0F) != 0x0F && (data[at] >> 4) != 0x0F)
                ++at;
            ++at;
        } else if (b >= 32 && b <= 246) {
            at += 1;
        } else if (b >= 247) {
            at += 2;
        } else {
            operandEnd = at;
            if (b == kCFFOpEscape) {
                if (at + 1 >= length) {
                    operandEnd = length;
                    next = length;
                    return kScanNoOperator;
                }
                next = at + 2;
                // 3072 is 12 * 256, so the escaped operator 12 7 becomes 3079 and its low byte is
                // again the 7 that Write emits.
                return int32_t(3072 + data[at + 1]);
            }
            next = at + 1;
            return int32_t(b);
        }
    }
    operandEnd = length;
    next = length;
    return kScanNoOperator;
}

int64_t GFCFFDict::Read(const uint8_t* data, int64_t length, bool copy, GFReportCFF& report) {
    RemoveAll();
    int64_t at = 0;
    while (at < length) {
        int64_t operandEnd;
        int64_t next;
        const int32_t op = ScanEntry(data, length, at, operandEnd, next);
        if (op == kScanInvalid) {
            report.ReportErrorWithValue(this, kInvalidOpcode, at);
            return -1;
        }
        if (op == kScanNoOperator) {
            report.ReportWarning(this, kMissingOperator);
            // Trailing operands without an operator are dropped, yet the entries before them are
            // kept and the read succeeds.
            break;
        }
        if (op < 256 && IsReserved(uint32_t(op)))
            report.ReportWarningWithValue(this, kReservedOperator, op);
        GSmartPtr<GFCFFObject> value;
        // No operands leave the value null, which GetSize and Write expect.
        if (operandEnd > at) {
            GFCFFData* operands = new GFCFFData;
            // The handle takes the object at once, so the early return below frees it.
            value = GSmartPtr<GFCFFObject>(operands);
            if (operands->Read(data + at, operandEnd - at, copy, report) < 0)
                return -1;
        }
        AddEntry(uint16_t(op), value, CFFEntryKind::Operands);
        at = next;
    }
    return length;
}
