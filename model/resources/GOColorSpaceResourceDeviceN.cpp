// The colorant names and DeviceN attributes of GOColorSpaceResource, and the edits that turn
// NChannel spaces into plain DeviceN spaces.

#include "model/resources/GOColorSpaceResource.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"

namespace {

constexpr int32_t kCouldNotGetSeparationName = 1112011;
constexpr int32_t kCouldNotSetSeparationName = 1112012;

// The standard colorant names of a device process space; none for any other name.
GTable<GBuffer> StandardProcessNames(const GAName& space) {
    GTable<GBuffer> names;
    const char* const* list = nullptr;
    static const char* const kGray[] = {"Gray", nullptr};
    static const char* const kRGB[] = {"Red", "Green", "Blue", nullptr};
    static const char* const kCMYK[] = {"Cyan", "Magenta", "Yellow", "Black", nullptr};
    if (space.EqualsChars("DeviceGray"))
        list = kGray;
    else if (space.EqualsChars("DeviceRGB"))
        list = kRGB;
    else if (space.EqualsChars("DeviceCMYK"))
        list = kCMYK;
    // Both loops of names end at the null entry. For a name that is no device space, such as
    // "Pattern", list stays null, nothing is appended, and the empty table tells
    // HasNonStandardComponents that there is no standard to compare with.
    for (; list && *list; ++list)
        names.Append(GBuffer(*list));
    return names;
}

// Compares "Components" with the standard names position by position. For DeviceCMYK, [Cyan None
// Yellow Black] answers false, while [Cyan Magenta Yellow Orange] answers true at index 3. A
// "Components" entry that is absent or no array also answers false.
bool HasNonStandardComponents(const GADict& process, const GTable<GBuffer>& standard) {
    if (standard.GetCount() == 0)
        return true;
    const GAObject components = process.Get(GName("Components"));
    if (components.GetType() != GAObjectImp::kArray)
        return false;
    const GAArray list(components);
    // Different lengths are settled here, so the loop below can index both lists with the same i.
    if (list.GetCount() != standard.GetCount())
        return true;
    for (int32_t i = 0; i < standard.GetCount(); ++i) {
        const GAObject element = list.Get(i);
        // An element that is no name is passed over and cannot make the process part non-standard.
        if (element.GetType() != GAObjectImp::kName)
            continue;
        const GAName name(element);
        if (!name.Equals(standard[i]) && !name.EqualsChars("None"))
            return true;
    }
    return false;
}

// Gives the null object both for missing attributes and for a failed read, so the callers need
// only test the type of the result.
GAObject DeviceNAttributeEntry(const GOColorSpaceResource& space, const char* key) {
    GADict attributes;
    if (!space.GetDeviceNAttributes(attributes))
        return GAObject();
    try {
        return attributes.Get(GName(key));
    } catch (const GAException&) {
        return GAObject();
    }
}

} // namespace

void GOColorSpaceResource::GetSeparationName(GBuffer& name) const {
    try {
        if (!mObject.IsValid())
            throw GAExWrongObjectType();
        GAArray(mObject).GetName(1).GetValue(name);
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotGetSeparationName);
    }
}

void GOColorSpaceResource::SetSeparationName(const GBuffer& name) {
    try {
        if (!mObject.IsValid())
            throw GAExWrongObjectType();
        const GAArray array(mObject);
        // The array is a handle on the space's own object, so this write changes the definition of
        // the space itself.
        array.Put(1, GAName(array.GetDoc(), name, GAObjectImp::kCreateDirect));
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotSetSeparationName);
    }
}

bool GOColorSpaceResource::GetDeviceNAttributes(GADict& attributes) const {
    try {
        if (!mObject.IsValid() || mObject.GetType() != GAObjectImp::kArray)
            return false;
        const GAArray array(mObject);
        // A DeviceN array has four elements without attributes: family, names, alternate space and
        // tint transform. The attributes dictionary is the optional fifth, at index 4.
        if (array.GetCount() != 5)
            return false;
        const GAObject element = array.Get(4);
        if (element.GetType() != GAObjectImp::kDict)
            return false;
        // Assigned only once every check has passed: on a false answer the caller's dictionary is
        // as it was.
        attributes = GADict(element);
        return true;
    } catch (const GAException&) {
        return false;
    }
}

GAObject GOColorSpaceResource::GetDeviceNColorants() const {
    return DeviceNAttributeEntry(*this, "Colorants");
}

GAObject GOColorSpaceResource::GetNChannelProcess() const {
    return DeviceNAttributeEntry(*this, "Process");
}

bool GOColorSpaceResource::GetNChannelMixingHints(GADict& hints) const {
    const GAObject entry = DeviceNAttributeEntry(*this, "MixingHints");
    if (entry.GetType() != GAObjectImp::kDict)
        return false;
    hints = GADict(entry);
    return true;
}

bool GOColorSpaceResource::GetProcessComponentNames(GTable<GBuffer>& names) const {
    try {
        const GAObject process = GetNChannelProcess();
        if (process.GetType() != GAObjectImp::kDict)
            return false;
        const GAObject components = GADict(process).Get(GName("Components"));
        if (components.GetType() != GAObjectImp::kArray)
            return false;
        const GAArray list(components);
        const int32_t count = list.GetCount();
        // The names are gathered aside first, because a failure half-way through the array must
        // leave the caller's list untouched. Names already in that list are kept, and the new ones
        // follow them.
        GTable<GBuffer> found;
        for (int32_t i = 0; i < count; ++i) {
            const GAObject element = list.Get(i);
            if (element.GetType() == GAObjectImp::kName)
                found.Append(GAName(element).GetValue());
        }
        for (int32_t i = 0; i < found.GetCount(); ++i)
            names.Append(found[i]);
        return true;
    } catch (const GAException&) {
        return false;
    }
}

