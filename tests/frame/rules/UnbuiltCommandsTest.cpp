/*
 * Holds the table of commands that are not built to one named and described entry per command, and
 * keeps it in step with the README, which must contain each feature phrase and the tip text word
 * for word.
 */
#include "frame/rules/UnbuiltCommands.h"
#include "support/TestFiles.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace pistora;

TEST(UnbuiltCommands, EachCommandIsListedOnceWithWhatIsMissing)
{
    QSet<QString> names;
    for (const UnbuiltCommandType &command : UnbuiltCommands()) {
        SCOPED_TRACE(command.Name.toStdString());
        EXPECT_FALSE(command.Name.isEmpty());
        EXPECT_FALSE(command.What.trimmed().isEmpty());
        EXPECT_FALSE(names.contains(command.Name)) << "listed twice";
        names << command.Name;
        EXPECT_TRUE(IsUnbuiltCommand(command.Name));
    }
    EXPECT_FALSE(IsUnbuiltCommand(QStringLiteral("Save1")));
    EXPECT_FALSE(IsUnbuiltCommand(QString()));
}

TEST(UnbuiltCommands, TheReadmeSaysWhatIsNotBuiltInTheTablesWords)
{
    const QString readme = QString::fromUtf8(test::ReadFixture(QStringLiteral("../README.md")));
    ASSERT_FALSE(readme.isEmpty());
    // The list is written across lines; a phrase may break where the README wraps.
    QString flat = readme;
    flat.replace(u'\n', u' ');
    // One pass only shortens a run, four spaces becoming two, so it repeats until single spaces
    // are left.
    while (flat.contains(QStringLiteral("  ")))
        flat.replace(QStringLiteral("  "), QStringLiteral(" "));
    for (const QString &what : UnbuiltFeatures())
        EXPECT_TRUE(flat.contains(what)) << what.toStdString();
    EXPECT_TRUE(flat.contains(NotAvailableTip()));
}
