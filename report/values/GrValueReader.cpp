#include "report/values/GrValueReader.h"

#include "core/streams/GCustomException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObject.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueColorSpace.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueEmpty.h"
#include "report/values/GrValueFileInfo.h"
#include "report/values/GrValueInkCoverage.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueObjectInfo.h"
#include "report/values/GrValueRect.h"
#include "report/values/GrValueReportItemString.h"
#include "report/values/GrValueSize.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrValueViewingMode.h"
#include "report/values/GrValueWithUnit.h"

#include <string>

namespace {

const GName kGrValueReaderType("Type");

// The depth of the running read and the values it made; the outermost read starts both. Reads
// nest only through ReadValue and ReadTypedValue, on one thread at a time.
thread_local int32_t GrValueReaderTNesting = 0;
thread_local int64_t tValuesRead = 0;

[[noreturn]] void Refuse(const std::string& why) {
    throw GCustomException(GException::kGeneral, GString(why.c_str()));
}

// Counts one value against the budget of the running read.
void CountValue() {
    if (++tValuesRead > kMaxValuesPerRead)
        Refuse("A stored report value holds more than " + std::to_string(kMaxValuesPerRead) +
               " values");
}

GrValueRef ReadDictionary(const GADict& dict) {
    const GAObject type = dict.Get(kGrValueReaderType);
    if (type.GetType() != GAObjectImp::kName)
        return GrValueRef();
    GrValueRef value(MakeDictionaryKind(ValueTypeFromName(GAName(type).GetValue())));
    if (!value.IsNull())
        value->Read(dict);
    return value;
}

} // namespace

GrValue* MakeDictionaryKind(int32_t code) {
    switch (code) {
    case GrValue::kStringID:
        return new GrValueStringID();
    case GrValue::kComparator:
        return new GrValueComparator(GrValueComparator::kLess);
    case GrValue::kTable:
        return new GrValueTable();
    case GrValue::kWithUnit:
        return new GrValueWithUnit();
    case GrValue::kRect:
        return new GrValueRect();
    case GrValue::kSize:
        return new GrValueSize();
    case GrValue::kColorSpace:
        return new GrValueColorSpace();
    case GrValue::kObjInfo:
        return new GrValueObjectInfo();
    case GrValue::kFileInfo:
        return new GrValueFileInfo();
    case GrValue::kReportItemString:
        return new GrValueReportItemString();
    case GrValue::kViewingMode:
        return new GrValueViewingMode();
    case GrValue::kInkCoverage:
        return new GrValueInkCoverage();
    default:
        return nullptr;
    }
}

GrValueReadScope::GrValueReadScope() {
    if (GrValueReaderTNesting == 0)
        tValuesRead = 0;
    if (GrValueReaderTNesting >= kMaxValueNesting)
        Refuse("Report values are nested more than " + std::to_string(kMaxValueNesting) + " deep");
    ++GrValueReaderTNesting;
}

GrValueReadScope::~GrValueReadScope() {
    --GrValueReaderTNesting;
}

GrValueRef ReadValue(const GAObject& stored) {
    const GrValueReadScope scope;
    CountValue();
    switch (stored.GetType()) {
    case GAObjectImp::kBool:
        return GrValueRef(GrValueBool::Get(GABool(stored).GetValue()));
    case GAObjectImp::kNumber:
        return GrValueRef(new GrValueNumber(GANumber(stored).GetReal()));
    case GAObjectImp::kName:
        return GrValueRef(new GrValueBuffer(GAName(stored).GetValue()));
    case GAObjectImp::kString: {
        GrValueRef value(new GrValueString());
        value->Read(stored);
        return value;
    }
    case GAObjectImp::kDict: {
        GrValueRef value = ReadDictionary(GADict(stored));
        if (!value.IsNull())
            return value;
        break;
    }
    default:
        break;
    }
    return GrValueRef(new GrValueEmpty());
}

GrValueRef ReadTypedValue(const GADict& dict) {
    const GrValueReadScope scope;
    CountValue();
    return ReadDictionary(dict);
}
