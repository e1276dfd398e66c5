#ifndef VESKC_WRITER_OUTPUT_H
#define VESKC_WRITER_OUTPUT_H
// Output to the model file fw. The writer's lines gather in one large buffer
// that goes to fw in big writes when it is full and when the model is done,
// instead of one formatted write per line. Write errors stay in the stream's
// error flag, which the driver checks when it closes the file.

// Starts the buffer of a model; model_end hands what is left to fw and frees it.
void model_begin();
void model_end();

void model_text(const char* text);
void model_open(const char* tag);                     // "<tag>\n"
void model_close(const char* tag);                    // "</tag>\n"
void model_line(const char* tag, const char* value);  // "<tag>value</tag>\n"
// The same for a value taken from the description as written (a quoted
// name, a text), which may hold '<', '>' or '&': those go out as entities.
void model_line_escaped(const char* tag, const char* value);

#endif
