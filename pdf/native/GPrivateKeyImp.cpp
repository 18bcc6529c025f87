/*
 * Defines the key interface's virtual destructor in a single place.
 */
#include "pdf/native/GPrivateKeyImp.h"

GPrivateKeyImp::~GPrivateKeyImp() = default;
