#pragma once

#include "core/memory/GSmartPtr.h"
#include "core/text/GString.h"

#include <cstdint>

class GName;
class GvVariable;
class GvVariableSet;

// Examines the definition of a variable of one source type. The process-wide registry keeps,
// per source type, the checkers of that type and, for every registered type, the generic
// checkers that run before them. It is filled at start-up and only read afterwards; its
// checkers live until the process ends.
class GvVariableChecker {
public:
    virtual ~GvVariableChecker();
    // Clears the message and fills it when the definition has a problem; non-zero then.
    virtual int32_t Check(const GvVariableSet& set, const GvVariable& variable,
                          GString& message) = 0;
    // The highest source version whose definitions this checker understands.
    virtual int32_t GetSupportedVersion() const = 0;

    // An empty type id registers a generic checker.
    static void Register(const GName& sourceType, GSmartPtr<GvVariableChecker> checker);
    static void RegisterGeneric(GSmartPtr<GvVariableChecker> checker);
    static void RegisterDummy(const GName& sourceType);
};

// Finds nothing wrong; it makes a type known to the registry without checks of its own.
class GvVariableCheckerDummy : public GvVariableChecker {
public:
    int32_t Check(const GvVariableSet& set, const GvVariable& variable, GString& message) override;
    int32_t GetSupportedVersion() const override;
};
