/*
 * Keeps the plain settings that the concrete categories share, while the profile choices are left
 * to derived classes. The setters store their values unchecked. Linking works one way: a source
 * override is copied to the target, but a target set afterwards stands until the next source
 * change.
 */
#include "visitors/services/GotColorManagementCategoryDatabase.h"

GotColorManagementCategoryDatabase::GotColorManagementCategoryDatabase(bool linked)
    : mEnabledState(2), mRenderingIntent(0), mSourceOverride(2), mTargetOverride(2),
      mLinked(linked) {}

GotColorManagementCategoryDatabase::~GotColorManagementCategoryDatabase() = default;

void GotColorManagementCategoryDatabase::SetEnabledState(int32_t state) {
    mEnabledState = state;
}

int32_t GotColorManagementCategoryDatabase::GetEnabledState() const {
    return mEnabledState;
}

bool GotColorManagementCategoryDatabase::IsActionListVariant() const {
    return false;
}

void GotColorManagementCategoryDatabase::SetRenderingIntent(int32_t intent) {
    mRenderingIntent = intent;
}

void GotColorManagementCategoryDatabase::SetSourceOverride(int32_t value) {
    mSourceOverride = value;
    if (mLinked)
        mTargetOverride = value;
}

void GotColorManagementCategoryDatabase::SetTargetOverride(int32_t value) {
    mTargetOverride = value;
}

void GotColorManagementCategoryDatabase::SetLinked(bool linked) {
    // Switching the link on copies nothing by itself.
    mLinked = linked;
}
