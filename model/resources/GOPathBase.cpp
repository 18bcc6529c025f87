#include "model/resources/GOPathBase.h"

#include "model/GOSubPath.h"

GOPathBase::~GOPathBase() {
    for (int32_t i = mSubPaths.GetCount() - 1; i >= 0; --i)
        delete mSubPaths[i];
}

void GOPathBase::AddSubPath(GOSubPath* subPath) {
    mSubPaths.Append(subPath);
    subPath->SetOwnerPath(this);
}

int32_t GOPathBase::GetSubPathCount() const {
    return mSubPaths.GetCount();
}

GOSubPath* GOPathBase::GetSubPath(int32_t index) const {
    return mSubPaths[index];
}

int32_t GOPathBase::IndexOfSubPath(const GOSubPath* subPath) const {
    for (int32_t i = 0; i < mSubPaths.GetCount(); ++i)
        if (mSubPaths[i] == subPath)
            return i;
    return -1;
}

GOSubPath* GOPathBase::RemoveSubPath(GOSubPath* subPath) {
    const int32_t index = IndexOfSubPath(subPath);
    if (index < 0)
        return nullptr;
    mSubPaths.RemoveAt(index);
    subPath->SetOwnerPath(nullptr);
    return subPath;
}

void GOPathBase::DeleteSubPath(GOSubPath* subPath) {
    delete RemoveSubPath(subPath);
}
