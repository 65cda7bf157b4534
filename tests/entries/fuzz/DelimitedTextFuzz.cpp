// libFuzzer target for the reading of delimited files: any bytes, read in either encoding and split
// with either separator, give at most the field limit, and the fields written again in quotes read
// back unchanged.
//
// The test command replays the seeds (FuzzReplay.fuzz_delimited_text, any compiler). The
// libFuzzer binary exists in a clang build; run it on the corpus, e.g.:
//   build-clang/tests/entries/fuzz/fuzz_delimited_text -max_total_time=60 tests/entries/fuzz/corpus

#include "entries/rules/DelimitedText.h"

#include <cstdint>
#include <cstdlib>

using namespace pistora;

namespace {

QString QuotedLine(const QStringList &fields, QChar separator)
{
    QStringList quoted;
    for (const QString &f : fields)
        quoted << u'"' + QString(f).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return quoted.join(separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const bool utf8 : {false, true})
        for (const QString &line : DecodeTextLines(bytes, utf8))
            for (const QChar separator : {QChar(u','), QChar(u'\t')}) {
                const QStringList fields = SplitImportLine(line, separator);
                if (fields.size() > MaxImportFields)
                    std::abort();
                if (SplitImportLine(QuotedLine(fields, separator), separator) != fields)
                    std::abort();
                if (CountImportColumns({line}, separator) > MaxImportColumns)
                    std::abort();
            }
    return 0;
}
