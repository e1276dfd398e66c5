#include "session.h"

#include <atomic>

#include "halvenor/commands.h"
#include "halvenor/session_handlers.h"
#include "halvenor/tool_actions.h"
#include "halvenor/tool_commands.h"

namespace {

std::atomic<int> sessionContainerSize{kDefaultSessionContainerSize};

using ToolAction = bool (*)(TShContainer*, ClientSocket*, _TPlugin*, _TPMLCmds);

ToolAction actionOf(TToolAction action) {
    switch (action) {
        case TOOL_RUN_CSIM:
            return usract_run_csim;
        case TOOL_RUN_LINKER:
            return usract_run_linker;
        case TOOL_RUN_ADS:
            return usract_run_ads;
        case TOOL_GEN_ADS:
            return usract_gen_ads;
        case TOOL_NONE:
            break;
    }
    return nullptr;
}

void runTool(MiddleWareServer* server, ClientSocket* slot, TShContainer* reply) {
    const ToolAction action = actionOf(getToolAction(slot->cmd));
    if (!action) {
        createPMLErrorCmd(reply, PMLE_CMD_UNKNOWN);
    } else if (!slot->getClient_ID()) {
        createPMLErrorCmd(reply, PMLE_USER_NOT_REGISTERED);
    } else if (_TPlugin* plugin = server->extensions->getPlugin(slot->cmd)) {
        action(reply, slot, plugin, slot->cmd);
    } else {
        createPMLErrorCmd(reply, PMLE_PROGRAM_UNKNOWN);
    }
}

}  // namespace

void setSessionContainerSize(int bytes) { sessionContainerSize = bytes; }

bool dispatchCommand(MiddleWareServer* server, ClientSocket* slot, TShContainer* reply) {
    // Every writer leaves the length 0 when it writes nothing.
    reply->length = 0;
    switch (slot->cmd) {
        case PML_CHECK_CLIENT_VERSION:
            checkClientVersion(server, reply, slot);
            break;
        case LOGIN_CLIENT:
            doLogin(server, reply, slot);
            break;
        case LOGOUT_CLIENT:
            doLogout(server, reply, slot);
            break;
        default:
            runTool(server, slot, reply);
    }
    return reply->length > 0;
}

void endSession(MiddleWareServer* server, ClientSocket* slot) {
    if (const char* id = slot->getClient_ID()) server->users->unRegUser(id);
    slot->releaseClient_ID();
    slot->connection->unaccept();
}

void* runSession(void* args) {
    const TSessionArgs* session = static_cast<TSessionArgs*>(args);
    ClientSocket* slot = session->client;
    // Received parameters point into the receive container, so replies go into another.
    TShContainer received, reply;
    const int size = sessionContainerSize;
    allocShContainer(&received, size);
    allocShContainer(&reply, size);
    if (isShContainerReady(&received) && isShContainerReady(&reply)) {
        while (slot->recvCmd(&received) != 0)
            if (!dispatchCommand(session->server, slot, &reply) || !slot->sendCmd(&reply)) break;
    }
    endSession(session->server, slot);
    releaseShContainer(&received);
    releaseShContainer(&reply);
    slot->isFree = true;
    return nullptr;
}
