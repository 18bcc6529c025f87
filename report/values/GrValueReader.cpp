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
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueEmpty.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrValueWithUnit.h"

#include <string>

namespace {

const GName kType("Type");

// The depth of the running read and the values it made; the outermost read starts both. Reads
// nest only through ReadValue and ReadTypedValue, on one thread at a time.
thread_local int32_t tNesting = 0;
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
    case GrValue::kSize:
    case GrValue::kColorSpace:
    case GrValue::kObjInfo:
    case GrValue::kFileInfo:
    case GrValue::kReportItemString:
    case GrValue::kViewingMode:
    case GrValue::kInkCoverage:
        // Reading these as empty values would lose them silently when the report is saved.
        Refuse("Report values of the kind \"" + GBuffer::ToStdString(ValueTypeName(code)) +
               "\" cannot be read yet");
    default:
        return nullptr;
    }
}

GrValueRef ReadDictionary(const GADict& dict) {
    const GAObject type = dict.Get(kType);
    if (type.GetType() != GAObjectImp::kName)
        return GrValueRef();
    GrValueRef value(MakeDictionaryKind(ValueTypeFromName(GAName(type).GetValue())));
    if (!value.IsNull())
        value->Read(dict);
    return value;
}

} // namespace

GrValueReadScope::GrValueReadScope() {
    if (tNesting == 0)
        tValuesRead = 0;
    if (tNesting >= kMaxValueNesting)
        Refuse("Report values are nested more than " + std::to_string(kMaxValueNesting) + " deep");
    ++tNesting;
}

GrValueReadScope::~GrValueReadScope() {
    --tNesting;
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
