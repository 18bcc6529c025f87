#include "model/resources/GOFunction.h"

#include "model/GOCloneStrategy.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

GOFunction::GOFunction(const GAObject& object) : mObject(object) {}

GOFunction::~GOFunction() = default;

bool GOFunction::GetDictOf(const GAObject& object, GADict& dict) {
    switch (object.GetType()) {
    case GAObjectImp::kDict:
        dict = GADict(object);
        return true;
    case GAObjectImp::kStream:
        dict = GAStream(object).GetDict();
        return true;
    default:
        return false;
    }
}

void GOFunction::ReadNumbers(const GAObject& object, GTable<double>& out) {
    const GAArray array(object);
    const int32_t count = array.GetCount();
    out.Reserve(count);
    for (int32_t i = 0; i < count; ++i)
        out.Append(array.GetNumber(i).GetReal());
}

const GTable<double>& GOFunction::GetDomain() const {
    if (mDomain)
        return *mDomain;
    // Read into a table of its own first: a failure must not leave a half-read domain behind.
    auto domain = std::make_unique<GTable<double>>();
    GADict dict;
    if (GetDict(dict))
        ReadNumbers(dict.Get(GName("Domain")), *domain);
    mDomain = std::move(domain);
    return *mDomain;
}

const GTable<double>* GOFunction::GetPDFRange() const {
    if (mPDFRange)
        return mPDFRange.get();
    GADict dict;
    if (!GetDict(dict) || !dict.HasKey(GName("Range")))
        return nullptr;
    auto range = std::make_unique<GTable<double>>();
    ReadNumbers(dict.Get(GName("Range")), *range);
    mPDFRange = std::move(range);
    return mPDFRange.get();
}

GTable<double> GOFunction::GetRange() const {
    const GTable<double>* range = GetPDFRange();
    return range ? *range : GTable<double>();
}

GOFunction* GOFunction::Clone(GOCloneStrategy& strategy) {
    GAObject object = mObject;
    if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy())
        object.Clone(*lowLevel, strategy.GetTargetDoc());
    return GOObjectFactory::Instance()->GetFunction(object);
}
