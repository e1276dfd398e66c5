#include "halvenor/session_handlers.h"

#include <cstring>

#include "halvenor/commands.h"
#include "user_paths.h"

namespace {

int succeed(TShContainer* reply) { return createMiddleWareCmd(CMD_OK, reply, 0, nullptr) ? 1 : -1; }

int refuseWith(TShContainer* reply, _TPMLError e) { return createPMLErrorCmd(reply, e) ? 0 : -1; }

}  // namespace

int checkClientVersion(MiddleWareServer* server, TShContainer* reply, ClientSocket* client) {
    if (client->paramCount != 1) return refuseWith(reply, PMLE_PARAM_COUNT);
    if (std::strcmp(client->params[0], server->getProgramVersion()) != 0) return refuseWith(reply, PMLE_WRONG_VERSION);
    return succeed(reply);
}

int doLogin(MiddleWareServer* server, TShContainer* reply, ClientSocket* client) {
    if (client->paramCount != 1) return refuseWith(reply, PMLE_PARAM_COUNT);
    // One user per session: a second login would leave the first one registered.
    if (client->getClient_ID()) return refuseWith(reply, PMLE_USER_LOGGED_IN);
    const char* id = client->params[0];
    // The ID names the user's directory: one that is no plain name never logs in.
    if (!isPlainName(id)) return refuseWith(reply, PMLE_PARAM_UNKNOWN);
    switch (server->users->regUser(id)) {
        case kUserRegistered:
            break;
        case kUserAlreadyRegistered:
            return refuseWith(reply, PMLE_USER_LOGGED_IN);
        default:
            return refuseWith(reply, PMLE_TOO_MANY_USERS);
    }
    client->setClient_ID(id);
    const int result = succeed(reply);
    if (result < 0) {  // a login the client is never told of does not stay
        server->users->unRegUser(id);
        client->releaseClient_ID();
    }
    return result;
}

int doLogout(MiddleWareServer* server, TShContainer* reply, ClientSocket* client) {
    if (client->paramCount != 1) return refuseWith(reply, PMLE_PARAM_COUNT);
    const char* own = client->getClient_ID();
    if (!own || std::strcmp(own, client->params[0]) != 0 || server->users->unRegUser(own) != kUserRegistered)
        return refuseWith(reply, PMLE_USER_NOT_REGISTERED);
    client->releaseClient_ID();
    return succeed(reply);
}
