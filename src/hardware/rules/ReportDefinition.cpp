/*
 * Evaluates one item of a report definition to a quoted text. An item is a quoted text, a keyword,
 * a bracket of the form [item,J,N,S], or several of these combined with "+" (join) and "++" (add).
 * The recursive evaluate splits at the operators, opens brackets and looks up keywords, and passes
 * each plain value to FormatReportField for cutting and justifying. Intermediate values keep their
 * quotes, which is how text is told from keywords. The first error sets stopped_, and from then on
 * the whole recursion unwinds without a result.
 */
#include "hardware/rules/ReportDefinition.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

#include <stdexcept>

namespace pistora {

namespace {

const char *const Module = "TimingTest";

// Highest competitor position Evaluate lets through to the index into Comp.
constexpr int MaxPosition = 500;
// The two users differ beyond this limit: for a width of 300 BlanksOf gives 200 blanks, while
// FormatReportField reports an error whose text names the 200.
constexpr int MaxFieldWidth = 200;

const QString InvalidText = QStringLiteral("Invalid Text in Report Definition");

// Blanks for a width given as text; none for a text that is no positive number.
QString BlanksOf(const QString &n)
{
    bool ok = false;
    const int width = n.trimmed().toInt(&ok);
    return ok && width > 0 ? Blanks(qMin(width, MaxFieldWidth)) : QString();
}

} // namespace

QString QuoteText(const QString &text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

bool IsQuotedValue(const QString &text)
{
    // The length test keeps a lone apostrophe from counting as both opening and closing quote.
    return text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\''));
}

QString StripQuotes(const QString &text)
{
    return IsQuotedValue(text) ? text.mid(1, text.size() - 2) : text;
}

// Positions are 1-based, and `position` is left alone when nothing is found. The scan starts at
// the beginning even for a later `from`, because whether a character is inside quotes or brackets
// depends on everything before it. In 'a+b'+BIB the search for "+" skips the one at 3 and gives 6.
bool FindTextOutsideQuotes(const QString &toFind, const QString &text, int from, int &position)
{
    if (toFind.isEmpty())
        return false;
    bool quoted = false;
    int depth = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        // Tested before the depth changes, so an opening bracket at the top level can itself be
        // found.
        if (depth == 0 && i + 1 >= from && QStringView(text).mid(i).startsWith(toFind)) {
            position = i + 1;
            return true;
        }
        if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']') && depth > 0)
            --depth;
    }
    return false;
}

bool FindCharOutsideQuotes(QChar character, const QString &text, int from, int &position)
{
    return FindTextOutsideQuotes(QString(character), text, from, position);
}

// Takes the run number out of a keyword, together with an L or R directly before it: "RESULTR1"
// gives "RESULT" and 1, "(RANK2)" gives "(RANK)" and 2. The lowest digit wins, not the leftmost:
// "RANK21" gives 1 and "RANK2". Without a digit from 1 to 9 the text stays whole and the digit is
// 0.
void SplitRunQualifier(const QString &text, int &digit, QString &rest)
{
    digit = 0;
    rest = text;
    for (int i = 1; i <= 9; ++i) {
        const QString d = QString::number(i);
        // The lettered forms come first; otherwise the bare digit would match and leave the letter
        // in the keyword.
        for (const QString &piece : {QStringLiteral("L") + d, QStringLiteral("R") + d, d}) {
            const int at = text.indexOf(piece);
            if (at >= 0) {
                rest = text.left(at) + text.mid(at + piece.size());
                digit = i;
                return;
            }
        }
    }
}

void ReportDefinition::ReportDefinitionError(const QString &message, const QString &text)
{
    // A failure makes the callers up the recursion fail as well; only the first message, the one
    // nearest the cause, reaches the sink.
    if (stopped_)
        return;
    stopped_ = true;
    if (sink_)
        sink_(message + QStringLiteral("\r\r") + text + QStringLiteral("\r\rFrom ") + section_ +
              QStringLiteral(" Line ") + QString::number(line_));
}

