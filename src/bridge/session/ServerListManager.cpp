/*
 * Sends the user's token to the server-list service and passes the recommended server's address on
 * to `VessaToNative`. The request runs as a sequence that waits for the reply, logs it and parses
 * it, and the error code then decides between acceptance, a refusal message and nothing further. A
 * reply that is not valid JSON is handled as an empty one. `ParseServerListData` stands apart from
 * this path: it reads a list from a given text into `securecode` and `serverlist`, and lets a
 * parse error through to its caller.
 */
#include "bridge/session/ServerListManager.h"

#include <algorithm>

#include "bridge/analytics/SensorsAnalyticsManager.h"
#include "bridge/host/VessaToNative.h"
#include "core/callbacks/EntityTriggerManager.h"
#include "core/logging/Logger.h"
#include "core/utility/ParsaUtil.h"
#include "engine/base/Text.h"
#include "engine/net/HttpRequest.h"
#include "engine/reflect/Type.h"

namespace {

constexpr int kServerListMessage = 1001;

// The reply's "errorCode".
constexpr int kAccepted = 1;
constexpr int kRefused = 2;

// Ids in the string table.
constexpr int kIncompleteText = 1003;
constexpr int kRefusedText = 1004;
constexpr int kTitleText = 250024;
constexpr int kConfirmText = 250023;
constexpr int kCancelText = 250022;

void ShowMessageBox(int content) {
    GameLogic::EntityTriggerManager::Instance().m_LuaShowMessgeBox(kTitleText, content, kConfirmText, kCancelText);
}

/// The service may send its object inside a JSON string.
std::string Unwrapped(std::string_view reply) {
    // Dropping the backslashes turns an object that was sent as a JSON text back into a plain one,
    // and the next two steps take off the quotes around it. A reply that starts and ends with
    // braces has no such quotes to lose.
    std::string text = ReplaceAll(reply, "\\", "");
    // For a text of nothing but quotes the search gives `npos`, and adding 1 wraps to 0, so
    // everything is erased.
    text.erase(text.find_last_not_of('"') + 1);
    return text.erase(0, text.find_first_not_of('"'));
}

Json ParseReply(std::string_view reply) {
    try {
        return Json::Parse(Unwrapped(reply));
    } catch (const Error&) {
        return {};
    }
}

/// Where the value that begins at `start` ends. A text ends at a quote that is escaped as deeply as its first.
std::size_t EndOfValue(std::string_view reply, std::size_t start) {
    const std::size_t opening = reply.find_first_not_of('\\', start);
    // A number or a word ends before the next comma or closing brace. Where neither follows,
    // `npos` is brought down to the reply's length.
    if (opening == reply.npos || reply[opening] != '"') return std::min(reply.find_first_of(",}", start), reply.size());
    for (std::size_t at = opening; (at = reply.find('"', at + 1)) != reply.npos;) {
        // Counts the backslashes directly before this quote. If the value opened behind one
        // backslash, an inner quote behind three is passed over, and the next quote behind just
        // one ends the value.
        const std::size_t escapes = at - 1 - reply.find_last_not_of('\\', at - 1);
        if (escapes == opening - start) return at + 1;
    }
    // A text that is never closed counts as running to the end, so a reply that was cut short
    // loses its whole tail from the log.
    return reply.size();
}

/// The reply without its secrets. It goes by the text, since a reply that does not parse is logged too.
std::string ForTheLog(std::string_view reply) {
    constexpr std::string_view kKey = "securecode";
    const std::string lowered = ToLower(reply);
    std::string line;
    std::size_t copied = 0;
    // The search resumes behind the last value cut out, so a key name inside that value is not
    // matched. Positions in the lowered copy are used on the original, which needs both to have
    // the same length.
    for (std::size_t key = 0; (key = lowered.find(kKey, std::max(key, copied))) != lowered.npos; key += kKey.size()) {
        const std::size_t colon = reply.find_first_not_of("\\\" \t\r\n", key + kKey.size());
        // Without a colon behind it the word is not a key here, so the text stays and the search
        // moves on.
        if (colon == reply.npos || reply[colon] != ':') continue;
        const std::size_t value = std::min(reply.find_first_not_of(" \t\r\n", colon + 1), reply.size());
        // A reply of {"securecode":"ab12","x":1} comes out as {"securecode":***,"x":1}.
        line.append(reply.substr(copied, value - copied)).append("***");
        copied = EndOfValue(reply, value);
    }
    line = Log::Masked(line.append(reply.substr(copied)));

    // An echoed token may be disguised by escapes, such as "\/".
    const std::string unescaped = ReplaceAll(line, "\\", "");
    return Log::Masked(unescaped) == unescaped ? line : unescaped;
}

const Json* FindRecommended(const std::vector<Json>& servers) {
    const auto found = std::find_if(servers.begin(), servers.end(), [](const Json& server) {
        // The first entry that fits wins. A recommended one without an address is passed over, so
        // a later one can still be chosen.
        return ParsaUtil::GetBool(server, "recommend") && !server["serverAddress"].IsNull();
    });
    // Points into the caller's vector, so it is valid only as long as the parsed reply.
    return found == servers.end() ? nullptr : &*found;
}

BaseServerData ReadServer(const Json& server) {
    return {
        .serverId = ParsaUtil::GetInt(server, "serverId", 1),
        .serverAddress = ParsaUtil::GetString(server, "serverAddress"),
        .serverPort = ParsaUtil::GetString(server, "serverPort"),
        .isRecommend = ParsaUtil::GetBool(server, "recommend"),
        .onlineNum = ParsaUtil::GetInt(server, "onlineNum"),
        .state = ParsaUtil::GetInt(server, "state"),
        .updateTime = ParsaUtil::GetInt(server, "updateTime"),
    };
}

}  // namespace

