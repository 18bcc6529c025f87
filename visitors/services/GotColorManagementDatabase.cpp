/*
 * Stores the shared settings as plain values. No setter checks its argument or copies between
 * general and image data; that copying is left to the pure virtual methods a subclass supplies.
 */
#include "visitors/services/GotColorManagementDatabase.h"

GotColorManagementDatabase::GotColorManagementDatabase(bool allObjectsSame)
    : mAllObjectsSame(allObjectsSame), mEngineType(0), mBlackPointCompensation(false) {}

GotColorManagementDatabase::~GotColorManagementDatabase() = default;

void GotColorManagementDatabase::SetAllObjectsSame(bool same) {
    mAllObjectsSame = same;
}

void GotColorManagementDatabase::SetEngineType(int32_t engineType) {
    mEngineType = engineType;
}

void GotColorManagementDatabase::SetBlackPointCompensation(bool compensate) {
    mBlackPointCompensation = compensate;
}
