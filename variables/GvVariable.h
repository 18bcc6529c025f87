#pragma once

#include "variables/GvLocalizedText.h"
#include "variables/GvOperatorGraph.h"

#include "core/memory/GSmartPtr.h"
#include "core/text/GName.h"
#include "core/text/GString.h"

#include <cstdint>

// One variable of a set: its name, texts for users, how its value is defined (source type and
// version), the kind of value it yields and the operators that compute it.
class GvVariable {
public:
    GvVariable();
    // The copy has a graph of its own over the same nodes.
    GvVariable(const GvVariable& other);
    GvVariable& operator=(const GvVariable&) = delete;
    ~GvVariable();

    GString GetUserReadableName() const { return UserReadableName.GetText(); }
    GString GetDescription() const { return Description.GetText(); }
    int32_t GetResultType() const { return ResultType; }
    int32_t GetSourceVersion() const { return SourceVersion; }
    GvOperatorGraph& GetGraph() const { return *Graph; }
    GSmartPtr<GvOperatorGraph> GetGraphHandle() const { return Graph; }

    GString Name;
    GvLocalizedText UserReadableName;
    GvLocalizedText Description;
    GName SourceType;
    int32_t SourceVersion;
    int32_t ResultType;
    GString DefaultUnit;
    GSmartPtr<GvOperatorGraph> Graph;
};
