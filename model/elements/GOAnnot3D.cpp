/*
 * Hands the dictionary to GOAnnotation, which does all the work.
 */
#include "model/elements/GOAnnot3D.h"

GOAnnot3D::GOAnnot3D(const GADict& dictionary) : GOAnnotation(dictionary) {}
