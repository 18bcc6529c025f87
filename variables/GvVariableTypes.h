#pragma once

#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include <cstdint>

class GName;
class GvVariable;
class GvVariableSet;

// Result types of variables, stored in files by name, and the source types the program knows
// by name only.
class GvVariableTypes {
public:
    enum Result : int32_t {
        kUnknown = -1,
        kNumber = 0,
        kLength = 1,
        kString = 2,
        kBoolean = 3,
        kVariant = 4,
    };

    // "Number" ... "Variant"; the empty text for any other number.
    static GString ResultName(int32_t result);
    // Exact, case-sensitive match of a name; -1 for anything else.
    static int32_t ParseResult(const GString& name);
    // The result types the editors offer, in their order; Variant is not among them.
    static const GTable<int32_t>& EditableResults();
    // The message id of the display name of a source type this program has no editor for but
    // keeps as read; 0 for every other type.
    static int32_t GetTypeNameId(const GName& sourceType);

    // The lowest source version the checkers of the type understand (generic checkers do not
    // count); -1 when the type has no checkers.
    static int32_t SupportedVersion(const GName& sourceType);
    // The first problem the registered checkers find in the variable's definition; empty when
    // there is none. A type without checkers cannot be edited, which is the answer then.
    static GString CheckDefinition(const GvVariableSet& set, const GvVariable& variable);
};

// Source type ids.
extern const char* const kGvSourceTypeInline;
extern const char* const kGvSourceTypeRuleBased;
extern const char* const kGvSourceTypeCalculationBased;
extern const char* const kGvSourceTypeExternalXml;
extern const char* const kGvSourceTypeTextWithVariables;
extern const char* const kGvSourceTypeScriptExpression;
extern const char* const kGvSourceTypeInvalid;
