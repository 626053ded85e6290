/*
 * Describes a distribution channel as an interface with some defaults, and implements it for
 * in-house use. Callers work through the base class: identity comes from the getters, and store,
 * account and payment actions are virtual calls that return no result.
 */
#pragma once

#include <span>
#include <string>

#include "engine/reflect/Value.h"

namespace GameChannel {

enum class ChannelType { Test };

/// The product's identity and services in one distribution channel.
class BaseChannel {
public:
    virtual ~BaseChannel() = default;

    virtual void Init() = 0;
    // The members with a body are defaults that a channel may keep; the pure virtual ones must be
    // supplied before a channel can be constructed.
    virtual void DataTrackInit() {}
    virtual std::string GetCompanyName() const { return "Quillmora"; }
    virtual std::string GetBundleID() const = 0;
    virtual std::string GetProductName() const = 0;
    virtual std::string GetAppName() const { return "Vintora"; }
    virtual bool IsInternalChannel() const { return false; }
    virtual bool IsGooglePlay() const { return false; }
    virtual void DownloadGame(std::span<const Vessa::Value> arguments) = 0;
    virtual void InstallApk() = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void Pay(std::span<const Vessa::Value> arguments) = 0;
};

/// The in-house channel, which has no store, accounts or payments.
class TestChannel : public BaseChannel {
public:
    void Init() override {}
    std::string GetBundleID() const override { return "palmyr.art.app"; }
    std::string GetProductName() const override { return "Vintora"; }
    // The one channel query that differs from its default; `IsGooglePlay` stays false.
    bool IsInternalChannel() const override { return true; }
    // This and the actions below return at once, and nothing tells the caller that no download,
    // login or payment took place.
    void DownloadGame(std::span<const Vessa::Value>) override {}
    void InstallApk() override {}
    void Login() override {}
    void Logout() override {}
    void Pay(std::span<const Vessa::Value>) override {}
};

}  // namespace GameChannel
