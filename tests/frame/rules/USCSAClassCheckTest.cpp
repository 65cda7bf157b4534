/*
 * Exercises the class check that precedes a send to USCSA: a list passes, or yields a message
 * naming the bibs to correct. HalfWithClasses builds a half from class strings, and each case
 * compares both the result and the whole message. The second test makes the check itself fail,
 * which must also block the send.
 */
#include "frame/rules/USCSAClassCheck.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pistora;

namespace {

std::unique_ptr<SexType> HalfWithClasses(const QStringList &classes)
{
    auto half = std::make_unique<SexType>();
    ClearSexHalf(*half);
    for (const QString &c : classes) {
        ++half->NumberComps;
        // Bibs start at 11, so a bib in the message cannot be mistaken for a position: the second
        // class belongs to bib 12.
        half->Comp[half->NumberComps].Bib = QString::number(10 + half->NumberComps);
        half->Comp[half->NumberComps].USCSAClass = c;
    }
    return half;
}

} // namespace

TEST(CheckUSCSAClasses, OnlyTheFourClassesExactlyAsWrittenPass)
{
    // Case and spaces count, so "a" and " B" are rejected, while an empty list passes. Rejected
    // bibs are named in list order.
    const struct {
        QStringList Classes;
        const char *Bibs; // nullptr when the check passes
    } cases[] = {
        {{"A", "B", "Individual", "Unscored/Guest"}, nullptr},
        {{}, nullptr},
        {{"A", "a", "B"}, "12"},
        {{"", "A", " B", "individual", "Unscored/Guest "}, "11, 13, 14, 15"},
        {{"Unscored", "Guest", "A"}, "11, 12"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Classes.join(u'|').toStdString());
        const std::unique_ptr<SexType> half = HalfWithClasses(c.Classes);
        QString message;
        const bool passed = CheckUSCSAClasses(*half, message);
        EXPECT_EQ(passed, c.Bibs == nullptr);
        if (c.Bibs == nullptr) {
            EXPECT_TRUE(message.isEmpty());
            continue;
        }
        EXPECT_EQ(message, QStringLiteral("The following competitors don't have a valid setting\rfor 'USCSA Class' for "
                                          "processing by USCSA. This must be\rcorrected before sending.\r\rBibs: ") +
                               QString::fromLatin1(c.Bibs) +
                               QStringLiteral("\r\rAcceptable values for USCSA Class are:\r'A'  'B'  'Individual'  "
                                              "'Unscored/Guest'"));
    }
}

TEST(CheckUSCSAClasses, ACheckThatFailsStopsTheSendAndSaysSo)
{
    ClearErrorTrace();
    // Switched on before the check runs, because the entry it leaves is looked up in the trace
    // below.
    SetErrorTraceOn(true);
    const std::unique_ptr<SexType> half = HalfWithClasses({"A"});
    half->NumberComps = MaxCompetitors + 1; // a count past the list: reading it fails
    QString message;
    EXPECT_FALSE(CheckUSCSAClasses(*half, message));
    EXPECT_TRUE(message.contains(QStringLiteral("could not be checked"))) << message.toStdString();
    EXPECT_TRUE(ErrorTrace().contains(QStringLiteral("Main 5869"))) << ErrorTrace().toStdString();
    ClearErrorTrace();
}