void ServerListManager::RequestServerListInfo(const std::string& token) {
    // Comes before the request, so that the token is already known to the log when the reply
    // arrives.
    if (!token.empty()) Log::Conceal(token);
    const Json body = Json::Object({{"msgId", kServerListMessage}, {"msgBody", Json::Object({{"token", token}})}});
    StartSequence(Request(body.Dump()));
}

// Takes the body by value because the sequence goes on after its caller has returned, when a
// reference could dangle.
Sequence ServerListManager::Request(std::string body) {
    const auto request = HttpRequest::Post(ServerUrl, std::move(body), "application/json");
    co_await request;
    if (!request->Succeeded()) {
        Logger::LogError(request->ErrorText());
        // `Receive` is not reached, so the earlier address stays and `OnHandleGetToken` is not
        // called.
        co_return;
    }
    Receive(request->Text());
}

void ServerListManager::Receive(std::string_view reply) {
    Logger::Log("OnRequestFinished ==" + ForTheLog(reply));
    const Json parsed = ParseReply(reply);
    const int errorCode = ParsaUtil::GetInt(parsed, "errorCode");
    // A code other than 1 or 2 has no effect beyond the log line above.
    if (errorCode == kRefused) ShowMessageBox(kRefusedText);
    if (errorCode == kAccepted) Accept(parsed);
}

void ServerListManager::Accept(const Json& reply) {
    // The message does not end the acceptance: the session id and the address are still passed on.
    if (ParsaUtil::GetString(reply, "securecode").empty()) ShowMessageBox(kIncompleteText);
    SensorsAnalyticsManager::Instance().session_id = ParsaUtil::GetString(reply, "sessionId");

    const std::vector<Json>* servers = ParsaUtil::GetList(reply, "serverInfoList");
    if (!servers) {
        ShowMessageBox(kIncompleteText);
    } else if (const Json* server = FindRecommended(*servers)) {
        serverAddress = ParsaUtil::GetString(*server, "serverAddress");
    }
    Logger::Log("serverAddress ==" + serverAddress);
    // Without a recommended server in this reply, the address kept from an earlier one is passed
    // on, or an empty text if there was none.
    VessaToNative::Instance().OnHandleGetToken(std::string(serverAddress));
}

void ServerListManager::ParseServerListData(std::string_view text) {
    // Parsing comes before any field is touched, so malformed JSON leaves the previous code and
    // servers in place.
    const Json list = Json::Parse(text);
    securecode = ParsaUtil::GetString(list, "Securecode");
    // Cleared before the list is looked up, so a text without "serverInfoList" leaves no servers
    // from an earlier call.
    serverlist.clear();
    const std::vector<Json>* servers = ParsaUtil::GetList(list, "serverInfoList");
    if (!servers) return;
    for (const Json& entry : *servers) {
        if (!entry.IsObject()) continue;
        const BaseServerData server = ReadServer(entry);
        // Of two entries with the same id the later one stays. Entries without an id share the
        // fallback 1, so they replace each other too.
        serverlist[server.serverId] = server;
    }
}

void ServerListManager::Describe(Type<ServerListManager>& type) {
    DescribeSingleton(type)
        .Field("ServerUrl", &ServerListManager::ServerUrl)
        .Field("serverAddress", &ServerListManager::serverAddress)
        .Field("securecode", &ServerListManager::securecode)
        .Method("SetRequestServerUrl", &ServerListManager::SetRequestServerUrl)
        .Method("RequestServerListInfo", &ServerListManager::RequestServerListInfo)
        .Method("ParseServerListData", &ServerListManager::ParseServerListData);
}
