/*
 * Turns the proxy options into one record for each kind of client, keeps the latest result and
 * passes it to a single listener.
 */
#include "core/model/ProxySettings.h"

#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"

namespace pistora {

namespace {

const char *const Module = "USSALib";

ProxyTargetsType &Applied()
{
    static ProxyTargetsType applied = [] {
        ProxyTargetsType t;
        t.GetHelper.Port = 80;
        return t;
    }();
    return applied;
}

std::function<void(const ProxyTargetsType &)> &Listener()
{
    static std::function<void(const ProxyTargetsType &)> listener;
    return listener;
}

} // namespace

void ApplyProxySettings(const OptionsType &options)
{
    GuardedVoid(Module, 1201, [&] {
        ProxyTargetsType targets;
        targets.Clients.Server = options.ProxyServer;
        targets.Clients.Port = options.ProxyPort;
        targets.Clients.UserName = options.ProxyUserName;
        targets.Clients.Password = options.ProxyPassword;
        // A server of nothing but blanks counts as none for the GET helper, while Clients keeps
        // the text as entered.
        if (!TrimBlanks(options.ProxyServer).isEmpty()) {
            targets.GetHelper = targets.Clients;
        } else {
            targets.GetHelper = ProxyConfigType();
            targets.GetHelper.Port = 80;
        }
        // The result is stored before the listener runs, so a listener that calls
        // AppliedProxySettings already sees the new values.
        Applied() = targets;
        if (Listener())
            Listener()(targets);
    });
}

const ProxyTargetsType &AppliedProxySettings()
{
    return Applied();
}

void SetProxySettingsListener(std::function<void(const ProxyTargetsType &)> listener)
{
    // Replaces the previous listener without calling the new one; settings applied earlier have to
    // be read through AppliedProxySettings.
    Listener() = std::move(listener);
}

} // namespace pistora
