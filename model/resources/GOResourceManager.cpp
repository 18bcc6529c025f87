/*
 * Turns resource names into the object factory's resources, and resources back into names, on top
 * of one PDF resources dictionary. A lookup tries the kind's name cache, then the dictionary, then
 * the parent manager; a hit in the dictionary also records the object's name, by which AddResource
 * later recognises it. A generation run opens with BeginContentGeneration, which makes private
 * copies of shared dictionaries unless unused entries are kept. AddResource, KeepName and
 * KeepAllEntries then collect used names, and EndContentGeneration prunes by them and adjusts the
 * ProcSet.
 */
#include "model/resources/GOResourceManager.h"

#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPSXObject.h"
#include "model/elements/GOXObject.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOPSXObjectResource.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAShallowCloneStrategy.h"

namespace {

// One row of kKinds, which is indexed directly by Kind. A new kind needs its row at the same
// position, and also a line in the key list of GetKindKey. mMissingError is the number thrown when
// neither a manager nor its ancestors hold a name.
struct KindInfo {
    const char* mKey;
    const char* mPrefix;
    int32_t mMissingError;
};

// In the order of GOResourceManager::Kind.
constexpr KindInfo kKinds[GOResourceManager::kKindCount] = {
    {"ExtGState", "GS", 1111000}, {"ColorSpace", "CS", 1111001},   {"XObject", "X", 1111002},
    {"Font", "F", 1111003},       {"Properties", "Prop", 1111004}, {"Shading", "Sh", 1111005},
    {"Pattern", "Pa", 1111006},
};

// The order in which CopyResourcesFrom takes the kinds over.
constexpr GOResourceManager::Kind kCopyOrder[] = {
    GOResourceManager::kExtGState, GOResourceManager::kColorSpace, GOResourceManager::kXObject,
    GOResourceManager::kFont,      GOResourceManager::kProperties, GOResourceManager::kShading,
    GOResourceManager::kPattern,
};

// Kind numbers of the resource families the manager tells apart.
constexpr int32_t kKindColorSpace = 32;
constexpr int32_t kKindExtGState = 33;
constexpr int32_t kKindFont = 34;
constexpr int32_t kKindProperties = 41;
constexpr int32_t kKindShading = 42;
constexpr int32_t kKindXObject = 43;
constexpr int32_t kKindTilingBase = 57;
constexpr int32_t kKindPattern = 71;

// A direct object is written inside the object that holds it, while an indirect one has its own
// number and can be referenced from several places. That is why UnshareResources copies only
// dictionaries that are indirect.
constexpr int32_t kCreateDirect = GAObjectImp::kCreateDirect;
constexpr int32_t kCreateIndirect = GAObjectImp::kCreateIndirect;

// Content streams do not name these spaces: a PDF reader applies them to the device colour
// operators by itself. They would therefore look unused, so PruneUnused keeps them by name.
const char* const kDefaultSpaceNames[] = {"DefaultRGB", "DefaultGray", "DefaultCMYK"};

// The ProcSet names, in the order they are appended.
const char* const kProcSetNames[] = {"PDF", "Text", "ImageB", "ImageC", "ImageI"};

bool IsKind(const GOResource& resource, int32_t kind) {
    return resource.GetKindSet().Intersects(GOObjectKindSet(kind));
}

bool GOResourceManagerIsDict(const GAObject& object) {
    return object.IsValid() && object.GetType() == GAObjectImp::kDict;
}

// Whether a found entry has the PDF type its kind asks for.
bool HasRequiredType(GOResourceManager::Kind kind, const GAObject& object) {
    const int32_t type = object.GetType();
    switch (kind) {
    case GOResourceManager::kColorSpace:
        // A colour space may be a name as well as an array, so only null counts as absent.
        return !object.IsNull();
    case GOResourceManager::kXObject:
        return type == GAObjectImp::kStream;
    case GOResourceManager::kShading:
    case GOResourceManager::kPattern:
        // Tiling patterns and mesh shadings are streams; shading patterns and the simpler shadings
        // are plain dictionaries.
        return type == GAObjectImp::kDict || type == GAObjectImp::kStream;
    default:
        return type == GAObjectImp::kDict;
    }
}

// The factory's resource of an entry found under a kind.
GOResource* ResourceOf(GOResourceManager::Kind kind, const GAObject& object) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    switch (kind) {
    case GOResourceManager::kExtGState:
        return factory.GetExtGStateResource(object);
    case GOResourceManager::kColorSpace:
    case GOResourceManager::kPattern:
        // Patterns come from the same factory call as colour spaces, which is what makes the cast
        // in GetPattern valid.
        return factory.GetColorSpaceResource(object, false);
    case GOResourceManager::kXObject:
        return factory.GetXObjectResource(object);
    case GOResourceManager::kFont:
        return factory.GetFontResource(object);
    case GOResourceManager::kProperties:
        return factory.GetPropertiesResource(object);
    case GOResourceManager::kShading:
        return factory.GetShadingResource(object);
    default:
        return nullptr;
    }
}

