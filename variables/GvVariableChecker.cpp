/*
 * Keeps the registered checkers and runs them over a variable's definition. Register files a
 * checker under its source type, or among the generic ones when the type is empty; CheckDefinition
 * then runs the generic checkers and after them those of the type, stopping at the first message.
 * Checkers run in the order of their registration, so that order decides which problem is
 * reported. Both parts share the one registry behind Registry().
 */
#include "variables/GvVariableChecker.h"

#include "variables/GvMessages.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableTypes.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GLocalizedMessage.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"

#include <algorithm>

namespace {

using CheckerList = GTable<GSmartPtr<GvVariableChecker>>;

struct CheckerRegistry {
    GDict<GName, GSmartPtr<CheckerList>> typeCheckers{5};
    CheckerList genericCheckers;
};

// Never deleted: checkers are shared with whoever registered them and must outlive every check,
// including checks made while static objects are destroyed.
CheckerRegistry& Registry() {
    static CheckerRegistry* registry = new CheckerRegistry();
    return *registry;
}

// Null means that the type was never registered, which CheckDefinition reports as an unknown type.
const CheckerList* TypeCheckers(const GName& sourceType) {
    const GSmartPtr<CheckerList>* list = Registry().typeCheckers.Find(sourceType);
    return list ? list->Get() : nullptr;
}

GString UnknownTypeMessage(const GName& sourceType) {
    GLocalizedMessage message(kGvUnknownVariableType);
    // A name id of 0 means there is no localized name, so the raw type id goes into the message.
    if (const int32_t nameId = GvVariableTypes::GetTypeNameId(sourceType))
        message.AddMessageIdArgument(nameId);
    else
        message.AddArgument(GString(sourceType.Text(), GUtf8EncodingGet(), false));
    return message.GetText();
}

} // namespace

GvVariableChecker::~GvVariableChecker() = default;

void GvVariableChecker::Register(const GName& sourceType, GSmartPtr<GvVariableChecker> checker) {
    if (checker.IsNull())
        return;
    if (sourceType.Text().Length() == 0) {
        RegisterGeneric(checker);
        return;
    }
    CheckerRegistry& registry = Registry();
    GSmartPtr<CheckerList>* list = registry.typeCheckers.Find(sourceType);
    if (!list) {
        // The first checker of a type creates its list; the second Find gets the entry as stored
        // in the dictionary, to append to.
        registry.typeCheckers.Set(sourceType, GSmartPtr<CheckerList>(new CheckerList()));
        list = registry.typeCheckers.Find(sourceType);
    }
    (*list)->Append(checker);
}

void GvVariableChecker::RegisterGeneric(GSmartPtr<GvVariableChecker> checker) {
    if (!checker.IsNull())
        Registry().genericCheckers.Append(checker);
}

void GvVariableChecker::RegisterDummy(const GName& sourceType) {
    // Even a checker that finds nothing gives the type a list, and that keeps CheckDefinition from
    // calling the type unknown.
    Register(sourceType, GSmartPtr<GvVariableChecker>(new GvVariableCheckerDummy()));
}

int32_t GvVariableCheckerDummy::Check(const GvVariableSet&, const GvVariable&, GString& message) {
    message = GString();
    return 0;
}

int32_t GvVariableCheckerDummy::GetSupportedVersion() const {
    return 1;
}

// A definition has to suit all checkers of its type, so the lowest version counts: checkers for 3
// and 1 give 1. Generic checkers have no say, and an unregistered type gives -1.
int32_t GvVariableTypes::SupportedVersion(const GName& sourceType) {
    const CheckerList* checkers = TypeCheckers(sourceType);
    if (!checkers || checkers->GetCount() == 0)
        return -1;
    int32_t lowest = (*checkers)[0]->GetSupportedVersion();
    for (int32_t i = 1; i < checkers->GetCount(); ++i)
        lowest = std::min(lowest, (*checkers)[i]->GetSupportedVersion());
    return lowest;
}

GString GvVariableTypes::CheckDefinition(const GvVariableSet& set, const GvVariable& variable) {
    const CheckerList* checkers = TypeCheckers(variable.SourceType);
    if (!checkers)
        return UnknownTypeMessage(variable.SourceType);
    GString message;
    const CheckerList& generic = Registry().genericCheckers;
    for (int32_t i = 0; i < generic.GetCount() && message.IsEmpty(); ++i) {
        GString found;
        // The returned code is ignored; only a non-empty message counts as a problem and ends the
        // loop.
        generic[i]->Check(set, variable, found);
        message = found;
    }
    const CheckerList& own = *checkers;
    for (int32_t i = 0; i < own.GetCount() && message.IsEmpty(); ++i) {
        // The version is tested just before each checker runs, so a message from an earlier
        // checker wins over this one. A variable of source version 2 fails here on a dummy
        // checker, which supports 1.
        if (own[i]->GetSupportedVersion() < variable.SourceVersion)
            return GetLocalizedString(kGvSettingsNotSupported);
        GString found;
        own[i]->Check(set, variable, found);
        message = found;
    }
    return message;
}
