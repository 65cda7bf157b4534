/*
 * Collects the bibs of the competitors whose class is not in a fixed list and builds from them the
 * message that tells why the race can't be sent.
 */
#include "frame/rules/USCSAClassCheck.h"

#include "core/base/ErrorTrace.h"

#include <QStringList>

namespace pistora {

bool CheckUSCSAClasses(const SexType &half, QString &message)
{
    // Set before the guarded part, so a failure there leaves this text rather than an empty one.
    message = QStringLiteral("The USCSA classes of the competitors could not be checked, so the race is not sent.");
    return Guarded("Main", 5869, false, [&] {
        static const QStringList Valid{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Individual"),
                                       QStringLiteral("Unscored/Guest")};
        QStringList bibs;
        for (int i = 1; i <= half.NumberComps; ++i)
            if (!Valid.contains(half.Comp[i].USCSAClass))
                bibs << half.Comp[i].Bib;
        if (bibs.isEmpty()) {
            // Removes the text set in advance, so success leaves no message.
            message.clear();
            return true;
        }
        message = QStringLiteral("The following competitors don't have a valid setting\rfor 'USCSA Class' for "
                                 "processing by USCSA. This must be\rcorrected before sending.\r\rBibs: ") +
                  bibs.join(QStringLiteral(", ")) + QStringLiteral("\r\r") +
                  QStringLiteral("Acceptable values for USCSA Class are:") + QStringLiteral("\r") +
                  QStringLiteral("'A'  'B'  'Individual'  'Unscored/Guest'");
        return false;
    });
}

} // namespace pistora
