#pragma once

#include <map>

#include "core/singleton/MonoSingleton.h"

namespace Vessa {
class Json;
}

/// One game server.
struct BaseServerData {
    int serverId = 1;
    std::string serverAddress;
    std::string serverPort;
    bool isRecommend = false;
    int onlineNum = 0;
    int state = 0;
    int updateTime = 0;
};

/// Trades the user's token for the address of a game server, which goes to `VessaToNative::OnHandleGetToken`. The user
/// hears of a refusal through the scripts' message box.
class ServerListManager : public MonoSingleton<ServerListManager> {
public:
    /// Of the server-list service; the scripts set it.
    std::string ServerUrl;
    /// The last one that was recommended.
    std::string serverAddress;

    // What `ParseServerListData` read last.
    std::string securecode;
    std::map<int, BaseServerData> serverlist;

    void SetRequestServerUrl(std::string url) { ServerUrl = std::move(url); }
    /// Each call makes a request of its own. From now on `token` is masked in the log and the error report.
    void RequestServerListInfo(const std::string& token);
    /// What a request does with the service's reply: logs it without its secrets, and passes on what it says.
    void Receive(std::string_view reply);
    /// Keeps the servers and the "Securecode" of a server list. Raises an `Error` for malformed JSON.
    void ParseServerListData(std::string_view text);

    void Dispose() override { serverlist.clear(); }

    static void Describe(Type<ServerListManager>& type);

private:
    Sequence Request(std::string body);
    void Accept(const Json& reply);
};
