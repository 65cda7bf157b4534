#pragma once

#include <QString>

namespace pistora {

// What the other areas of the main window ask of FIS live timing (TFISLiveController): whether it
// is active, the single-course screen's race events and a free-text message.
class FISLiveSendView {
public:
    virtual ~FISLiveSendView() = default;

    virtual bool FISLiveActive() const = 0;
    virtual void FISLiveNextStart(const QString &bib) = 0;
    virtual void FISLiveStart(const QString &bib) = 0;
    // The screen's order: bib, time, difference, rank.
    virtual void FISLiveFinish(const QString &bib, const QString &elapsed, const QString &diff,
                               const QString &rank) = 0;
    // A split (its number counts from 1) and a speed-trap speed (empty: the speed was removed).
    virtual void FISLiveIntermediate(const QString &bib, const QString &time, int number, const QString &diff,
                                     const QString &rank) = 0;
    virtual void FISLiveSpeed(const QString &bib, const QString &number, const QString &speed) = 0;
    virtual void FISLiveDNF(const QString &bib) = 0;
    virtual void FISLiveSendMessage(const QString &text) = 0;
};

} // namespace pistora
