/* The PDF object grammar. One object is read per parse: the start rule accepts as soon as the
   object is complete, so at most one token after it (the lookahead) is scanned. Objects are
   made through GAParseContext, which keeps those no container holds yet; on failure it releases
   them.

   A token that does not fit inside an array or a dictionary is dropped with what it began (a key
   whose value is bad goes too), and the container goes on after it; the parse is then marked
   damaged. The end of the input, "endobj", "endstream", an object header or "stream" inside a
   container end the object (the scanner reports them as the end of the input, past which no
   recovery reads), and so do too many errors: the parse then fails. */

%code requires {
#include <cstdint>
class GAObjectImp;
class GBuffer;
struct GAParsePair {
    GBuffer* key;
    GAObjectImp* value;
};
}

%code provides {
int gaobjparse();
}

%code {
#include "core/text/GBuffer.h"
#include "pdf/native/GAParseContext.h"

#include <exception>

// Defined with the scanner.
int gaobjlex();
void GAReturnScannerBytes(GBuffer* bytes);

// Syntax errors are reported by the parse's result alone.
static void gaobjerror(const char*) {}

// The state stack starts with room for 200 states and grows up to 10000.
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
// A grown stack comes from the heap, so that it is freed on every way out of the parser.
#define YYSTACK_USE_ALLOCA 0

#define MAKE_OR_ABORT(target, expression)                                                       \
    do {                                                                                        \
        (target) = (expression);                                                                \
        if (!(target))                                                                          \
            YYABORT;                                                                            \
    } while (0)

#define NOTE_DAMAGE_OR_ABORT()                                                                  \
    do {                                                                                        \
        if (!GAParseContext::NoteDamage())                                                      \
            YYABORT;                                                                            \
    } while (0)
}

%define api.prefix {gaobj}
%define parse.error simple

%union {
    int64_t integer;
    double real;
    GBuffer* bytes;
    GAObjectImp* object;
    GAParsePair pair;
}

%token <integer> INTEGEROBJ "integer"
%token <real> REALOBJ "real"
%token <integer> INDIRECT_OBJECT "obj"
%token <integer> INDIRECT_REFERENCE_OBJECT "R"
%token <bytes> STRINGLIT "string"
%token <bytes> HEXSTRINGLIT "hex string"
%token <bytes> NAME "name"
%token <integer> STREAMLIT "stream"
%token BEGINARRAY ENDARRAY BEGINDICT ENDDICT TRUEOBJ FALSEOBJ NULLOBJ ENDOBJLIT ENDSTREAMLIT
%token LEXERROR LEXEOF
/* "stream" glued to other letters: no keyword, an error wherever it is met. */
%token BADSTREAMLIT
/* "stream" followed by other white space than spaces before its end of line, or by none. */
%token <integer> RECOVEREDSTREAMLIT "damaged stream"

%type <object> pdf_object pdf_name pdf_array_obj pdf_stream_obj pdf_indirect_obj
%type <object> pdf_indirect_reference_obj pdf_dictionary_obj array_elements
%type <object> dict_entries top_level_object indirect_content
%type <pair> name_val_pair

/* Byte strings not yet taken by an action go back to the scanner when the parser drops them.
   Objects do not: the context's pending list owns them. */
%destructor { GAReturnScannerBytes($$); } <bytes>
%destructor { GAReturnScannerBytes($$.key); } <pair>

%start parse_one_pdf_object

%%

parse_one_pdf_object
    : top_level_object {
          /* "stream" glued to other letters right after the object: the data of what may have
             been a stream cannot be found, so the object stands alone, damaged. Any other
             lookahead, whatever it is, does not concern the object. */
          if (yychar == BADSTREAMLIT)
              NOTE_DAMAGE_OR_ABORT();
          GAParseContext::Accept($1);
          YYACCEPT;
      }
    | error { YYABORT; }
    ;

/* Streams and indirect objects stand only at the top: a container holds direct objects and
   references, so "N G obj" or a stream inside an array or dictionary is no object. */
top_level_object
    : pdf_object
    | pdf_stream_obj
    | pdf_indirect_obj
    ;

indirect_content
    : pdf_object
    | pdf_stream_obj
    ;

