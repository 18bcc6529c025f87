/*
 * Holds the interface's only member that is not pure, its destructor.
 */
#include "report/values/GrValueVisitor.h"

GrValueVisitor::~GrValueVisitor() = default;