// The device and pattern spaces that the factory shares between all documents.
bool IsSharedSpace(const GOResource* resource) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    for (GOColorSpaceResource* shared : {factory.GetDeviceCMYKSpace(), factory.GetDeviceGraySpace(),
                                         factory.GetDeviceRGBSpace(), factory.GetPatternSpace()}) {
        // Identity is compared, not content: a document's own space that equals DeviceRGB is not a
        // shared one.
        if (resource == shared)
            return true;
    }
    return false;
}

GName Interned(const GBuffer& text) {
    GName name;
    name.Assign(text);
    return name;
}

// The prefix and the decimal number without a separator: "GS" and 3 give GS3.
GBuffer NumberedName(const char* prefix, int64_t number) {
    GBuffer name(prefix);
    name += GBuffer(static_cast<long long>(number));
    return name;
}

bool IsDefaultSpaceName(const GBuffer& name) {
    for (const char* candidate : kDefaultSpaceNames) {
        if (name == GBuffer(candidate))
            return true;
    }
    return false;
}

// New objects are made in the manager's document, so there must be one.
const GADoc& RequireDoc(const GADoc& doc) {
    if (!doc.IsValid())
        throw GAException(GAException::kNoContainingDocument);
    return doc;
}

// Called from the constructor's initialiser list. mResources is declared before mDoc, so a wrong
// type is reported before a lacking document.
const GAObject& RequireDict(const GAObject& resources) {
    if (!GOResourceManagerIsDict(resources))
        throw GAExWrongObjectType();
    return resources;
}

} // namespace

GOResourceManager::GOResourceManager(const GAObject& resources)
    : mResources(RequireDict(resources)), mDoc(RequireDoc(resources.GetDoc())) {}

GOResourceManager::GOResourceManager(const GADoc& doc) : mDoc(RequireDoc(doc)) {}

// The order matters: the names borrowed from the parent are withdrawn while mParent is still
// usable, and this manager leaves the parent's child list before an owned parent is deleted.
// Otherwise the parent's destructor would write into this half-destroyed child.
GOResourceManager::~GOResourceManager() {
    ClearCaches();
    ForgetBorrowedNamesInParent();
    // The children outlive us without a parent.
    for (int32_t i = 0; i < mChildren.GetCount(); ++i) {
        mChildren[i]->mParent = nullptr;
        // With the link gone, a surviving child must not try to delete a parent either.
        mChildren[i]->mOwnsParent = false;
    }
    mChildren.RemoveAll();
    GOResourceManager* parent = mParent;
    DetachFromParent();
    if (mOwnsParent)
        delete parent;
}

// The keys are built on the first call and live until the program ends, so the returned reference
// can be held. The index is not checked: kind must be below kKindCount.
const GName& GOResourceManager::GetKindKey(Kind kind) {
    static const GName keys[kKindCount] = {
        GName(kKinds[0].mKey), GName(kKinds[1].mKey), GName(kKinds[2].mKey), GName(kKinds[3].mKey),
        GName(kKinds[4].mKey), GName(kKinds[5].mKey), GName(kKinds[6].mKey),
    };
    return keys[kind];
}

const char* GOResourceManager::GetNamePrefix(Kind kind) {
    return kKinds[kind].mPrefix;
}

// The old parent is deleted only after this manager has left its child list, so that its
// destructor does not reset the links of this manager. Setting the same parent again deletes
// nothing; it re-enters the child list once and can change the ownership flag.
void GOResourceManager::SetParent(GOResourceManager* parent, bool owns) {
    GOResourceManager* old = mParent;
    DetachFromParent();
    if (parent != old && mOwnsParent)
        delete old;
    mParent = parent;
    mOwnsParent = owns;
    if (parent)
        parent->mChildren.Append(this);
}

