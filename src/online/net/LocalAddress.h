#pragma once

#include <QString>

namespace pistora {

// The computer's IPv4 address as dotted text: the first address of an interface that is up and
// not the loopback; "" when there is none.
QString LocalIPAddress();

} // namespace pistora
