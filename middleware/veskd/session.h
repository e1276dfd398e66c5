#ifndef VESKD_SESSION_H
#define VESKD_SESSION_H
// One client's session: receive a command, answer it, until the client goes.
#include "halvenor/server.h"
#include "sordane/container.h"

// The size of the two containers of a session, which bounds every message it
// takes or sends: files travel whole inside.
constexpr int kDefaultSessionContainerSize = 16 * 1024 * 1024;

// Sets the container size for the sessions that start afterwards.
void setSessionContainerSize(int bytes);

// The session function the server starts on each slot's thread, with the
// slot's TSessionArgs. It frees the slot as its very last step.
void* runSession(void* args);

// Writes the answer to the command last received on slot into reply: the
// version check, login and logout to their handlers; a tool command, once
// logged in, to its tool action with the command's plugin; before a login
// the not-registered error, without a plugin the unknown-program error; any
// other command the unknown-command error. False when no answer could be written.
bool dispatchCommand(MiddleWareServer* server, ClientSocket* slot, TShContainer* reply);

// What a session leaves behind: logs the user out, releases the client ID and
// closes the connection, in this order; freeing the slot is left to the caller.
void endSession(MiddleWareServer* server, ClientSocket* slot);

#endif
