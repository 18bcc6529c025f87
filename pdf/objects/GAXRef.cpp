#include "pdf/objects/GAXRef.h"

GAXRef::~GAXRef() = default;

int64_t GAXRef::GetObjectExtent(const GAObjectId&) {
    return -1;
}