// The returned text still has its quotes: BIB for bib "12" gives '12'. stopped_ is not cleared
// here, so after an error later items come back empty as long as it stays set.
QString ReportDefinition::Evaluate(const QString &text, int position, const Context &context)
{
    return Guarded(Module, 9601, QString(), [&] {
        // keywordValue indexes Comp without a check of its own, so the position is tested before
        // anything is evaluated.
        if (position < 1 || position > MaxPosition)
            throw std::out_of_range("competitor position");
        context_ = context;
        QString result;
        EvaluateReportItem(text, QString(), QString(), result, position, QString());
        return result;
    });
}

bool ReportDefinition::EvaluateReportItem(const QString &text, const QString &J, const QString &N, QString &result,
                                          int position, const QString &S)
{
    return evaluate(text, J, N, result, position, S, 0);
}

bool ReportDefinition::operands(const QString &a, const QString &b)
{
    // An empty operand is allowed and counts as empty text. Anything else must be quoted, since a
    // bare word here means a part was not evaluated.
    for (const QString &operand : {a, b}) {
        if (!operand.isEmpty() && !IsQuotedValue(operand)) {
            ReportDefinitionError(InvalidText, operand);
            return false;
        }
    }
    return !stopped_;
}

// Only blanks outside the quotes are trimmed, so 'a ' and 'b' give 'a b'.
QString ReportDefinition::JoinTexts(const QString &a, const QString &b)
{
    const QString x = a.trimmed(), y = b.trimmed();
    if (!operands(x, y))
        return QString();
    return QuoteText(StripQuotes(x) + StripQuotes(y));
}

QString ReportDefinition::AddNumbers(const QString &a, const QString &b)
{
    const QString x = a.trimmed(), y = b.trimmed();
    if (!operands(x, y))
        return QString();
    // A text that is no whole number counts as 0.
    const qint64 sum = StripQuotes(x).trimmed().toLongLong() + StripQuotes(y).trimmed().toLongLong();
    return QuoteText(QString::number(sum));
}

// Expects text that starts with "[". At least one comma is required: [FULLNAME,L,20] gives item
// FULLNAME, J "L", N "20" and an empty S.
bool ReportDefinition::ParseBracketItem(const QString &text, QString &item, QString &J, QString &N, QString &S)
{
    const QString t = text.trimmed();
    if (!t.endsWith(QLatin1Char(']'))) {
        ReportDefinitionError(QStringLiteral("']' Expected in Report Definition"), t);
        return false;
    }
    const QString inside = t.mid(1, t.size() - 2).trimmed();
    QStringList parts;
    int from = 1, comma = 0;
    // Stops after three commas, so a further one stays in S. Commas inside quotes or inner
    // brackets do not separate.
    while (parts.size() < 3 && FindCharOutsideQuotes(QLatin1Char(','), inside, from, comma)) {
        parts << inside.mid(from - 1, comma - from).trimmed();
        from = comma + 1;
    }
    if (parts.isEmpty()) {
        ReportDefinitionError(QStringLiteral("Comma Expected in []"), inside);
        return false;
    }
    parts << inside.mid(from - 1).trimmed();
    item = parts.value(0);
    J = parts.value(1);
    N = parts.value(2);
    S = parts.value(3);
    return true;
}

