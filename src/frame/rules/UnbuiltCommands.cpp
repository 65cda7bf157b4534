#include "frame/rules/UnbuiltCommands.h"

namespace pistora {

namespace {

struct Row {
    const char *Name;
    const char *What;
};

// Grouped by what is missing; each text is a phrase of the README's "What it does not do".
const Row Rows[] = {
    // Main menu, Other Options and the tabs' buttons.
    {"HowToUseZVButton", "Zentrova explanation window"},
    // The report pop-up.
    {"StartListoriginal1", "the parallel qualifying start list in its original form"},
};

} // namespace

const QList<UnbuiltCommandType> &UnbuiltCommands()
{
    static const QList<UnbuiltCommandType> commands = [] {
        QList<UnbuiltCommandType> list;
        for (const Row &row : Rows)
            list.append({QString::fromUtf8(row.Name), QString::fromUtf8(row.What)});
        return list;
    }();
    return commands;
}

bool IsUnbuiltCommand(const QString &name)
{
    for (const UnbuiltCommandType &command : UnbuiltCommands())
        if (command.Name == name)
            return true;
    return false;
}

QStringList UnbuiltFeatures()
{
    QStringList features;
    for (const UnbuiltCommandType &command : UnbuiltCommands())
        if (!features.contains(command.What))
            features << command.What;
    return features;
}

QString NotAvailableTip()
{
    return QStringLiteral("Not available in this version");
}

} // namespace pistora
