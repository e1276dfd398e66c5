#ifndef HALVENOR_SESSION_HANDLERS_H
#define HALVENOR_SESSION_HANDLERS_H
// The session commands that run no tool: the client's version check, login
// and logout. Each reads the command last received on the slot and writes its
// reply into reply (never the container the command was received into):
// 1 for a success reply, 0 for an error reply, -1 when no reply could be
// written (the command tables not filled, or reply not set up).
#include "halvenor/client_socket.h"
#include "halvenor/server.h"
#include "vesk/halvenor_export.h"
#include "sordane/container.h"

// One parameter: the server's version gives "CMD_OK", any other text the
// wrong-version error; another parameter count the count error.
HALVENOR_EXPORT int checkClientVersion(MiddleWareServer* server, TShContainer* reply, ClientSocket* client);
// One parameter, the user ID: registered and made the slot's ID. An ID that
// is not a plain name (see tool_actions.h) is refused with PMLE_PARAM_UNKNOWN,
// the logged-in error when the ID is registered already or the slot is logged
// in, and the too-many-users error when the user table is full.
HALVENOR_EXPORT int doLogin(MiddleWareServer* server, TShContainer* reply, ClientSocket* client);
// One parameter, the slot's own ID: unregistered and released. Any other ID,
// and a slot that is not logged in, get the not-registered error.
HALVENOR_EXPORT int doLogout(MiddleWareServer* server, TShContainer* reply, ClientSocket* client);

#endif
