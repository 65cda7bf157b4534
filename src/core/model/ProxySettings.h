#pragma once

// The proxy the program's HTTP clients go through, as a plain record: the options say what the
// user set, ApplyProxySettings turns them into what each kind of client is given, and the HTTP
// layer reads the result (or is told through the listener) without the core knowing any client.

#include <QString>
#include <QtGlobal>

#include <functional>

namespace pistora {

struct OptionsType;

struct ProxyConfigType {
    QString Server; // empty = no proxy
    qint32 Port = 0;
    QString UserName;
    QString Password;
    bool operator==(const ProxyConfigType &) const = default;
};

struct ProxyTargetsType {
    // The live-results clients and the client of list downloads and update checks: the options
    // as they stand.
    ProxyConfigType Clients;
    // The plain GET helper: the options when a server is set, otherwise no proxy on port 80 and no
    // credentials.
    ProxyConfigType GetHelper;
    bool operator==(const ProxyTargetsType &) const = default;
};

// Passes the proxy options to the HTTP clients. Called after the defaults are read, when the
// options dialog is confirmed and when an HTTP client is created.
void ApplyProxySettings(const OptionsType &options);

// What the last ApplyProxySettings gave (no proxy before the first).
const ProxyTargetsType &AppliedProxySettings();

// The HTTP layer's hook: called with the new settings at every ApplyProxySettings. An empty
// function removes it.
void SetProxySettingsListener(std::function<void(const ProxyTargetsType &)> listener);

} // namespace pistora
