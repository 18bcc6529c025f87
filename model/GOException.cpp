/*
 * Holds the out-of-line destructors of the model's two exception classes.
 */
#include "model/GOException.h"

GOException::~GOException() = default;

GOSimpleException::~GOSimpleException() = default;
