#pragma once

#include "core/containers/GDict.h"
#include "pdf/native/GAArrayIteratorNativeImp.h"
#include "pdf/native/GAArrayNativeImp.h"
#include "pdf/native/GADictIteratorNativeImp.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocInlineImp.h"
#include "pdf/objects/GAObjectId.h"
#include "pdf/objects/GAObjectInlineFactory.h"

#include <memory>

// Until the file-backed factory exists, a factory that holds file-backed objects as if it had
// loaded them from a file, with the per-id answers they ask of it (loaded table, use counts of
// new objects, compression as read and overridden, offsets).
class GANativeTestFactory : public GAObjectInlineFactory {
public:
    explicit GANativeTestFactory(GADocInlineImp* doc) : GAObjectInlineFactory(doc) {}
    ~GANativeTestFactory() override {
        // Loaded objects may refer to each other: empty them before letting go.
        for (int32_t slot = mLoaded.Next(0); slot >= 0; slot = mLoaded.Next(slot + 1)) {
            if (GAObjectNativeImp* native =
                    GAObjectNativeImp::FromObject(mLoaded.ValueAt(slot).GetImp()))
                native->ReleaseContents();
        }
    }

    // Makes an object part of the file: indirect with the id, bound to the document, loaded.
    template <class T>
    T* AddLoaded(T* object, uint32_t number, uint16_t generation = 0) {
        object->SetReference(number, generation);
        object->SetDoc(GetDocImp());
        mLoaded.Set(GAObjectId{number, generation}, GAObject::Attach(object));
        return object;
    }
    // As AddLoaded, for an object the factory created new: its uses are counted.
    template <class T>
    T* AddNew(T* object, uint32_t number) {
        mUses.Set(GAObjectId{number, 0}, 0);
        return AddLoaded(object, number);
    }
    // Forgets an object, as a trimmed cache does.
    void Unload(uint32_t number, uint16_t generation = 0) {
        mLoaded.Remove(GAObjectId{number, generation});
    }
    void SetReadFromXRefStream(uint32_t number, bool compressed) {
        mFromXRefStream.Set(GAObjectId{number, 0}, compressed);
    }
    void SetOffset(uint32_t number, uint16_t generation, int64_t offset) {
        mOffsets.Set(GAObjectId{number, generation}, offset);
    }
    bool HasOverride(uint32_t number) const {
        return mOverrides.Find(GAObjectId{number, 0}) != nullptr;
    }

    GAObject GetObject(const GAObjectId& id) override {
        const GAObject* object = mLoaded.Find(id);
        return object ? *object : GAObject();
    }
    bool IsObjectLoaded(const GAObjectId& id) override { return mLoaded.Find(id) != nullptr; }
    void AddUse(const GAObjectId& id) override {
        if (int32_t* uses = mUses.Find(id))
            ++*uses;
    }
    void RemoveUse(const GAObjectId& id) override {
        if (int32_t* uses = mUses.Find(id))
            --*uses;
    }
    int32_t GetObjectUseCount(const GAObjectId& id) override {
        const int32_t* uses = mUses.Find(id);
        return uses ? *uses : -1;
    }
    bool IsObjectCompressed(const GAObjectId& id) override {
        if (const bool* wish = mOverrides.Find(id))
            return *wish;
        const bool* compressed = mFromXRefStream.Find(id);
        return compressed && *compressed;
    }
    bool IsObjectInXRefStream(const GAObjectId& id) override {
        if (const bool* wish = mOverrides.Find(id))
            return *wish;
        return mFromXRefStream.Find(id) != nullptr;
    }
    void SetCompressionOverride(const GAObjectId& id, bool compressed) override {
        mOverrides.Set(id, compressed);
    }
    int64_t GetObjectOffset(const GAObjectId& id) override {
        const int64_t* offset = mOffsets.Find(id);
        return offset ? *offset : -1;
    }
    GAArrayIteratorImp* CreateArrayIterator(GAArrayImp* array, bool reverse) override {
        if (!array->AsObject()->IsInline())
            return new GAArrayIteratorNativeImp(static_cast<GAArrayNativeImp*>(array), reverse);
        return GAObjectInlineFactory::CreateArrayIterator(array, reverse);
    }
    GADictIteratorImp* CreateDictIterator(GADictImp* dict) override {
        if (!dict->AsObject()->IsInline())
            return new GADictIteratorNativeImp(static_cast<GADictNativeImp*>(dict));
        return GAObjectInlineFactory::CreateDictIterator(dict);
    }

private:
    GDict<GAObjectId, GAObject> mLoaded;
    GDict<GAObjectId, int32_t> mUses;
    GDict<GAObjectId, bool> mFromXRefStream;
    GDict<GAObjectId, bool> mOverrides;
    GDict<GAObjectId, int64_t> mOffsets;
};

class GANativeTestDocImp : public GADocInlineImp {
public:
    GANativeTestDocImp() : mFactory(std::make_unique<GANativeTestFactory>(this)) {}

    GAObjectFactory* GetObjectFactory() override { return mFactory.get(); }
    void ReleaseResources() override {
        GADocInlineImp::ReleaseResources();
        mFactory.reset();
    }
    GANativeTestFactory* GetTestFactory() { return mFactory.get(); }

private:
    std::unique_ptr<GANativeTestFactory> mFactory;
};

// A document holding file-backed objects for one test, closed at the end.
struct GANativeTestDoc {
    GANativeTestDoc() : mImp(new GANativeTestDocImp) {
        mImp->Open();
        mDoc = GADoc(static_cast<GADocImp*>(mImp));
        mImp->SetModified(false);
    }
    ~GANativeTestDoc() { mDoc.Close(); }
    GANativeTestDoc(const GANativeTestDoc&) = delete;
    GANativeTestDoc& operator=(const GANativeTestDoc&) = delete;

    GANativeTestFactory& Factory() { return *mImp->GetTestFactory(); }
    bool IsModified() { return mImp->IsModified(); }
    GADocImp* Imp() { return mImp; }

    // A direct object of the document in no container.
    template <class T>
    T* Direct(T* object) {
        object->SetDoc(mImp);
        return object;
    }

    GANativeTestDocImp* mImp;
    GADoc mDoc;
};
