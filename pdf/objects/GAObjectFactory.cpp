#include "pdf/objects/GAObjectFactory.h"

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArrayInlineImp.h"
#include "pdf/objects/GAArrayIteratorInlineImp.h"
#include "pdf/objects/GABoolInlineImp.h"
#include "pdf/objects/GADictInlineImp.h"
#include "pdf/objects/GADictIteratorInlineImp.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GANameInlineImp.h"
#include "pdf/objects/GANullImp.h"
#include "pdf/objects/GANumberInlineImp.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAString.h"
#include "pdf/objects/GAStringInlineImp.h"

GAObjectFactory::GAObjectFactory(GADocImp* doc)
    : mCreationCount(0), mDoc(doc), mCreated(5), mSweepInterval(kSweepInterval) {}

GAObjectFactory::~GAObjectFactory() {
    // Taken out of the set first: releasing may reach code that looks at the factory.
    GTable<GAObjectImp*> created;
    created.Reserve(mCreated.Count());
    for (int32_t i = mCreated.Next(0); i >= 0; i = mCreated.Next(i + 1))
        created.Append(mCreated.KeyAt(i));
    mCreated.RemoveAll();
    for (int32_t i = 0; i < created.GetCount(); ++i)
        GAObjectInlineImp::ReleaseLater(created[i]);
}

void GAObjectFactory::CountCreation() {
    if (++mCreationCount >= mSweepInterval) {
        Sweep();
        mCreationCount = 0;
        // A sweep costs the size of the set; while many objects are held, sweeping after a
        // fixed number of creations would make building a large graph quadratic.
        mSweepInterval = mCreated.Count() > kSweepInterval ? mCreated.Count() : kSweepInterval;
    }
}

void GAObjectFactory::Sweep() {
    for (int32_t i = mCreated.Next(0); i >= 0; i = mCreated.Next(i + 1)) {
        GAObjectImp* object = mCreated.KeyAt(i);
        if (object->GetRefCount() != 1)
            continue;
        // The slot is freed in place, so the walk goes on from the next one.
        mCreated.Remove(object);
        GAObjectInlineImp::ReleaseLater(object);
    }
}

void GAObjectFactory::ReleaseUnheldObjects() {
    for (;;) {
        const int32_t before = mCreated.Count();
        if (before == 0)
            break;
        Sweep();
        if (mCreated.Count() >= before)
            break;
    }
    mCreationCount = 0;
}

void GAObjectFactory::SweepNow() {
    Sweep();
    mCreationCount = 0;
}

void GAObjectFactory::Register(GAObjectImp* object) {
    object->AddRef();
    try {
        mCreated.Add(object);
    } catch (...) {
        object->Release();
        throw;
    }
}

GAArrayImp* GAObjectFactory::CreateInlineArray() {
    CountCreation();
    GAArrayInlineImp* array = new GAArrayInlineImp(mDoc->AsObject());
    Register(array);
    return array;
}

GAArrayIteratorImp* GAObjectFactory::CreateInlineArrayIterator(GAArrayImp* array, bool reverse) {
    return new GAArrayIteratorInlineImp(static_cast<GAArrayInlineImp*>(array), reverse);
}

GABoolImp* GAObjectFactory::CreateInlineBool(bool value) {
    CountCreation();
    GABoolInlineImp* boolean = new GABoolInlineImp(mDoc->AsObject(), value);
    Register(boolean);
    return boolean;
}

GADictImp* GAObjectFactory::CreateInlineDict() {
    CountCreation();
    GADictInlineImp* dict = new GADictInlineImp(mDoc->AsObject());
    Register(dict);
    return dict;
}

GADictIteratorImp* GAObjectFactory::CreateInlineDictIterator(GADictImp* dict) {
    return new GADictIteratorInlineImp(static_cast<GADictInlineImp*>(dict));
}

GANameImp* GAObjectFactory::CreateInlineName(const GBuffer& bytes) {
    CountCreation();
    GANameInlineImp* name = new GANameInlineImp(mDoc->AsObject(), bytes);
    Register(name);
    return name;
}

GANullImp* GAObjectFactory::GetNull() {
    return GAObjectImp::GetSharedNull()->AsNull();
}

GANumberImp* GAObjectFactory::CreateInlineNumber(double value) {
    CountCreation();
    GANumberInlineImp* number = new GANumberInlineImp(mDoc->AsObject(), value);
    Register(number);
    return number;
}

GAStringImp* GAObjectFactory::CreateInlineString(const GBuffer& bytes) {
    CountCreation();
    GAStringInlineImp* string = new GAStringInlineImp(mDoc->AsObject(), bytes);
    Register(string);
    return string;
}

void GAObjectFactory::AddUse(const GAObjectId&) {}

void GAObjectFactory::RemoveUse(const GAObjectId&) {}

GAObject GAObjectFactory::GetObject(const GAObjectId&) {
    return GAObject();
}

GAStringImp* GAObjectFactory::CreateTextString(const GString& text, uint32_t creationKind) {
    int32_t encoding = mDoc->GetParams().mStringEncoding;
    if (encoding == 2) {
        int32_t major = 0;
        int32_t minor = 0;
        mDoc->GetVersion(major, minor);
        encoding = major == 1 ? 0 : 1;
    }
    GBuffer bytes;
    GAString::EncodeText(text, encoding, bytes);
    return CreateString(bytes, creationKind);
}

bool GAObjectFactory::IsObjectLoaded(const GAObjectId&) {
    return true;
}

int32_t GAObjectFactory::GetObjectUseCount(const GAObjectId&) {
    return -1;
}

bool GAObjectFactory::IsObjectCompressed(const GAObjectId&) {
    return false;
}

bool GAObjectFactory::IsObjectInXRefStream(const GAObjectId&) {
    return false;
}

void GAObjectFactory::SetCompressionOverride(const GAObjectId&, bool) {}