bool ReportDefinition::FormatReportField(const QString &value, const QString &J, const QString &N, QString &result,
                                         const QString &S)
{
    QString v = StripQuotes(value);
    bool ok = false;
    // S is the 1-based first character to keep and is applied before the width: 'ABCDEF' with S 3
    // becomes CDEF. A missing S, or one that is no number, keeps the whole value.
    const int start = S.trimmed().toInt(&ok);
    if (ok && start > 1)
        v = v.mid(start - 1);
    // Without a justification the width is ignored, even when N is given.
    if (J.isEmpty()) {
        result = QuoteText(v);
        return true;
    }
    const int width = N.trimmed().toInt(&ok);
    const QString shown = v + QLatin1Char(',') + J + QLatin1Char(',') + N;
    if (!ok || width < 1 || width > MaxFieldWidth) {
        ReportDefinitionError(QStringLiteral("Length of Text outside of range of 1 to 200"), shown);
        return false;
    }
    const QString j = J.trimmed().toUpper();
    if (j == QLatin1String("L"))
        result = QuoteText(PadRight(v, width));
    else if (j == QLatin1String("R"))
        result = QuoteText(PadLeft(v, width));
    else if (j == QLatin1String("C"))
        result = QuoteText(CenterText(v, width));
    else {
        ReportDefinitionError(QStringLiteral("Justification must be L, R or C"), shown);
        return false;
    }
    return true;
}

// Works on an item from the outside in. J, N and S belong to the enclosing bracket and go to the
// finished value, not to the parts of a sum or join, so [BIB+' '+TEAM,L,20] is joined first and
// then padded as a whole.
bool ReportDefinition::evaluate(const QString &source, const QString &J, const QString &N, QString &result,
                                int position, const QString &S, int depth)
{
    result.clear();
    if (stopped_)
        return false;
    // Leaves by exception rather than through stopped_; the Guarded in Evaluate ends it with an
    // empty text.
    if (depth > MaxDepth)
        throw std::length_error("report definition nested too deeply");
    QString text = source.trimmed();

    // Sums, then joins: the parts between the operators, evaluated from the right as a chain of
    // "the part before and the rest after it" would be, then combined.
    for (const QString &op : {QStringLiteral("++"), QStringLiteral("+")}) {
        QList<qsizetype> cuts;
        int at = 0;
        for (int from = 1; FindTextOutsideQuotes(op, text, from, at); from = at + int(op.size()))
            cuts << at - 1;
        if (cuts.isEmpty())
            continue;
        QString folded;
        // n cuts make n + 1 parts, taken from the last to the first. With errors in two parts, the
        // one further right is the one reported.
        for (qsizetype i = cuts.size(); i >= 0; --i) {
            const qsizetype begin = i == 0 ? 0 : cuts[i - 1] + op.size();
            const qsizetype end = i == cuts.size() ? text.size() : cuts[i];
            QString part;
            evaluate(text.mid(begin, end - begin), QString(), QString(), part, position, QString(), depth + 1);
            if (stopped_)
                return false;
            folded = i == cuts.size() ? part : op.size() == 2 ? AddNumbers(part, folded) : JoinTexts(part, folded);
            if (stopped_)
                return false;
        }
        text = folded;
        break;
    }
    if (stopped_)
        return false;

    // An empty item is a spacer: [,L,5] gives five blanks. Without a width the result stays empty,
    // which operands accepts.
    if (text.isEmpty()) {
        const QString blanks = BlanksOf(N);
        if (!blanks.isEmpty())
            result = QuoteText(blanks);
        return true;
    }
    if (text.startsWith(QLatin1Char('\'')))
        return FormatReportField(text, J, N, result, S);
    if (text.startsWith(QLatin1Char('['))) {
        QString item, j, n, s;
        if (!ParseBracketItem(text, item, j, n, s) || stopped_)
            return false;
        // The bracket's own J, N and S go down in place of those handed in.
        return evaluate(item, j, n, result, position, s, depth + 1);
    }
    QString value;
    bool placed = false;
    if (!keywordValue(text, N, position, value, placed))
        return false;
    // The blanks already have the field's width, so J and S are not looked at.
    if (placed) {
        result = QuoteText(value);
        return true;
    }
    // The quotes make the second pass treat the value as text; a competitor whose name is "TEAM"
    // would otherwise be looked up as a keyword.
    return evaluate(QuoteText(value), J, N, result, position, S, depth + 1);
}