// Only the parent's list is changed. mParent keeps its old value, so the caller must overwrite it,
// as SetParent does, or be about to go away, as the destructor is.
void GOResourceManager::DetachFromParent() {
    if (!mParent)
        return;
    const int32_t index = mParent->mChildren.IndexOf(this);
    if (index >= 0)
        mParent->mChildren.RemoveAt(index);
}

void GOResourceManager::SetResourcesDict(const GAObject& resources) {
    mResources = resources;
    mModified = 0;
    ClearCaches();
}

// Both directions are emptied together, since a name left in one map without the other could lead
// to an object of a replaced dictionary. Used names, borrowed names and counters are separate
// state and stay.
void GOResourceManager::ClearCaches() {
    mObjectNames.RemoveAll();
    for (auto& cache : mNameCaches)
        cache.RemoveAll();
}

bool GOResourceManager::HasResources() const {
    return GOResourceManagerIsDict(mResources);
}

// --- Lookups

GAObject GOResourceManager::LookupEntry(const GName& kindKey, const GBuffer& name) const {
    // Asks this dictionary alone, neither the caches nor the parent, and builds no resource.
    // SetDefaultSpace relies on that to reach an entry that the factory might reject.
    if (!HasResources())
        return GAObject();
    const GAObject kindDict = GADict(mResources).Get(kindKey);
    if (!GOResourceManagerIsDict(kindDict))
        return GAObject();
    return GADict(kindDict).Get(Interned(name));
}

// Fills both directions: object to name for AddResource, name to object for lookups. If one object
// stands under F1 and F2, both names resolve, but FindName gives the one remembered last.
void GOResourceManager::Remember(Kind kind, const GBuffer& name, const GAObject& object) {
    mObjectNames.Set(object.GetImp(), NamedObject{object, name});
    mNameCaches[kind].Set(name, object);
}

// The pointer leads into mObjectNames and holds only until that map changes, so callers copy the
// name before going on.
const GBuffer* GOResourceManager::FindName(const GAObject& object) const {
    const NamedObject* named = mObjectNames.Find(object.GetImp());
    return named ? &named->mName : nullptr;
}

void GOResourceManager::ForgetObject(const GAObject& object) {
    mObjectNames.Remove(object.GetImp());
}

// Shared by all kinds but colour spaces. A name found in the parent is not cached here; it is
// noted there instead. In a chain of three managers each level notes the name for the one directly
// below, so pruning at any level keeps the entry.
GOResource* GOResourceManager::LookUp(Kind kind, const GBuffer& name) {
    if (const GAObject* cached = mNameCaches[kind].Find(name))
        return ResourceOf(kind, *cached);
    const GAObject entry = LookupEntry(GetKindKey(kind), name);
    // An entry of the wrong type counts as missing and the search moves on to the parent. The
    // resource is built before Remember, so an exception from the factory leaves no trace in the
    // caches.
    if (HasRequiredType(kind, entry)) {
        GOResource* resource = ResourceOf(kind, entry);
        Remember(kind, name, entry);
        return resource;
    }
    if (!mParent)
        throw GOSimpleException(kKinds[kind].mMissingError);
    GOResource* resource = mParent->LookUp(kind, name);
    mParent->NoteBorrowedName(name, this);
    return resource;
}

// Differs from LookUp in that the parent search and the exception are optional. With inherit set,
// the parent receives throwIfMissing too, so the exception comes from the topmost manager. Without
// it, the answer concerns this dictionary alone.
GOColorSpaceResource* GOResourceManager::GetColorSpace(const GBuffer& name, bool throwIfMissing,
                                                       bool inherit) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    if (const GAObject* cached = mNameCaches[kColorSpace].Find(name))
        return factory.GetColorSpaceResource(*cached, false);
    const GAObject entry = LookupEntry(GetKindKey(kColorSpace), name);
    if (!entry.IsNull()) {
        GOColorSpaceResource* space = factory.GetColorSpaceResource(entry, false);
        if (space && IsKind(*space, kKindTilingBase)) {
            // [/Pattern base] names an uncoloured tiling pattern's space.
            space = factory.CreateUncoloredTilingSpace(space);
            // The object of the created space is cached, not the entry, so the next lookup of the
            // name takes the cache path and does not create another space.
            Remember(kColorSpace, name, space->GetPDFObject());
        } else {
            Remember(kColorSpace, name, entry);
        }
        return space;
    }
    if (inherit && mParent) {
        GOColorSpaceResource* space = mParent->GetColorSpace(name, throwIfMissing, true);
        if (space)
            mParent->NoteBorrowedName(name, this);
        return space;
    }
    if (throwIfMissing)
        throw GOSimpleException(kKinds[kColorSpace].mMissingError);
    return nullptr;
}

