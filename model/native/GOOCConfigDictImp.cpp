/*
 * Gives the abstract interface one home for its virtual destructor.
 */
#include "model/native/GOOCConfigDictImp.h"

GOOCConfigDictImp::~GOOCConfigDictImp() = default;
