/*
 * Supplies the model with its PDF-backed implementation objects and keeps the factory used by the
 * whole process. Each create call gives the caller a new object to own, while the signature
 * support stays with the factory and is only lent out. Instance and SetInstance work on one static
 * holder, which records the current factory and whether it has to be deleted.
 */
#include "model/native/GONativeObjectImpFactory.h"

#include "model/native/GONativeBookmarkImp.h"
#include "model/native/GONativeDigitalSignatureSupportImp.h"
#include "model/native/GONativeDocumentImp.h"
#include "model/native/GONativeOCConfigDictImp.h"
#include "model/native/GONativeOCGroupImp.h"
#include "model/native/GONativeOCPropertiesImp.h"
#include "model/native/GONativePageImp.h"
#include "model/native/GONativeSignatureFieldImp.h"
#include "model/native/GOXMPMetadataImp.h"

#include <new>

namespace {

// Deletes an owned factory at process exit when the model was never ended.
struct Holder {
    GOObjectImpFactory* mFactory = nullptr;
    bool mOwned = false;
    ~Holder() { Clear(); }
    // Deletes only what is owned and then resets both fields, so a second call, such as the one
    // from the destructor, does nothing.
    void Clear() {
        if (mOwned)
            delete mFactory;
        mFactory = nullptr;
        mOwned = false;
    }
};

Holder gHolder;

} // namespace

GONativeObjectImpFactory::GONativeObjectImpFactory() {
    std::unique_ptr<GODigitalSignatureSupportImp> support(new (std::nothrow)
                                                              GONativeDigitalSignatureSupportImp);
    // If the support cannot be allocated the factory still works, and GetDigitalSignatureSupport
    // returns null.
    if (!support)
        return;
    // The holder's storage is allocated before release() runs, so if that allocation throws, the
    // unique_ptr still deletes the support. The count starts at one, for this factory.
    mSupport = new SupportHolder{support.release(), 1};
}

GONativeObjectImpFactory::~GONativeObjectImpFactory() {
    if (!mSupport)
        return;
    if (--mSupport->mCount <= 0) {
        delete mSupport->mObject;
        delete mSupport;
    }
    mSupport = nullptr;
}

std::unique_ptr<GOPageImp> GONativeObjectImpFactory::CreatePageImp(GOPage* page) {
    return std::make_unique<GONativePageImp>(page);
}

std::unique_ptr<GODocumentImp> GONativeObjectImpFactory::CreateDocumentImp(GODocument* document) {
    return std::make_unique<GONativeDocumentImp>(document);
}

std::unique_ptr<GOBookmarkImp> GONativeObjectImpFactory::CreateBookmarkImp(GOBookmark* bookmark) {
    return std::make_unique<GONativeBookmarkImp>(bookmark);
}

std::unique_ptr<GOOCGroupImp> GONativeObjectImpFactory::CreateOCGroupImp(GOOCGroup*) {
    return std::make_unique<GONativeOCGroupImp>();
}

std::unique_ptr<GOOCPropertiesImp>
GONativeObjectImpFactory::CreateOCPropertiesImp(GOOCProperties* properties) {
    return std::make_unique<GONativeOCPropertiesImp>(properties);
}

std::unique_ptr<GOOCConfigDictImp>
GONativeObjectImpFactory::CreateOCConfigDictImp(GOOCConfigDict* config) {
    return std::make_unique<GONativeOCConfigDictImp>(config);
}

std::unique_ptr<GOSignatureFieldImp>
GONativeObjectImpFactory::CreateSignatureFieldImp(GOInteractiveFormField* field) {
    return std::make_unique<GONativeSignatureFieldImp>(field);
}

// The pointer is borrowed: callers must not delete it or keep it beyond the factory's life, and
// must expect null.
GODigitalSignatureSupportImp* GONativeObjectImpFactory::GetDigitalSignatureSupport() {
    return mSupport ? mSupport->mObject : nullptr;
}

std::unique_ptr<GOXMPMetadataImp> GONativeObjectImpFactory::CreateXMPMetadataImp() {
    return std::make_unique<GONativeXMPMetadataImp>();
}

GOObjectImpFactory* GONativeObjectImpFactory::Instance() {
    // Also true after SetInstance was given null, so the next call makes a new owned factory.
    if (gHolder.mFactory == nullptr) {
        gHolder.mFactory = new GONativeObjectImpFactory;
        gHolder.mOwned = true;
    }
    return gHolder.mFactory;
}

void GONativeObjectImpFactory::SetInstance(GOObjectImpFactory* factory, bool owned) {
    // Installing the current factory again changes its ownership and nothing else. Without this
    // early return, Clear would delete an owned factory and the holder would then keep a dangling
    // pointer.
    if (factory == gHolder.mFactory) {
        gHolder.mOwned = owned && factory != nullptr;
        return;
    }
    gHolder.Clear();
    gHolder.mFactory = factory;
    // Null is never recorded as owned, whatever the caller passes.
    gHolder.mOwned = owned && factory != nullptr;
}