GOResource* GOResourceManager::GetExtGState(const GBuffer& name) {
    return LookUp(kExtGState, name);
}

GOResource* GOResourceManager::GetFont(const GBuffer& name) {
    return LookUp(kFont, name);
}

GOResource* GOResourceManager::GetXObject(const GBuffer& name) {
    return LookUp(kXObject, name);
}

std::unique_ptr<GOXObject> GOResourceManager::CreateXObjectElement(const GBuffer& name) {
    GOResource* resource = GetXObject(name);
    if (resource == nullptr)
        return nullptr;
    // The general XObject kind is asked last, so a resource that answers to several kinds gets the
    // more specific element. A missing name does not give null here: GetXObject throws first.
    const GOObjectKindSet& kinds = resource->GetKindSet();
    if (kinds.Intersects(GOObjectKindSet(GOImageResource::kKind)))
        return std::make_unique<GOImage>(static_cast<GOImageResource*>(resource));
    if (kinds.Intersects(GOObjectKindSet(GOFormResource::kKind)))
        return std::make_unique<GOForm>(static_cast<GOFormResource*>(resource));
    if (kinds.Intersects(GOObjectKindSet(GOPSXObjectResource::kKind)))
        return std::make_unique<GOPSXObject>(resource);
    if (kinds.Intersects(GOObjectKindSet(GOXObjectResource::kKind)))
        return std::make_unique<GOXObject>(resource);
    return nullptr;
}

GOResource* GOResourceManager::GetProperties(const GBuffer& name) {
    return LookUp(kProperties, name);
}

GOResource* GOResourceManager::GetShading(const GBuffer& name) {
    return LookUp(kShading, name);
}

GOColorSpaceResource* GOResourceManager::GetPattern(const GBuffer& name) {
    return static_cast<GOColorSpaceResource*>(LookUp(kPattern, name));
}

// The four reserved names are compared before the dictionary is consulted, so an entry called
// DeviceRGB is not reached from here. The result for DeviceRGB is the plain device space; a
// DefaultRGB entry has to be asked for through GetDefaultRGB.
GOColorSpaceResource* GOResourceManager::ResolveColorSpace(const GBuffer& name) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    if (name == GBuffer("DeviceCMYK"))
        return factory.GetDeviceCMYKSpace();
    if (name == GBuffer("DeviceRGB"))
        return factory.GetDeviceRGBSpace();
    if (name == GBuffer("DeviceGray"))
        return factory.GetDeviceGraySpace();
    if (name == GBuffer("Pattern"))
        return factory.GetPatternSpace();
    return GetColorSpace(name, true, true);
}

GOColorSpaceResource* GOResourceManager::GetDefaultCMYK() {
    // No exception and no parent: an absent default space is normal and must not be taken from an
    // outer dictionary.
    return GetColorSpace(GBuffer("DefaultCMYK"), false, false);
}

GOColorSpaceResource* GOResourceManager::GetDefaultGray() {
    return GetColorSpace(GBuffer("DefaultGray"), false, false);
}

GOColorSpaceResource* GOResourceManager::GetDefaultRGB() {
    return GetColorSpace(GBuffer("DefaultRGB"), false, false);
}

// --- Borrowed names

void GOResourceManager::NoteBorrowedName(const GBuffer& name, GOResourceManager* child) {
    NameSet* names = mBorrowedNames.Find(child);
    // The set is entered empty and found again, because the name has to be added to the set inside
    // the map, not to a copy.
    if (!names) {
        mBorrowedNames.Set(child, NameSet());
        names = mBorrowedNames.Find(child);
    }
    names->Add(name);
}

