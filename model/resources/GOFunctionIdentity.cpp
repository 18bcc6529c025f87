/*
 * Evaluation replaces the output with a copy of the input, except when both are one table, which
 * clearing would empty.
 */
#include "model/resources/GOFunctionIdentity.h"

GOFunctionIdentity::GOFunctionIdentity(const GAObject& name) : GOFunction(name) {}

GOFunctionIdentity::~GOFunctionIdentity() = default;

void GOFunctionIdentity::Evaluate(const GTable<double>& input, GTable<double>& output) {
    if (&input == &output)
        return;
    output.RemoveAll();
    output.AppendArray(input.GetElements(), input.GetCount());
}
