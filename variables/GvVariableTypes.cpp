/*
 * Converts result types to and from the names stored in files, using one table for both
 * directions, and finds the message id for source types that are known by name only. Nothing here
 * changes after its first use.
 */
#include "variables/GvVariableTypes.h"

#include "variables/GvMessages.h"

#include "core/text/GName.h"

// Constants at namespace scope are local to their source by default; the extern declarations in
// the header make these ids visible to others.
const char* const kGvSourceTypeInline = "com.ostrivo.variabletype.inline";
const char* const kGvSourceTypeRuleBased = "com.ostrivo.variabletype.rulebased";
const char* const kGvSourceTypeCalculationBased = "com.ostrivo.variabletype.calculationbased";
const char* const kGvSourceTypeExternalXml = "com.ostrivo.variabletype.externalxml";
const char* const kGvSourceTypeTextWithVariables =
    "com.ostrivo.variabletype.corrim.textwithvariables";
const char* const kGvSourceTypeScriptExpression =
    "com.ostrivo.variabletype.corrim.scriptexpression";
const char* const kGvSourceTypeInvalid = "com.ostrivo.variabletype.invalid";

namespace {

// The position is the enum value, so order and length must follow kNumber to kVariant. Renaming an
// entry would make ParseResult answer -1 for files holding the old name.
const char* const kResultNames[] = {"Number", "Length", "String", "Boolean", "Variant"};

} // namespace

GString GvVariableTypes::ResultName(int32_t result) {
    // Keeps kUnknown (-1) and numbers above 4 away from the array; 2 gives "String", 5 the empty
    // text.
    if (result < kNumber || result > kVariant)
        return GString();
    return GString(kResultNames[result]);
}

int32_t GvVariableTypes::ParseResult(const GString& name) {
    for (int32_t i = kNumber; i <= kVariant; ++i) {
        if (name == GString(kResultNames[i]))
            return i;
    }
    return kUnknown;
}

const GTable<int32_t>& GvVariableTypes::EditableResults() {
    static const GTable<int32_t> results{kNumber, kLength, kString, kBoolean};
    return results;
}

int32_t GvVariableTypes::GetTypeNameId(const GName& sourceType) {
    struct Entry {
        GName type;
        int32_t id;
    };
    // Built at the first call, not at program start.
    static const Entry entries[] = {
        {GName(kGvSourceTypeExternalXml), kGvTypeNameJobTicket},
        {GName(kGvSourceTypeTextWithVariables), kGvTypeNameTextWithVariables},
        {GName(kGvSourceTypeScriptExpression), kGvTypeNameScriptExpression},
    };
    for (const Entry& entry : entries) {
        if (entry.type == sourceType)
            return entry.id;
    }
    return 0;
}