void GOResourceManager::ForgetBorrowedNames(GOResourceManager* child) {
    mBorrowedNames.Remove(child);
}

// Marks the names present at the time of the call. BeginContentGeneration empties mUsedNames, so
// this has to be called after it and before EndContentGeneration.
void GOResourceManager::KeepAllEntries() {
    if (!HasResources())
        return;
    // The inner parentheses are needed: without them the line would declare a function.
    GADictIterator kinds((GADict(mResources)));
    GName key;
    GAObject value;
    while (kinds.Next(key, value)) {
        if (!GOResourceManagerIsDict(value))
            continue;
        GADictIterator entries((GADict(value)));
        GName name;
        GAObject entry;
        while (entries.Next(name, entry))
            mUsedNames.Add(name.Text());
    }
}

void GOResourceManager::ForgetBorrowedNamesInParent() {
    if (mParent)
        mParent->ForgetBorrowedNames(this);
}

bool GOResourceManager::IsBorrowedByChild(const GBuffer& name) const {
    // Next gives the first filled slot at or after the index and a negative number when there is
    // none. The same loop form is used for the other dictionaries here.
    for (int32_t i = mBorrowedNames.Next(0); i >= 0; i = mBorrowedNames.Next(i + 1)) {
        if (mBorrowedNames.ValueAt(i).Contains(name))
            return true;
    }
    return false;
}

// --- Adding resources

GBuffer GOResourceManager::AddResource(GOResource* resource) {
    if (!resource)
        return GBuffer();
    // Covers objects met by a lookup, copied by CopyResourcesFrom or added earlier. Marking the
    // name used is essential even though nothing is added, or pruning would drop the entry.
    if (const GBuffer* known = FindName(resource->GetPDFObject())) {
        const GBuffer name = *known;
        mUsedNames.Add(name);
        return name;
    }
    Kind kind;
    // The first match decides. Patterns are asked before colour spaces because the two share a
    // resource class, and a resource of both kinds belongs under Pattern.
    if (IsKind(*resource, kKindPattern))
        kind = kPattern;
    else if (IsKind(*resource, kKindColorSpace))
        kind = kColorSpace;
    else if (IsKind(*resource, kKindExtGState))
        kind = kExtGState;
    else if (IsKind(*resource, kKindFont))
        kind = kFont;
    else if (IsKind(*resource, kKindXObject))
        kind = kXObject;
    else if (IsKind(*resource, kKindShading))
        kind = kShading;
    else if (IsKind(*resource, kKindProperties))
        kind = kProperties;
    else
        return GBuffer();

    bool merged = false;
    if (kind == kExtGState) {
        // A graphics state equal to one met in this generation shares its name.
        const GAObject object = resource->GetPDFObject();
        const auto& cache = mNameCaches[kExtGState];
        for (int32_t i = cache.Next(0); i >= 0; i = cache.Next(i + 1)) {
            const GAObject cached = cache.ValueAt(i);
            if (cached.IsEquivalent(object)) {
                // From here on the cached state stands in for the one passed in, so the FindName
                // below gives its name. If GS1 is cached and an equal state arrives, the result is
                // GS1 and no GS2 is entered.
                resource = ResourceOf(kExtGState, cached);
                merged = true;
                break;
            }
        }
    }
    if (!merged) {
        const GBuffer name = AddUnderUniqueName(resource, GetKindKey(kind), kKinds[kind].mPrefix);
        mNameCaches[kind].Set(name, resource->GetPDFObject());
    }
    // Asked again through the resource, since AddUnderUniqueName may have given it another PDF
    // object.
    const GBuffer* found = FindName(resource->GetPDFObject());
    if (!found)
        return GBuffer();
    const GBuffer name = *found;
    mUsedNames.Add(name);
    return name;
}

GBuffer GOResourceManager::GetNameForResource(GOResource* resource) {
    GBuffer escaped;
    EscapePDFNameBytes(AddResource(resource), escaped);
    return escaped;
}

