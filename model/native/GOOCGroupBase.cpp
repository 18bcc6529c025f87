/*
 * Stores the borrowed owner and the dictionary for derived items.
 */
#include "model/native/GOOCGroupBase.h"

GOOCGroupBase::GOOCGroupBase(GOOCProperties* owner, const GADict& dict)
    : mOwner(owner), mDict(dict) {}

GOOCGroupBase::~GOOCGroupBase() = default;
