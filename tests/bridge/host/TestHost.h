#pragma once

#include <functional>
#include <string_view>

#include "bridge/host/HostChannel.h"
#include "engine/base/Immortal.h"

/// Hands the module's requests to the host to a test while this object lives. The channel under it lasts for the run,
/// since the bridge keeps the first that it is given, so no test leaves it a pointer to itself.
class TestHost {
public:
    using Requests = std::function<void(std::string_view method, std::string_view argument)>;

    explicit TestHost(Requests requests) {
        Channel().requests = std::move(requests);
        HostChannel::current = &Channel();
    }
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;
    ~TestHost() { Channel().requests = nullptr; }

private:
    struct Lasting final : HostChannel {
        void Call(std::string_view method, std::string_view argument) override {
            if (requests) requests(method, argument);
        }
        Requests requests;
    };

    static Lasting& Channel() { return Vessa::Immortal<Lasting>(); }
};
