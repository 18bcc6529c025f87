/*
 * Defines the signature interface's virtual destructor in a single place.
 */
#include "pdf/native/GPKCS7Imp.h"

GPKCS7Imp::~GPKCS7Imp() = default;