bool ReportDefinition::keywordValue(const QString &text, const QString &N, int position, QString &value,
                                    bool &placed)
{
    const QString upper = text.toUpper();
    static const CompetitorType NoCompetitor;
    const SexType *half = context_.Half;
    // Without a half the competitor keywords read this empty record, so they need no null test of
    // their own.
    const CompetitorType &c = half ? half->Comp[position] : NoCompetitor;
    auto rank = [&](int code) { return half ? RunRank(*half, c, position, code) : 0; };
    auto rankText = [&](int code) {
        // A missing rank shows as nothing instead of "0".
        const int r = rank(code);
        return r > 0 ? QString::number(r) : QString();
    };
    // A bracketed rank takes the width of its field, without formatting, when there is none.
    auto bracketedRank = [&](int code) {
        const int r = rank(code);
        if (r > 0)
            return QStringLiteral("(") + QString::number(r) + QStringLiteral(")");
        placed = true;
        return BlanksOf(N);
    };

    // Fixed keywords are compared before the run number is split off, because "HEADER1" would
    // otherwise lose its digit. Upper and lower case are alike.
    if (upper == QLatin1String("PAGENUMBER"))
        value = QStringLiteral("0");
    else if (upper == QLatin1String("HEADER1"))
        value = half ? half->NonComp.Header.RaceName : QString();
    else if (upper == QLatin1String("BIB"))
        value = c.Bib;
    else if (upper == QLatin1String("CLASS"))
        value = c.CompClass;
    else if (upper == QLatin1String("TEAM"))
        value = c.Team;
    else if (upper == QLatin1String("FULLNAME"))
        value = c.Name;
    else if (upper == QLatin1String("FIRSTNAME")) {
        // A name is read as "Last, First". Without a comma all of it is the last name and
        // FIRSTNAME is empty.
        const int comma = c.Name.indexOf(QLatin1Char(','));
        value = comma < 0 ? QString() : c.Name.mid(comma + 1).trimmed();
    } else if (upper == QLatin1String("LASTNAME")) {
        const int comma = c.Name.indexOf(QLatin1Char(','));
        value = comma < 0 ? c.Name : c.Name.left(comma);
    } else if (upper == QLatin1String("RESULTTOTAL") || upper == QLatin1String("RESULTFINAL"))
        value = RunResultText(c, 3).trimmed();
    else if (upper == QLatin1String("RANKTOTAL") || upper == QLatin1String("RANKFINAL"))
        value = rankText(3);
    else if (upper == QLatin1String("(RANKTOTAL)") || upper == QLatin1String("(RANKFINAL)"))
        value = bracketedRank(3);
    else if (upper == QLatin1String("RANKTOTALTEXT") || upper == QLatin1String("RANKFINALTEXT"))
        value = OrdinalSuffix(QString::number(rank(3)));
    else if (upper == QLatin1String("TIME"))
        value = FormatTimeMs(context_.TimeMs, 10, half ? TimePrecisionOf(half->NonComp.Header) : 100);
    else {
        int d = 0;
        QString keyword;
        SplitRunQualifier(upper, d, keyword);
        // The plain forms take runs 1 and 2, whereas the bracketed and ordinal ranks below take 1
        // to 9: "RANK3" is an error, "(RANK3)" is not.
        if ((keyword == QLatin1String("RESULT") || keyword == QLatin1String("RANK")) && (d == 1 || d == 2))
            value = keyword == QLatin1String("RESULT") ? RunResultText(c, d).trimmed() : rankText(d);
        else if (keyword == QLatin1String("(RANK)") && d >= 1)
            value = bracketedRank(d);
        else if (keyword == QLatin1String("RANKTEXT") && d >= 1)
            value = OrdinalSuffix(QString::number(rank(d)));
        else {
            // Reports the keyword as it was written, not in its upper-case form.
            ReportDefinitionError(InvalidText, text);
            return false;
        }
    }
    return true;
}

} // namespace pistora
