#pragma once

// The template language of the custom text scoreboard: literal text in single quotes, data
// keywords of one competitor of a half, joins ("+"), sums ("++", which bind more loosely) and
// fields in brackets that align a value: [item,J,N] or [item,J,N,S] with J "L", "R" or "C", N the
// width 1..200 and S the first character taken. A value inside the evaluator is a text in single
// quotes; the evaluation of a whole template gives a quoted value or the empty text.
//
// The first error of a definition stops the evaluator: every later evaluation gives the empty
// text until the owner resumes it (a template was edited). The error is handed to the evaluator's
// sink once; showing it is the owner's business.

#include <QString>
#include <QtGlobal>

#include <functional>

namespace pistora {

struct SexType;

// "'" + text + "'", and back (only a text of at least 2 characters that starts and ends with "'").
QString QuoteText(const QString &text);
QString StripQuotes(const QString &text);
bool IsQuotedValue(const QString &text);

// The first occurrence at or after `from` (1-based) outside quotes and outside brackets; false for
// none. A "'" toggles the quotes; outside them "[" opens a bracket and "]" closes one.
bool FindCharOutsideQuotes(QChar character, const QString &text, int from, int &position);
bool FindTextOutsideQuotes(const QString &toFind, const QString &text, int from, int &position);

// The run digit of a keyword: for 1..9 in turn, the first of "L" + digit, "R" + digit and the digit
// found in the text is cut out; digit 0 and the text unchanged when none is there.
void SplitRunQualifier(const QString &text, int &digit, QString &rest);

class ReportDefinition {
public:
    // What the keywords read: a half and the time of the TIME keyword.
    struct Context {
        const SexType *Half = nullptr;
        qint32 TimeMs = 0;
    };

    // The error's message and the definition's text, as the box shows it.
    using ErrorSink = std::function<void(const QString &text)>;
    void SetErrorSink(ErrorSink sink) { sink_ = std::move(sink); }
    // Where the error message says the definition comes from (a report's section and line); the
    // scoreboard's templates have none.
    void SetSource(const QString &section, int line) { section_ = section, line_ = line; }

    // A template evaluated for the competitor at `position` (1..500): a quoted value or empty.
    QString Evaluate(const QString &text, int position, const Context &context);
    // The evaluator's steps (the template, justification, width and start of an enclosing field).
    bool EvaluateReportItem(const QString &text, const QString &J, const QString &N, QString &result, int position,
                            const QString &S);

    bool ReportDefinitionStopped() const { return stopped_; }
    // A definition was corrected: it is evaluated again.
    void Resume() { stopped_ = false; }
    void ReportDefinitionError(const QString &message, const QString &text);

    QString JoinTexts(const QString &a, const QString &b);
    QString AddNumbers(const QString &a, const QString &b);
    bool ParseBracketItem(const QString &text, QString &item, QString &J, QString &N, QString &S);
    bool FormatReportField(const QString &value, const QString &J, const QString &N, QString &result,
                           const QString &S);

    // Deeper nesting than this is refused (a definition is one line; this only guards the stack).
    static constexpr int MaxDepth = 200;

private:
    bool evaluate(const QString &text, const QString &J, const QString &N, QString &result, int position,
                  const QString &S, int depth);
    bool keywordValue(const QString &text, const QString &N, int position, QString &value, bool &placed);
    bool operands(const QString &a, const QString &b);

    Context context_;
    ErrorSink sink_;
    QString section_;
    int line_ = 0;
    bool stopped_ = false;
};

} // namespace pistora
