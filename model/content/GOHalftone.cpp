/*
 * Reads a halftone's entries straight from its PDF object at each call, with no values kept in
 * between. Every reader goes through GetDict, which hides whether the object is a dictionary or a
 * stream. Functions and component halftones come from the object factory.
 */
#include "model/content/GOHalftone.h"

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

GOHalftone::GOHalftone(const GAObject& object) : mObject(object) {}

GOHalftone::~GOHalftone() = default;

GADict GOHalftone::GetDict() const {
    if (mObject.GetType() == GAObjectImp::kDict)
        return GADict(mObject);
    // Anything that is neither dictionary nor stream fails in this conversion.
    return GAStream(mObject).GetDict();
}

int32_t GOHalftone::GetHalftoneType() const {
    return GetDict().GetNumber(GName("HalftoneType")).GetInt();
}

GString GOHalftone::GetHalftoneName() const {
    const GAObject name = GetDict().Get(GName("HalftoneName"));
    if (name.GetType() != GAObjectImp::kString)
        return GString();
    return GAString(name).GetText();
}

GOFunction* GOHalftone::GetTransferFunction() const {
    const GAObject value = GetDict().Get(GName("TransferFunction"));
    if (value.IsNull())
        return nullptr;
    // Two outcomes meet in the null test below: the factory returning null and the factory
    // throwing a GAException. Both become error 1122001; exceptions of other types pass through.
    GOFunction* function = nullptr;
    try {
        function = GOObjectFactory::Instance()->GetFunction(value);
    } catch (const GAException&) {
        // An object the factory refuses is no function either.
    }
    if (!function)
        throw GOSimpleException(1122001);
    return function;
}

void GOHalftone::GetComponentKeys(GTable<GBuffer>& keys) const {
    // The caller's table is emptied first, so it can be reused.
    keys.RemoveAll();
    const GName type("Type");
    const GName halftoneType("HalftoneType");
    const GName halftoneName("HalftoneName");
    GADictIterator it(GetDict());
    GName key;
    while (it.NextKey(key)) {
        // HalftoneType is not consulted. A dictionary with Type, HalftoneType, Cyan and Default
        // gives Cyan and Default, but the screen entries of a simple halftone would be listed too.
        if (key == type || key == halftoneType || key == halftoneName)
            continue;
        keys.Append(key.Text());
    }
}

GOHalftone* GOHalftone::GetComponent(const GBuffer& key) const {
    // Found by walking the entries, so that asking for a colorant the file never names does
    // not intern a new name.
    GADictIterator it(GetDict());
    GName name;
    GAObject value;
    while (it.Next(name, value))
        if (name.Text() == key)
            return GOObjectFactory::Instance()->GetHalftone(value);
    // Reached only when no key matches; a matching key returns whatever the factory gives.
    return nullptr;
}
