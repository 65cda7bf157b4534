/*
 * Translates run status codes into words and back by scanning one constant table from the top, so
 * the two directions agree as long as no code or word stands in two rows.
 */
#include "core/model/StatusWords.h"

#include "core/model/RaceData.h"

#include <array>

namespace pistora {

namespace {

struct StatusWordRow {
    qint32 Status;
    const char16_t *Word;
};

constexpr std::array<StatusWordRow, 9> StatusWords = {{
    {StatusDNS, u"DNS"},
    {StatusDNF, u"DNF"},
    {StatusDSQ, u"DSQ"},
    {StatusDNQ, u"DNQ"},
    {StatusNPS, u"NPS"},
    {StatusDNS2, u"DNS2"},
    {StatusDNF2, u"DNF2"},
    {StatusDSQ2, u"DSQ2"},
    {StatusNPS2, u"NPS2"},
}};

} // namespace

QString StatusWord(qint32 status)
{
    for (const StatusWordRow &row : StatusWords)
        if (row.Status == status)
            return QString::fromUtf16(row.Word);
    return QString();
}

bool StatusOfWord(QStringView word, qint32 &status)
{
    // The output is written on a match alone, so the caller's earlier value survives a false
    // return.
    for (const StatusWordRow &row : StatusWords) {
        if (word == QStringView(row.Word)) {
            status = row.Status;
            return true;
        }
    }
    return false;
}

} // namespace pistora