// Does not check whether the resource already has a name and does not mark the new one used;
// AddResource does both.
GBuffer GOResourceManager::AddUnderUniqueName(GOResource* resource, const GName& kindKey,
                                              const char* prefix) {
    const GADict resources = GetWritableResources();
    GAObject kindObject = resources.Get(kindKey);
    if (!GOResourceManagerIsDict(kindObject)) {
        kindObject = GADict(mDoc, kCreateDirect);
        resources.Put(kindKey, kindObject);
    }
    const GADict kindDict(kindObject);

    // Numbers already taken are stepped over once per generation: the search goes on where the
    // last one of this kind ended. The second candidate lies beyond the entries the kind held
    // when the generation first added to it, so that a kind holding GS1 and GS5 gives GS3
    // before GS2, and one holding CS1 to CS3 gives CS4, CS5, CS6.
    NameCounter* counter = mNameCounters.Find(kindKey);
    if (!counter) {
        mNameCounters.Set(kindKey, NameCounter{0, kindDict.GetCount()});
        counter = mNameCounters.Find(kindKey);
    }
    // With CS1 to CS3 present, mPresent is 3. Number 1 finds CS1 taken and gives CS4, 2 gives CS5,
    // 3 gives CS6; then 4 finds CS4 taken and gives CS7.
    int64_t i = counter->mLast;
    GBuffer candidate;
    for (;;) {
        ++i;
        candidate = NumberedName(prefix, i);
        if (!kindDict.HasKey(Interned(candidate)))
            break;
        candidate = NumberedName(prefix, counter->mPresent + i);
        if (!kindDict.HasKey(Interned(candidate)))
            break;
    }
    counter->mLast = i;

    GAObject object = resource->GetPDFObject();
    // This may turn the local handle into an object of mDoc. The resource must then follow it, or
    // AddResource would not find the name recorded below.
    if (object.MoveToDoc(mDoc, false)) {
        if (IsSharedSpace(resource)) {
            // The factory's shared spaces serve every document: this one gets a copy of the
            // space's name under the new name, and the space stays on the scratch document.
            const GAObject& shared = resource->GetPDFObject();
            mObjectNames.Set(shared.GetImp(), NamedObject{shared, candidate});
        } else {
            resource->ReplacePDFObject(object);
        }
    }
    kindDict.Put(Interned(candidate), object);
    mObjectNames.Set(object.GetImp(), NamedObject{object, candidate});
    return candidate;
}

// Only failures while building the dictionary become error 1111007; what the factory throws passes
// through unchanged. The dictionary is in no resources dictionary until AddResource enters it.
GOResource* GOResourceManager::CreateExtGState() {
    GADict dict;
    try {
        dict = GADict(mDoc, kCreateIndirect);
        dict.Put("Type", GAName(mDoc, GBuffer("ExtGState"), kCreateDirect));
    } catch (const GAException&) {
        throw GOSimpleException(1111007);
    }
    return GOObjectFactory::Instance()->GetExtGStateResource(dict);
}

// --- Default colour spaces

void GOResourceManager::SetDefaultCMYK(GOColorSpaceResource* space) {
    SetDefaultSpace("DefaultCMYK", space);
}

void GOResourceManager::SetDefaultGray(GOColorSpaceResource* space) {
    SetDefaultSpace("DefaultGray", space);
}

void GOResourceManager::SetDefaultRGB(GOColorSpaceResource* space) {
    SetDefaultSpace("DefaultRGB", space);
}

// The old object loses its recorded name first. Otherwise AddResource would still answer
// DefaultRGB for the old space after the entry leads to another one. The new object is cached for
// lookups but gets no entry in mObjectNames here.
void GOResourceManager::SetDefaultSpace(const char* spaceName, GOColorSpaceResource* space) {
    const GBuffer name(spaceName);
    const GName key(spaceName);
    // The object the current default space stands on; taken without building its resource, so
    // that a damaged entry can still be replaced.
    if (const GAObject* cached = mNameCaches[kColorSpace].Find(name))
        ForgetObject(*cached);
    else
        ForgetObject(LookupEntry(GetKindKey(kColorSpace), name));
    mNameCaches[kColorSpace].Remove(name);
    if (space) {
        mNameCaches[kColorSpace].Set(name, space->GetPDFObject());
        const GADict resources = GetWritableResources();
        GAObject spaces = resources.Get(GetKindKey(kColorSpace));
        if (!GOResourceManagerIsDict(spaces)) {
            spaces = GADict(resources.GetDoc(), kCreateDirect);
            resources.Put(GetKindKey(kColorSpace), spaces);
        }
        GADict(spaces).Put(key, space->GetPDFObject());
        return;
    }
    // Removing must not create a dictionary, so GetWritableResources is not used on this path.
    if (!HasResources())
        return;
    const GAObject spaces = GADict(mResources).Get(GetKindKey(kColorSpace));
    if (GOResourceManagerIsDict(spaces))
        GADict(spaces).Remove(key);
}

