#pragma once

#include "core/containers/GSet.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

class GAArrayImp;
class GAArrayIteratorImp;
class GABoolImp;
class GADict;
class GADictImp;
class GADictIteratorImp;
class GADocImp;
class GAFilter;
class GANameImp;
class GANullImp;
class GANumberImp;
class GAObject;
class GAObjectImp;
class GAStreamImp;
class GAStringImp;
class GAXRef;
class GBuffer;
class GInStream;
class GPathName;
class GString;
template <typename T>
class GTable;

// Through this a document creates its objects. Each create operation that takes a creation
// kind has an in-memory twin that the base implements; a file-backed factory forwards creation
// kind 2 to the twin. Created objects are returned as kind parts that no handle counts yet.
//
// The base keeps every in-memory object it made in a set (one reference each) and, every 5000
// creations, lets go of those that only the set still holds. When more than 5000 objects
// survive a sweep, the next one waits for as many creations as survived.
class GAObjectFactory {
public:
    static constexpr int32_t kSweepInterval = 5000;

    // The document is not counted: it owns the factory.
    explicit GAObjectFactory(GADocImp* doc);
    // Releases every object of the created-object set.
    virtual ~GAObjectFactory();

    GAObjectFactory(const GAObjectFactory&) = delete;
    GAObjectFactory& operator=(const GAObjectFactory&) = delete;

    virtual GAArrayImp* CreateArray(uint32_t creationKind) = 0;
    virtual GAArrayImp* CreateInlineArray();
    virtual GAArrayIteratorImp* CreateArrayIterator(GAArrayImp* array, bool reverse) = 0;
    virtual GAArrayIteratorImp* CreateInlineArrayIterator(GAArrayImp* array, bool reverse);
    virtual GABoolImp* CreateBool(bool value, uint32_t creationKind) = 0;
    virtual GABoolImp* CreateInlineBool(bool value);
    virtual GADictImp* CreateDict(uint32_t creationKind) = 0;
    virtual GADictImp* CreateInlineDict();
    virtual GADictIteratorImp* CreateDictIterator(GADictImp* dict) = 0;
    virtual GADictIteratorImp* CreateInlineDictIterator(GADictImp* dict);
    virtual GANameImp* CreateName(const GBuffer& bytes, uint32_t creationKind) = 0;
    virtual GANameImp* CreateInlineName(const GBuffer& bytes);
    // The shared null object.
    virtual GANullImp* GetNull();
    virtual GANumberImp* CreateNumber(double value, uint32_t creationKind) = 0;
    virtual GANumberImp* CreateInlineNumber(double value);
    virtual GAStringImp* CreateString(const GBuffer& bytes, uint32_t creationKind) = 0;
    virtual GAStringImp* CreateInlineString(const GBuffer& bytes);
    // The operations below belong to file-backed storage; the in-memory side never calls them.
    virtual GAStreamImp* CreateExternalStream(const GADict& dict, const GPathName& path,
                                              const GTable<GAFilter>& filters) = 0;
    virtual GAStreamImp* CreateStream(const GADict& dict, GInStream& data, bool encoded,
                                      const GTable<GAFilter>& filters) = 0;
    virtual GAObject FindEquivalentObject(const GAObject& object) = 0;
    virtual int64_t GetObjectOffset(const GAObjectId& id) = 0;
    virtual void ReleaseUnusedObjects() = 0;
    virtual GAObject ReloadObject(const GAObjectId& id) = 0;
    virtual void GetRevisionXRefs(GTable<GAXRef*>& out) = 0;

    // Use accounting of indirect objects for pins; file-backed factories count the objects they
    // created, the in-memory side has no indirect objects and does nothing.
    virtual void AddUse(const GAObjectId& id);
    virtual void RemoveUse(const GAObjectId& id);
    // The object of an id, loaded when it is not in memory; the null object when unknown.
    virtual GAObject GetObject(const GAObjectId& id);

    // What file-backed objects ask about their own id. The in-memory side has nothing loaded
    // lazily, counts no uses, and compresses nothing.
    // Whether the object of the id is in the factory's table of loaded objects.
    virtual bool IsObjectLoaded(const GAObjectId& id);
    // The count of container entries that refer to a new object, -1 for objects not counted.
    virtual int32_t GetObjectUseCount(const GAObjectId& id);
    // The compression override when one was set, else what the cross-reference says.
    virtual bool IsObjectCompressed(const GAObjectId& id);
    virtual bool IsObjectInXRefStream(const GAObjectId& id);
    // Sets the override for both questions above.
    virtual void SetCompressionOverride(const GAObjectId& id, bool compressed);

    // Text to string bytes under the document's string-encoding setting, then CreateString.
    GAStringImp* CreateTextString(const GString& text, uint32_t creationKind);

    GADocImp* GetDocImp() const { return mDoc; }
    int32_t GetCreatedCount() const { return mCreated.Count(); }
    // Releases every in-memory object nobody else holds, also those that became unheld only
    // because their container went.
    void ReleaseUnheldObjects();

protected:
    // Counts a creation (sweeping every kSweepInterval) before an in-memory object is made.
    void CountCreation();
    // Takes the set's reference to a new in-memory object.
    void Register(GAObjectImp* object);
    // Sweeps now rather than at the next interval: memory ran low.
    void SweepNow();

private:
    void Sweep();

    int32_t mCreationCount;
    GADocImp* mDoc;
    GSet<GAObjectImp*> mCreated;
    int32_t mSweepInterval;
};
