#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVisitorBase.h"

// The reading and writing that the choice handlers share: a setting of exactly the handler's
// value type, and a fresh value for every write.
template <typename T>
T ReadChoiceSetting(const GOVisitorBase* visitor, const GBuffer& key) {
    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(key) : GSharedObject<GValueImp>();
    const T* value = GetValueAs<T>(held.Get());
    if (!value)
        throw GSimpleException(GException::kGeneral);
    return *value;
}

template <typename T>
void WriteChoiceSetting(GOVisitorBase* visitor, const GBuffer& key, const T& value) {
    if (visitor)
        visitor->SetSetting(key, GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}
