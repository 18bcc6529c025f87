#pragma once

#include <cstdint>

class GString;
class GvOperatorGraph;

// The one-line text form of a calculation-based variable's graph, such as
// "[Width] * 2 + ( [Bleed] Mod 3 )": numbers, bracketed references, "+", "-", "*", "/", "Mod",
// negation and parentheses. Positions count UTF-16 units.

// The kind of the last token the reader took.
enum GvCalculationTokenKind : int32_t {
    kGvCalculationOperator = 0, // a two-operand operator or a negation
    kGvCalculationReference = 1,
    kGvCalculationNumber = 2, // also the kind before any token
    kGvCalculationOpening = 3,
    kGvCalculationClosing = 4,
};

// Replaces the graph's content, in one assignment, by the graph of the text; a text that is no
// valid expression (the empty one and one ending in an operator included) leaves a single
// save-impossible node.
void SetCalculationText(GvOperatorGraph& graph, const GString& text);
// Prints the graph from its root; false without a single root or with a node that has no text
// form (the text is then not meaningful).
bool GetCalculationText(const GvOperatorGraph& graph, GString& text);
// Reads the text into the graph, whose content is replaced only when the whole text is a valid
// expression; reports the kind and start of the last token read.
bool ParseCalculationText(GvOperatorGraph& graph, const GString& text, int32_t& lastKind,
                          int32_t& lastPosition);
// Runs the token reader alone: true when every token was accepted in its place. The text need
// not be a whole expression ("[a] +" passes).
bool InspectCalculationText(const GString& text, int32_t& lastKind, int32_t& lastPosition);
// "[" + the name with "\" and "]" escaped by a backslash + "]".
void MakeVariableReference(const GString& name, GString& text);
