#ifndef VESKC_GRAMMAR_H
#define VESKC_GRAMMAR_H
// The parser of descriptions. It reads yyin through the scanner; its actions
// check the description, fill the tables and leave the tree in root.

// Parses the whole input: 0 accepted, 1 ended by a syntax error, 2 the parser
// stack was exhausted.
int yyparse();

// Reports a syntax error on stdout with the line of the lookahead token. After
// a division by zero in a constant expression the run stops instead.
void yyerror(const char* message);

// 1 while the parser holds a lookahead token that it has read but not yet
// shifted (yytext is then that token's text), else 0.
int parser_has_lookahead();

#endif