// --- The resources dictionary

GADict GOResourceManager::GetWritableResources() {
    if (HasResources())
        return GADict(mResources);
    const GADict resources(mDoc, kCreateDirect);
    mResources = resources;
    for (GOResourceManager* ancestor = mParent; ancestor; ancestor = ancestor->mParent) {
        if (ancestor->HasResources()) {
            GAShallowCloneStrategy shallow;
            resources.CopyEntriesFrom(GADict(ancestor->mResources), shallow);
            // The shallow copy still refers to the ancestor's indirect subdictionaries; adding a
            // font to one would change the ancestor too. mResources has to be set before this
            // call, which works on it.
            UnshareResources();
            break;
        }
    }
    mModified = 1;
    return GADict(mResources);
}

void GOResourceManager::UnshareResources() {
    if (!HasResources())
        return;
    // The owner still refers to the old dictionary, hence mModified. Replacing subdictionaries
    // further down needs no flag, as that happens inside mResources.
    if (mResources->IsIndirect()) {
        const GADict copy(mDoc, kCreateDirect);
        GAShallowCloneStrategy shallow;
        copy.CopyEntriesFrom(GADict(mResources), shallow);
        mResources = copy;
        mModified = 1;
    }
    const GADict resources(mResources);
    // Replacements are collected first and entered after the iterator is gone, so the dictionary
    // does not change while it is being walked.
    GDict<GName, GAObject> replacements;
    {
        GADictIterator it(resources);
        GName key;
        GAObject value;
        while (it.Next(key, value)) {
            if (!GOResourceManagerIsDict(value) || !value->IsIndirect())
                continue;
            const GADict copy(mDoc, kCreateDirect);
            GADictIterator entries((GADict(value)));
            GName name;
            GAObject entry;
            while (entries.Next(name, entry)) {
                entry.MoveToDoc(mDoc, false);
                copy.Put(name, entry);
            }
            replacements.Set(key, copy);
        }
    }
    for (int32_t i = replacements.Next(0); i >= 0; i = replacements.Next(i + 1))
        resources.Put(replacements.KeyAt(i), replacements.ValueAt(i));
}

// Needs mResources to be a dictionary already. A subdictionary replaces the one of the same kind
// as a whole, without merging, and keys outside the seven kinds, such as ProcSet, are not taken
// over.
void GOResourceManager::CopyResourcesFrom(const GAObject& source) {
    if (!GOResourceManagerIsDict(source))
        return;
    const GADict from(source);
    for (const Kind kind : kCopyOrder) {
        const GName& key = GetKindKey(kind);
        GAObject kindDict = from.Get(key);
        if (!GOResourceManagerIsDict(kindDict))
            continue;
        GAShallowCloneStrategy shallow;
        kindDict.Clone(shallow, mDoc);
        GADict(mResources).Put(key, kindDict);
        GADictIterator it((GADict(kindDict)));
        GName name;
        GAObject entry;
        // Recording the names lets AddResource reuse the copied entries instead of adding the same
        // objects under new names.
        while (it.Next(name, entry))
            mObjectNames.Set(entry.GetImp(), NamedObject{entry, name.Text()});
    }
}

// --- Content generation

void GOResourceManager::BeginContentGeneration() {
    mUsedNames.RemoveAll();
    // AddResource then merges a graphics state only with those looked up or added after this
    // point. Names of known objects survive in mObjectNames.
    mNameCaches[kExtGState].RemoveAll();
    mNameCounters.RemoveAll();
    if (!mKeepUnused)
        UnshareResources();
    ForgetBorrowedNamesInParent();
}

void GOResourceManager::EndContentGeneration() {
    mNameCounters.RemoveAll();
    if (!HasResources())
        return;
    // What was pruned before a failure stays pruned; the ProcSet is brought in line all the
    // same.
    if (!mKeepUnused) {
        try {
            PruneUnused();
        } catch (const GAException&) {
        }
    }
    try {
        UpdateProcSet();
    } catch (const GAException&) {
    }
}

