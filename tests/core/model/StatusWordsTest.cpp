#include "core/model/StatusWords.h"

#include "core/model/RaceData.h"

#include <gtest/gtest.h>

using namespace pistora;

TEST(StatusWords, EveryStatusCodeHasOneWordThatReadsBackAsIt)
{
    const std::pair<qint32, const char *> rows[] = {
        {StatusDNS, "DNS"},   {StatusDNF, "DNF"},   {StatusDSQ, "DSQ"},   {StatusDNQ, "DNQ"},   {StatusNPS, "NPS"},
        {StatusDNS2, "DNS2"}, {StatusDNF2, "DNF2"}, {StatusDSQ2, "DSQ2"}, {StatusNPS2, "NPS2"},
    };
    for (const auto &[status, word] : rows) {
        SCOPED_TRACE(word);
        EXPECT_EQ(StatusWord(status), QString::fromLatin1(word));
        qint32 read = -1;
        ASSERT_TRUE(StatusOfWord(QString::fromLatin1(word), read));
        EXPECT_EQ(read, status);
    }
    // A time and codes without a status of their own have no word.
    for (qint32 status : {qint32(StatusTime), qint32(3), qint32(11), qint32(-1)})
        EXPECT_TRUE(StatusWord(status).isEmpty()) << status;
    // Only the words themselves, exactly as written, are read.
    for (const char *text : {"dns", "DQ", "DNS ", "", "DSQ1"}) {
        qint32 read = -1;
        EXPECT_FALSE(StatusOfWord(QString::fromLatin1(text), read)) << text;
        EXPECT_EQ(read, -1) << text;
    }
}
