#ifndef VESKD_SESSION_H
#define VESKD_SESSION_H
// One client's session: receive a command, answer it, until the client goes.
#include "halvenor/server.h"
#include "sordane/container.h"

// What the sessions are run with, the same for all of them.
struct TSessionHost {
    // The size of the two containers of a session, which bounds every message
    // it takes or sends: files travel whole inside.
    int containerBytes = 16 * 1024 * 1024;
    // How long a message, once begun, may take to arrive whole.
    int messageTimeoutMs = 300 * 1000;
    // How long a session may go without logging in, from its start whatever
    // arrives meanwhile, and how long a logged-in one may wait for its next
    // message before it is closed. A reply that the client does not take
    // within the same time closes the session too.
    int loginIdleMs = 10 * 1000;
    int sessionIdleMs = 15 * 60 * 1000;
    // Readable once the server stops: a session waiting for a message, in
    // the middle of one or waiting for its client to take a reply ends then,
    // one running a command after its reply. -1: none.
    int stopFd = -1;
};

// Sets what the sessions that start afterwards are run with.
void setSessionHost(const TSessionHost& host);

// An eventfd that every session counts up as its very last step, after it
// freed its slot, so that whoever waits for a slot wakes up; once the server
// stops, the end of every command counts it up too. Made at the first call,
// which the host makes before its first session, and open for the life of
// the process, since a session may still be on its way out when its server
// is gone. -1 when it could not be made.
int sessionEndedFd();

// How many sessions are inside a command at the moment.
int runningCommands();

// The session function the server starts on each slot's thread, with the
// slot's TSessionArgs: each command it receives is answered by
// dispatchCommand, a message that holds a NUL byte with PMLE_PARAM_UNKNOWN.
// It frees the slot and then counts up sessionEndedFd() as its very last steps.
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