// Used and borrowed names carry no kind: a used name X1 keeps an X1 in every subdictionary. With
// fonts F1, F2 and F3, where F1 is used and F3 borrowed by a child, the new Font dictionary holds
// F1 and F3.
void GOResourceManager::PruneUnused() {
    for (auto& cache : mNameCaches) {
        // The names are gathered first so that the cache does not change during the walk. Borrowed
        // names can leave the cache as well; their entries stay in the dictionary and are found
        // there again.
        GTable<GBuffer> unused;
        for (int32_t i = cache.Next(0); i >= 0; i = cache.Next(i + 1)) {
            if (!mUsedNames.Contains(cache.KeyAt(i)))
                unused.Append(cache.KeyAt(i));
        }
        for (int32_t i = 0; i < unused.GetCount(); ++i) {
            if (const GAObject* object = cache.Find(unused[i]))
                ForgetObject(*object);
            cache.Remove(unused[i]);
        }
    }

    const GADict resources(mResources);
    const GName& colorSpaceKey = GetKindKey(kColorSpace);
    GDict<GName, GAObject> replacements;
    {
        GADictIterator it(resources);
        GName key;
        GAObject value;
        while (it.Next(key, value)) {
            if (!GOResourceManagerIsDict(value))
                continue;
            // The kept entries go into a new dictionary of the same direct or indirect form, and
            // the old one is not edited. Values that are no dictionaries, such as the ProcSet
            // array, are passed over.
            const GADict kept(mDoc, value->IsIndirect() ? kCreateIndirect : kCreateDirect);
            GADictIterator entries((GADict(value)));
            GName name;
            GAObject entry;
            while (entries.Next(name, entry)) {
                const GBuffer& text = name.Text();
                if (mUsedNames.Contains(text) || IsBorrowedByChild(text) ||
                    (key == colorSpaceKey && IsDefaultSpaceName(text))) {
                    entry.MoveToDoc(mDoc, false);
                    kept.Put(name, entry);
                } else {
                    ForgetObject(entry);
                }
            }
            replacements.Set(key, kept);
        }
    }
    for (int32_t i = replacements.Next(0); i >= 0; i = replacements.Next(i + 1)) {
        const GADict kept(replacements.ValueAt(i));
        // A subdictionary left without entries is removed together with its key.
        if (kept.GetCount() > 0)
            resources.Put(replacements.KeyAt(i), kept);
        else
            resources.Remove(replacements.KeyAt(i));
    }
}

bool GOResourceManager::UpdateProcSet() {
    // Mode 0 completes the ProcSet, 1 removes it and 2 decides by the document's version: 1.3
    // completes it, 2.0 removes it, and 1.7 leaves it as it is.
    int32_t mode = mDoc.GetParams().mWriteProcSet;
    if (mode == 2) {
        int32_t major = 0;
        int32_t minor = 0;
        mDoc.GetVersion(major, minor);
        if (major == 2)
            mode = 1;
        else if (major == 1 && minor >= 0 && minor <= 3)
            mode = 0;
        else
            return false;
    }
    const GName key("ProcSet");
    if (mode == 1) {
        if (!HasResources() || !GADict(mResources).HasKey(key))
            return false;
        GADict(mResources).Remove(key);
        return true;
    }
    if (mode != 0 || !HasResources())
        return false;
    const GADict resources(mResources);
    bool changed = false;
    if (!resources.HasKey(key)) {
        resources.Put(key, GAArray(mDoc, kCreateIndirect));
        changed = true;
    }
    const GAArray procSet = resources.GetArray(key);
    // Only names not yet present are appended, so a second run changes nothing and returns false.
    // Other elements of the array stay.
    for (const char* procName : kProcSetNames) {
        bool present = false;
        for (int32_t i = 0, n = procSet.GetCount(); i < n && !present; ++i) {
            const GAObject element = procSet.Get(i);
            present =
                element.GetType() == GAObjectImp::kName && GAName(element).EqualsChars(procName);
        }
        if (!present) {
            procSet.Append(GAName(mDoc, GBuffer(procName), kCreateDirect));
            changed = true;
        }
    }
    return changed;
}
