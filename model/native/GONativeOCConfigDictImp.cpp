/*
 * Carries out order changes by calling back into the configuration it was made for; a newly
 * appended group is followed by a reload.
 */
#include "model/native/GONativeOCConfigDictImp.h"

#include "model/resources/GOOCConfigDict.h"

GONativeOCConfigDictImp::GONativeOCConfigDictImp(GOOCConfigDict* config) : mConfig(config) {}

GONativeOCConfigDictImp::~GONativeOCConfigDictImp() = default;

void GONativeOCConfigDictImp::AddToOrder(GOOCGroup* group) {
    mConfig->AppendGroupToOrder(group);
    mConfig->ReloadOrder();
}

void GONativeOCConfigDictImp::WriteOrder() {
    mConfig->WriteOrder();
}
