/*
 * Takes the first IPv4 address found while walking the interfaces in the order Qt lists them, so
 * with several live adapters that order decides.
 */
#include "online/net/LocalAddress.h"

#include "core/base/ErrorTrace.h"

#include <QNetworkInterface>

namespace pistora {

QString LocalIPAddress()
{
    return Guarded("About", 301, QString(), [] {
        const auto interfaces = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface &nic : interfaces) {
            const auto flags = nic.flags();
            if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
                continue;
            for (const QNetworkAddressEntry &entry : nic.addressEntries()) {
                const QHostAddress a = entry.ip();
                // IPv6 entries are passed over; an interface holding only those yields nothing and
                // the next one is tried.
                if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                    return a.toString();
            }
        }
        return QString();
    });
}

} // namespace pistora