pdf_object
    : INTEGEROBJ { MAKE_OR_ABORT($$, GAParseContext::MakeNumber(static_cast<double>($1))); }
    | REALOBJ { MAKE_OR_ABORT($$, GAParseContext::MakeNumber($1)); }
    | STRINGLIT { MAKE_OR_ABORT($$, GAParseContext::MakeString($1, false)); }
    | pdf_indirect_reference_obj
    | pdf_array_obj
    | pdf_dictionary_obj
    | HEXSTRINGLIT { MAKE_OR_ABORT($$, GAParseContext::MakeString($1, true)); }
    | FALSEOBJ { MAKE_OR_ABORT($$, GAParseContext::MakeBool(false)); }
    | TRUEOBJ { MAKE_OR_ABORT($$, GAParseContext::MakeBool(true)); }
    | NULLOBJ { MAKE_OR_ABORT($$, GAParseContext::MakeNull()); }
    | pdf_name
    ;

pdf_name
    : NAME { MAKE_OR_ABORT($$, GAParseContext::MakeName($1)); }
    ;

/* A container is made with its first element, so that objects waiting for their container
   (keys, open containers) stay few in the pending list. */
array_elements
    : pdf_object {
          GAObjectImp* array;
          MAKE_OR_ABORT(array, GAParseContext::MakeArray());
          MAKE_OR_ABORT($$, GAParseContext::AppendToArray(array, $1));
      }
    | error {
          NOTE_DAMAGE_OR_ABORT();
          MAKE_OR_ABORT($$, GAParseContext::MakeArray());
      }
    | array_elements pdf_object { MAKE_OR_ABORT($$, GAParseContext::AppendToArray($1, $2)); }
    | array_elements error {
          NOTE_DAMAGE_OR_ABORT();
          $$ = $1;
      }
    ;

pdf_array_obj
    : BEGINARRAY ENDARRAY {
          GAParseContext::LeaveContainer();
          MAKE_OR_ABORT($$, GAParseContext::MakeArray());
      }
    | BEGINARRAY array_elements ENDARRAY {
          GAParseContext::LeaveContainer();
          $$ = $2;
      }
    ;

pdf_stream_obj
    : pdf_dictionary_obj STREAMLIT { MAKE_OR_ABORT($$, GAParseContext::MakeStream($1, $2)); }
    | pdf_dictionary_obj RECOVEREDSTREAMLIT {
          NOTE_DAMAGE_OR_ABORT();
          MAKE_OR_ABORT($$, GAParseContext::MakeStream($1, $2));
      }
    ;

/* The header is known before the content is read, so the content's objects are made with its
   number (see GAParseContext::BeginIndirect). */
pdf_indirect_obj
    : INTEGEROBJ INDIRECT_OBJECT { GAParseContext::BeginIndirect($1, $2); } indirect_content {
          MAKE_OR_ABORT($$, GAParseContext::MakeIndirect($1, $2, $4));
      }
    ;

pdf_indirect_reference_obj
    : INTEGEROBJ INDIRECT_REFERENCE_OBJECT {
          MAKE_OR_ABORT($$, GAParseContext::MakeReference($1, $2));
      }
    ;

pdf_dictionary_obj
    : BEGINDICT ENDDICT {
          GAParseContext::LeaveContainer();
          MAKE_OR_ABORT($$, GAParseContext::MakeDict());
      }
    | BEGINDICT dict_entries ENDDICT {
          GAParseContext::LeaveContainer();
          $$ = $2;
      }
    ;

dict_entries
    : name_val_pair {
          /* An abort leaves the symbols of this rule to the action: the key is freed here. */
          GAObjectImp* dict = GAParseContext::MakeDict();
          if (!dict) {
              GAReturnScannerBytes($1.key);
              YYABORT;
          }
          MAKE_OR_ABORT($$, GAParseContext::PutIntoDict(dict, $1.key, $1.value));
      }
    | error {
          NOTE_DAMAGE_OR_ABORT();
          MAKE_OR_ABORT($$, GAParseContext::MakeDict());
      }
    | dict_entries name_val_pair {
          MAKE_OR_ABORT($$, GAParseContext::PutIntoDict($1, $2.key, $2.value));
      }
    | dict_entries error {
          NOTE_DAMAGE_OR_ABORT();
          $$ = $1;
      }
    ;

/* A key is no object of its own: its bytes go straight into the dictionary's key. It counts
   against the objects waiting for their container all the same (see GAParseContext::HoldKey). */
name_val_pair
    : NAME {
          if (!GAParseContext::HoldKey(*$1))
              YYABORT;
      } pdf_object { $$.key = $1; $$.value = $3; }
    ;

%%