bool GOColorSpaceResource::HasNonStandardProcess() const {
    try {
        const GAObject process = GetNChannelProcess();
        if (process.GetType() != GAObjectImp::kDict)
            return false;
        const GADict dict(process);
        const GAObject space = dict.Get(GName("ColorSpace"));
        // Only a process space given by name is checked against standard colorants. One given as
        // an array, such as an ICCBased space, counts as non-standard whatever its components are
        // called, and an absent one counts as standard.
        if (space.GetType() == GAObjectImp::kName)
            return HasNonStandardComponents(dict, StandardProcessNames(GAName(space)));
        return space.GetType() == GAObjectImp::kArray;
    } catch (const GAException&) {
        return false;
    }
}

bool IsNChannelColorSpace(const GOColorSpaceResource& space) {
    const GAObject subtype = DeviceNAttributeEntry(space, "Subtype");
    return subtype.GetType() == GAObjectImp::kName && GAName(subtype).EqualsChars("NChannel");
}

// Checks everything before the first edit, so the answers 0 and -1 leave the definition unchanged.
int32_t GOColorSpaceResource::ConvertNChannelProcess() {
    const GAObject process = GetNChannelProcess();
    if (!IsNChannelColorSpace(*this) || process.GetType() != GAObjectImp::kDict)
        return 0;
    const GADict dict(process);
    const GAObject space = dict.Get(GName("ColorSpace"));
    if (space.GetType() == GAObjectImp::kName) {
        if (!GAName(space).EqualsChars("DeviceCMYK"))
            return -1;
    } else if (space.GetType() == GAObjectImp::kArray) {
        const GAObject family = GAArray(space).Get(0);
        if (family.GetType() != GAObjectImp::kName)
            return 0;
        if (!GAName(family).EqualsChars("ICCBased"))
            return -1;
        // The component count is asked of the space object, not read from the array. The cast
        // gives null for a space that is not a uniform one, which is refused like a wrong count.
        auto* icc = dynamic_cast<GOUniformColorSpace*>(
            GOObjectFactory::Instance()->GetColorSpaceResource(space, false));
        if (!icc || icc->GetComponentCount() != 4)
            return -1;
    } else {
        return 0;
    }
    // The renaming has to come before the removal: the old names are read from the "Components" of
    // this very dictionary.
    RenameProcessColorantsToCMYK(dict);
    GADict attributes;
    if (GetDeviceNAttributes(attributes))
        attributes.Remove(GName("Process"));
    return 1;
}

void GOColorSpaceResource::RenameProcessColorantsToCMYK(const GADict& process) {
    const GAObject components = process.Get(GName("Components"));
    if (components.GetType() != GAObjectImp::kArray)
        return;
    const GAArray list(components);
    GDict<GBuffer, GBuffer> map;
    const char* const cmyk[] = {"Cyan", "Magenta", "Yellow", "Black"};
    // The position decides the new name, not the old name: [C1 M1 Y1 K1] gives C1 to Cyan, M1 to
    // Magenta, Y1 to Yellow and K1 to Black. A fifth component gets no entry and keeps its name.
    for (int32_t i = 0; i < 4; ++i)
        map.Set(list.GetName(i).GetValue(), GBuffer(cmyk[i]));
    // RenameColorants belongs to the special colour spaces; for a space of another class nothing
    // is renamed.
    if (auto* special = dynamic_cast<GOSpecialColorSpace*>(this))
        special->RenameColorants(map);
}

void GOColorSpaceResource::RemoveDeviceNColorant(const GBuffer& name) {
    const GAObject colorants = GetDeviceNColorants();
    if (colorants.GetType() != GAObjectImp::kDict)
        return;
    GName key;
    key.Assign(name);
    // Only the definition goes; the colorant stays in the name list at element 1 of the space's
    // array.
    GADict(colorants).Remove(key);
}

int32_t ConvertNChannelToDeviceN(GOColorSpaceResource& space) {
    // Runs first because the conversion looks for the NChannel "Subtype", which is removed further
    // down.
    int32_t answer = space.ConvertNChannelProcess();
    if (answer == -1)
        return -1;
    const GAArray array(space.GetPDFObject());
    const GAObject attributes = array.Get(4);
    if (attributes.GetType() != GAObjectImp::kDict)
        return answer;
    const GADict dict(attributes);
    // After an answer of 1 "Process" is already gone. It can still be here after a 0, for example
    // when the subtype is not NChannel or the process part has no "ColorSpace".
    for (const char* key : {"Process", "MixingHints"}) {
        if (dict.HasKey(GName(key))) {
            dict.Remove(GName(key));
            answer = 1;
        }
    }
    const GAObject subtype = dict.Get(GName("Subtype"));
    // Another subtype stays in place and does not turn the answer into 1.
    if (subtype.GetType() == GAObjectImp::kName && GAName(subtype).EqualsChars("NChannel")) {
        dict.Remove(GName("Subtype"));
        answer = 1;
    }
    return answer;
}
