#pragma once

// The check before a half's results go to the collegiate association: every competitor must carry
// one of its classes, exactly as written.

#include "core/model/RaceData.h"

#include <QString>

namespace pistora {

// True when every competitor of `half` has the USCSA class "A", "B", "Individual" or
// "Unscored/Guest". Otherwise false with the message to show in `message`: the bibs of the
// others, or, when the check itself failed, that it could not be made (an unchecked list is
// never sent).
bool CheckUSCSAClasses(const SexType &half, QString &message);

} // namespace pistora
