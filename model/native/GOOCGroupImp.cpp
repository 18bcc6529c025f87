/*
 * Defines the interface's virtual destructor, which has nothing to release.
 */
#include "model/native/GOOCGroupImp.h"

GOOCGroupImp::~GOOCGroupImp() = default;
