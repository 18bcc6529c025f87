#include "pdf/native/GAEncryptDict.h"

#include "pdf/objects/GAExLowLevel.h"

void ReadEncryptDict(const GADict&, GAEncryptDict&) {
    throw GAExLowLevel(GAException::kLowLevel);
}

void ReadCryptFilters(const GADict&, int32_t&, int32_t&) {
    throw GAExLowLevel(GAException::kLowLevel);
}
