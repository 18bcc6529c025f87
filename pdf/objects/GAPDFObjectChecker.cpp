#include "pdf/objects/GAPDFObjectChecker.h"

#include "core/streams/GStreamTokenizer.h"
#include "pdf/objects/GAPDFFile.h"

GAPDFObjectChecker::GAPDFObjectChecker(GAPDFFile& file, int64_t offset)
    : mFile(file), mOffset(offset), mExpectedLength(-1), mPushedBack(false), mEOLBefore(false),
      mIntegerRun(0), mLastInteger(0) {}

GAPDFObjectChecker::~GAPDFObjectChecker() = default;

int32_t GAPDFObjectChecker::CheckObject() {
    return 0;
}

int32_t GAPDFObjectChecker::CheckStreamObject(int64_t length) {
    mExpectedLength = length;
    return 0;
}
