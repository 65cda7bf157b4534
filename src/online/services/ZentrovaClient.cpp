/*
 * Sends queued live results to the Zentrova service one item at a time, and registers or deletes a
 * race's listing there. A timer tick marks the client busy, fixes the server address and half it
 * works with, and sends the item at the front of the ring. An acknowledged item brings on the next
 * one; an empty ring or a failure leads to a keep-alive when one is due, and then to the end of
 * the tick. The steps are joined by reply callbacks, so the busy flag must hold until finishTick.
 * Registering runs beside the ticks under a flag of its own.
 */
#include "online/services/ZentrovaClient.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/base/VersionInfo.h"
#include "core/files/RaceSession.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/records/OnlineSettings.h"
#include "core/records/ServiceSettings.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "online/net/Diagnostics.h"
#include "online/net/HttpClient.h"
#include "online/net/OverbyteHttp.h"
#include "online/services/ZentrovaService.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

namespace pistora {

namespace {

const char *const Module = "Zentrova";

// Lies above the milliseconds of a real run and below the values RTResultSortValue gives for DNS,
// DNF and disqualified, so in rising order a racer on course comes between them.
constexpr qint32 OnCourseSortValue = 2147483500;

// Braces are not in the kept set because RTFix uses them to mark a coded character; a brace in the
// text is coded itself. "+" has to be kept, since it stands for a blank by the time this is asked.
bool keptByFix(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
        return true;
    return QStringView(u"!#$%()*+,-./=@[\\]^`~").contains(c);
}

// A value for the query: encoded as the service decodes it. The "+" of a filtered text stands
// for a blank and stays as it is.
QString fixed(const QString &text)
{
    // The trimming comes first, or outer blanks would turn into "+": " Ann Lee " becomes
    // "Ann+Lee".
    return FormEncode(RTFix(text.trimmed()), QByteArrayLiteral("+"));
}

QString plain(const QString &text)
{
    return FormEncode(text);
}

QString number(qint64 n)
{
    return QString::number(n);
}

// The half an item belongs to: its own, or the current one for an item that names none.
int halfOf(const RTQueueType &item)
{
    return item.RTSex == 1 || item.RTSex == 2 ? item.RTSex : (Race.CurrentSex == 2 ? 2 : 1);
}

// The results of a run as the service takes them: the result text and its sort value.
QString runResultKeys(const CompetitorType &c, int run, bool xc)
{
    // A first run with the text 52.31 and 52310 ms gives "&r1=52.31&i1=52310". The sort value is
    // worked out from the short text in cross-country too, where the text sent is another one.
    const QString r = QString::number(run);
    const QString text = RTResultOrDNS((xc ? XCResultText(c, run) : ShortResultText(c, run)).trimmed());
    return QStringLiteral("&r") + r + u'=' + plain(text) + QStringLiteral("&i") + r + u'=' +
           number(RTResultSortValue(ShortResultText(c, run), RunTimeMs(c, run)));
}

} // namespace

ZentrovaView::~ZentrovaView() = default;

// Works in two passes. The first swaps or drops the characters that have a replacement, and the
// second writes what is still not allowed as its decimal code in braces. "O'Neil & Co: #2" becomes
// "O`Neil+and+Co:+2" and then "O`Neil+and+Co{58}+2".
QString RTFix(const QString &text)
{
    QString first;
    first.reserve(text.size());
    for (QChar c : text) {
        if (c == u' ')
            first += u'+';
        else if (c == u'\'')
            first += u'`';
        else if (c == u'&')
            first += QStringLiteral("and");
        else if (c != u'#')
            first += c;
    }
    QString out;
    out.reserve(first.size());
    for (QChar c : first) {
        if (keptByFix(c))
            out += c;
        else
            out += u'{' + QString::number(c.unicode()) + u'}';
    }
    return out;
}

// In rising order this puts timed runs first, then DNS, DNF and the results with a "Q", which are
// DSQ and DNQ. An empty text ranks as DNS. The words are compared exactly, so the text must be in
// capitals.
qint32 RTResultSortValue(const QString &resultText, qint32 runMs)
{
    const QString text = resultText.trimmed();
    if (text.isEmpty() || text == QLatin1String("DNS"))
        return 2147483607;
    if (text == QLatin1String("DNF"))
        return 2147483617;
    if (text.contains(u'Q'))
        return 2147483627;
    return runMs;
}

// Only a truly empty text becomes DNS, so callers trim first.
QString RTResultOrDNS(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("DNS") : text;
}

// Gives the intermediate times and speeds of one run as query keys, or nothing when the position
// is outside the current half's list. Any `which` other than "I1" means the second run.
QString RTIntermediatesQuery(int position, const QString &which)
{
    return Guarded(Module, 101, QString(), [&] {
        const SexType &half = CurrentHalf();
        if (position < 1 || position > half.NumberComps)
            return QString();
        const CompetitorType &c = half.Comp[position];
        const HeaderDataType &header = half.NonComp.Header;
        const int run = which == QLatin1String("I1") ? 1 : 2;
        const QString r = QString::number(run);
        QString query;
        for (int i = 1; i <= qMin(header.NumIntervals, MaxIntervals); ++i) {
            // Run and interval form one code: the third interval of run 2 is 23 and is sent as
            // "int23" and "inti23". The second key holds hundredths, so 61230 ms goes out as 6123.
            const int code = run * 10 + i;
            const qint32 ms = RunTimeMs(c, code);
            if (ms > 0) {
                const QString ri = r + QString::number(i);
                query += QStringLiteral("&int") + ri + u'=' + plain(RTResultOrDNS(RunResultText(c, code).trimmed())) +
                         QStringLiteral("&inti") + ri + u'=' + number(ms / 10);
            }
        }
        for (int j = 1; j <= qMin(header.ST.STNumSTs, MaxSpeedTraps); ++j) {
            const QString speed = SpeedWithUnitText(c.Time[run], j);
            // This is compared before trimming, so it must match the text SpeedWithUnitText gives
            // for a missing speed blank for blank.
            if (speed != QLatin1String("    ? "))
                query += QStringLiteral("&sp") + r + QString::number(j) + u'=' + plain(speed.trimmed());
        }
        return query;
    });
}

// Describes the current half's race setup for the keep-alive, which compares the text with the one
// last acknowledged. It is empty for a race that is not alpine.
QString RTStateString()
{
    return Guarded(Module, 102, QString(), [] {
        const SexType &half = CurrentHalf();
        const HeaderDataType &header = half.NonComp.Header;
        if (!IsAlpineRace(header))
            return QString();
        const FFactorsDataType &factors = half.NonComp.FFactors;
        const int type = header.RaceType;
        // A race type outside the seed table sends 0 instead of reading past the table.
        const bool known = type >= 1 && type <= factors.USSAMaxSeed.size();
        // "Ms" and "MS" are two different keys, one for the USSA seed and one for the FIS seed, so
        // their letter case must be kept.
        QString state = QStringLiteral("&NR=") + number(header.NumRuns) + QStringLiteral("&F=") +
                        number(DisciplineFValue(factors)) + QStringLiteral("&Ms=") +
                        number(known ? factors.USSAMaxSeed[type] : 0) + QStringLiteral("&Sc=") +
                        BoolToYN(header.ScoredRace) + QStringLiteral("&Ch=") +
                        BoolToYN(half.NonComp.RTData.RTDisableChatter);
        if (IsFISLevel(header.RaceLevel))
            state += QStringLiteral("&MS=") + number(known ? factors.FISMaxSeed[type] : 0) + QStringLiteral("&A=") +
                     number(CategoryAdder(half)) + QStringLiteral("&Z=0");
        else
            state += QStringLiteral("&MS=0&A=0&Z=0");
        return state;
    });
}

// Each query starts with the software, race id, exchange number and task letter; the task then
// decides what follows. A task other than "C", "M" and "R" sends that start alone. Competitors are
// looked up in the current half, so the caller must first make the item's half the current one.
QString RTItemQuery(const RTQueueType &item, qint32 raceId, const QString &productCode)
{
    // No guard of its own: a failure while an item is built must reach the sender, which counts
    // it as a failed item rather than sending half a query.
    QString query = QStringLiteral("?sw=") + plain(productCode + VersionNumber + u'.' + RevisionNumber) +
                    QStringLiteral("&R=") + number(raceId) + QStringLiteral("&X=") + number(item.RTX) +
                    QStringLiteral("&T=") + plain(QString(item.RTTask));
    const QChar task = item.RTTask;
    if (task == u'C') {
        const SexType &half = CurrentHalf();
        // The competitor is found again by its sequence number, wherever a sort or an insertion
        // has moved it since the item was queued.
        const int position = item.RTCompID != 0 ? RTItemPosition(item) : item.RTWho;
        // When the competitor is no longer in the list, the item still goes out, with nothing
        // after the common keys.
        if (position < 1 || position > half.NumberComps)
            return query;
        const CompetitorType &c = half.Comp[position];
        const HeaderDataType &header = half.NonComp.Header;
        const QString &what = item.RTToSend;
        query += QStringLiteral("&b=") + plain(c.Bib);
        // Intermediates go with the bib alone, without run or combined results.
        if (what == QLatin1String("I1") || what == QLatin1String("I2"))
            return query + RTIntermediatesQuery(position, what);
        // True for "A", "A1" and "A2", which also carry name, team, class, numbers and points.
        const bool all = what.startsWith(u'A');
        if (all) {
            query += QStringLiteral("&m=") + fixed(c.Name) + QStringLiteral("&t=") + fixed(c.Team) +
                     QStringLiteral("&c=") + fixed(c.ClubQuota) + QStringLiteral("&s=") + fixed(ClassWithSex(c));
            if (!c.USSANumber.trimmed().isEmpty())
                query += QStringLiteral("&un=") + fixed(c.USSANumber);
            if (!c.FISNumber.trimmed().isEmpty())
                query += QStringLiteral("&fn=") + fixed(c.FISNumber);
            if (IsAlpineRace(header)) {
                query += QStringLiteral("&up=") + number(CompetitorNationalPoints(c));
                if (IsFISLevel(header.RaceLevel))
                    query += QStringLiteral("&fp=") + number(CompetitorFISPoints(c));
            }
        }
        // "A1" means on course in run 1, so run 1 gets the "On Course" keys further down and only
        // run 2 its real result; "A2" is the reverse. Each run's keys thus appear once at most.
        // "R1" and "R2" send a single run.
        if (what == QLatin1String("A") || what == QLatin1String("R1") || what == QLatin1String("A2"))
            query += runResultKeys(c, 1, header.XC);
        if (what == QLatin1String("A") || what == QLatin1String("R2") || what == QLatin1String("A1"))
            query += runResultKeys(c, 2, header.XC);
        if (what == QLatin1String("A1"))
            query += QStringLiteral("&r1=On+Course&i1=") + number(OnCourseSortValue);
        else if (what == QLatin1String("A2"))
            query += QStringLiteral("&r2=On+Course&i2=") + number(OnCourseSortValue);
        // The combined result goes with each of these items, as a change in either run can alter
        // it. It may be empty and is not turned into DNS.
        query += QStringLiteral("&r3=") + plain(ShortResultText(c, CodeCombined).trimmed());
        if (all)
            query += RTIntermediatesQuery(position, QStringLiteral("I1")) +
                     RTIntermediatesQuery(position, QStringLiteral("I2"));
    } else if (task == u'M') {
        // For a message RTWho is the number sent as "min", not a competitor's position.
        query += QStringLiteral("&min=") + number(item.RTWho) + QStringLiteral("&mess=") + fixed(item.RTToSend);
    } else if (task == u'R') {
        query += QStringLiteral("&w=") + number(item.RTWho) + QStringLiteral("&h=") + fixed(item.RTReport.RTName);
        if (item.RTWho == 2 || item.RTWho == 9) {
            // Only trailing blanks are cut. Leading blanks place the text in the report's columns,
            // so `fixed`, which trims both ends, is not used here.
            QString line = item.RTReport.RTLine;
            while (line.endsWith(u' '))
                line.chop(1);
            query += QStringLiteral("&l=") + FormEncode(RTFix(line), QByteArrayLiteral("+"));
        }
    }
    return query;
}

QString RTRegisterQuery(const RTDataType &rt, const HeaderDataType &header, const QString &sexName)
{
    // Date and time are held in two fields and joined here. "2024-02-05 09:30" becomes
    // "2024-02-05+09{58}30" in the filter before it is encoded.
    const QString when = FromDateValue(rt.RTDate).toString(QStringLiteral("yyyy-MM-dd ")) +
                         FromDateTimeValue(rt.RTTime).time().toString(QStringLiteral("hh:mm"));
    QString query = QStringLiteral("?c=") + fixed(rt.RTCountry) + QStringLiteral("&s=") + fixed(rt.RTState) +
                    QStringLiteral("&r=") + fixed(rt.RTResort) + QStringLiteral("&t1=") + fixed(rt.RTRaceType) +
                    QStringLiteral("&t2=") + fixed(sexName) + QStringLiteral("&d=") + fixed(rt.RTRaceName) +
                    QStringLiteral("&t=") + fixed(when) + QStringLiteral("&S=U");
    const struct {
        const char *key;
        const QString &value;
    } optional[] = {{"&LL=", rt.RTLocationLogo}, {"&RL=", rt.RTRaceLogo},     {"&p=", rt.RTPassword},
                    {"&ui=", rt.RTUserID},       {"&UC=", header.USSARaceCode}, {"&FC=", header.FisRaceCode}};
    // A blank value leaves its key out altogether instead of sending it empty.
    for (const auto &o : optional)
        if (!o.value.trimmed().isEmpty())
            query += QString::fromLatin1(o.key) + fixed(o.value);
    return query;
}

// An empty password passes, since registering without one is possible. Accented letters are
// refused.
bool RTPasswordAllowed(const QString &password)
{
    for (QChar c : password) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')))
            return false;
    }
    return true;
}

// The order of the tests matters: a missing address is named before a failed link, and a failure
// before a link not yet tried. The dots count the ticks since the last acknowledged exchange, so a
// fail count of 3 shows three of them.
QString RTConnectionStatusText(bool serverSet, RTLinkState link, qint32 failCount)
{
    if (!serverSet)
        return QStringLiteral("Connection Status : not set up (no Zentrova server address is set)");
    if (link == RTLinkState::Failed || failCount > RTFailThreshold)
        return QStringLiteral("Connection Status : Unable to connect");
    if (link == RTLinkState::NotTried)
        return QStringLiteral("Connection Status : no answer from Zentrova yet");
    return QStringLiteral("Connection Status : Excellent ") + RepeatChar(u'.', qMax(0, failCount));
}

// Gives the first reason that holds back sending, or an empty text when none of the three applies.
QString RTWhyNothingIsSent(const QString &serverUrl, const RTDataType &rt)
{
    if (serverUrl.isEmpty())
        return QStringLiteral("no Zentrova server address is set");
    if (rt.RTRaceID == 0)
        return QStringLiteral("the race is not registered with Zentrova");
    if (rt.RTDontSend)
        return QStringLiteral("'Send Data' is not checked on the Zentrova tab");
    return QString();
}

// Returns two texts, the full label and a shorter line that is empty when nothing waits.
RTQueueStateType RTQueueState(int waiting, bool full, const QString &blocked)
{
    if (waiting <= 0)
        return {QStringLiteral("no data waiting to be sent"), QString()};
    QString label = QString::number(waiting) + QStringLiteral(" items left to send");
    // New results are refused while the ring is full; the crew must see that, not only the trace.
    if (full)
        label += QStringLiteral(" - queue full, new data is not queued");
    // Both values go into one arg call, so a "%1" within the reason would not be taken for a place
    // to fill.
    if (!blocked.isEmpty())
        return {label + QStringLiteral(" - not sent: ") + blocked,
                QStringLiteral("Zentrova: %1 items not sent (%2)").arg(QString::number(waiting), blocked)};
    return {label, QStringLiteral("Zentrova: %1 items to send").arg(waiting)};
}

QString RTWaitQuestion(int waiting, bool closing)
{
    return QStringLiteral("Wait for Zentrova data?\r\r%1 items of live results are still to be sent to Zentrova.\r")
               .arg(waiting) +
           (closing ? QStringLiteral("If the software is closed now, they are never sent.")
                    : QStringLiteral("You should wait until they are all sent.")) +
           QStringLiteral("\r\rWait?");
}

QString RTLostAtCloseText(int waiting, const QString &blocked)
{
    return QStringLiteral("%1 items of live results were not sent to Zentrova (%2).\r\rThey are lost when the "
                          "software closes.")
        .arg(QString::number(waiting), blocked);
}

// ---------------------------------------------------------------------------------------------

TZentrovaClient::TZentrovaClient(ZentrovaView &view, QObject *parent)
    : QObject(parent), view_(view)
{
}

// The count covers the whole ring, while the reason for not sending comes from the current half.
void TZentrovaClient::ShowRTQueueState()
{
    GuardedVoid(Module, 103, [this] {
        view_.ShowQueueState(
            RTQueueState(RTQueueCount(), RTQueueFull(), RTWhyNothingIsSent(RTServerURL(), CurrentHalf().NonComp.RTData)));
    });
}

// Looks up the address afresh, whereas finishTick reports on the address its tick used.
void TZentrovaClient::ShowRTConnectionStatus()
{
    GuardedVoid(Module, 115, [this] {
        view_.ShowConnectionStatus(RTConnectionStatusText(!RTServerURL().isEmpty(), link_, RTFailCount));
    });
}

// Picks one of three ways to send; each ends in `done` with the result and the reply text. Callers
// judge success by the reply, so a failure must arrive as text that acknowledges nothing.
void TZentrovaClient::send(const QString &page, const QString &query, bool keepAlive, Answer done)
{
    const QString address = RTPageAddress(server_, page);
    if (OnlineSettings.ZVConnectionMethod == 1) {
        // "Alternate": the same keys as a form, through the posting worker's one slot.
        const bool started = PostForm(
            address, query.mid(1), this,
            [done](const HttpResultType &result) { done(result, result.Ok() ? ReplyText(result.Body) : QString()); },
            ItemTimeoutMs);
        // The timer lets this call return before `done` runs, so the sender has finished its own
        // step when the failure reaches it.
        if (!started) {
            // Another post is out (an e-mail, an upload): this request fails like an empty reply.
            QTimer::singleShot(0, this, [done] { done(HttpResultType(), QString()); });
        }
        return;
    }
    // A keep-alive gets a request of its own, while items go through the shared form. The posting
    // method above does not look at this flag.
    if (keepAlive) {
        HttpRequestType request;
        request.Url = address + query;
        request.TimeoutMs = ItemTimeoutMs;
        PerformHttpAsync(request, this, [done](const HttpResultType &result) {
            done(result, TOverbyteHTTPForm::ReplyOf(result));
        });
        return;
    }
    OverbyteHTTPForm().ObHttpGetAsync(address + query, ItemTimeoutMs, this, done);
}

// Starts a tick unless the last one is still waiting for a reply, no half is chosen, or the half
// is unregistered or not to be sent. The two flags carry the outcome out of the guard: with
// `handedOn` the sending steps end the tick, and with `started` alone it is ended here.
void TZentrovaClient::RTTimerTimer()
{
    bool started = false;
    bool handedOn = false;
    GuardedVoid(Module, 104, [&] {
        if (RTTimerBusy)
            return;
        const int half = Race.CurrentSex;
        if (half != 1 && half != 2)
            return;
        const RTDataType &rt = Race.Sex[half].NonComp.RTData;
        if (rt.RTRaceID == 0 || rt.RTDontSend)
            return;
        AddToDiagnostics(QStringLiteral("ZV B 0"));
        RTTimerBusy = true;
        started = true;
        // Half, address and product code are kept for the whole tick, because replies come back
        // later, when another half may be on screen.
        tickHalf_ = half;
        server_ = RTServerURL();
        productCode_ = ServiceSettings().ZentrovaProductCode.trimmed();
        retriedThisTick_ = false;
        ++RTTickCount;
        // Counted up on each tick and set back to 0 by an acknowledgement, so it measures how long
        // the service has been silent.
        ++RTFailCount;
        ShowRTQueueState();
        handedOn = true;
    });
    if (handedOn)
        sendItems();
    else if (started)
        finishTick(); // whatever failed, a tick that began ends, so the next one can run
}

// Sends one item at most per call; itemAnswered calls again for the next. The loop only goes round
// to pass over items whose half has no listing.
void TZentrovaClient::sendItems()
{
    bool sent = false;
    GuardedVoid(Module, 105, [&] {
        while (RTQueueCount() > 0) {
            // Once the fail count has reached the threshold, sending goes on only through a retry
            // that is due, and one tick makes no more than one such attempt.
            const bool retryDue = RTRetryTick > 0 && RTTickCount >= RTRetryTick && !retriedThisTick_;
            if (RTFailCount >= RTFailThreshold && !retryDue)
                return;
            if (server_.isEmpty()) {
                // No service address any more: nothing can be sent, and the link shows so.
                RTFailCount = qMax(RTFailCount, RTFailRefused);
                return;
            }
            const int slot = RTQueueOut;
            // Held by reference, so that the exchange number given below stays in the ring.
            RTQueueType &item = RTQueue[slot];
            const int half = halfOf(item);
            const RTDataType &rt = Race.Sex[half].NonComp.RTData;
            if (rt.RTRaceID == 0) {
                // Its half has no listing, so no page can take it.
                RTQueueOut = slot % RTQueueSize + 1;
                ShowRTQueueState();
                continue;
            }
            // The items behind this one wait too, those of the other half included, so the order
            // in the ring is kept.
            if (rt.RTDontSend)
                return; // it waits until "Send Data" is ticked again
            // 0 marks an item without a number yet, and the + 1 keeps a drawn number off 0. A
            // retry sends the same number again.
            if (item.RTX == 0)
                item.RTX = RandomBelow(5000) + 1;
            QString query;
            try {
                // The result texts and points read the current half; the item is its own half's.
                const QScopedValueRollback<qint32> shown(Race.CurrentSex, half);
                query = RTItemQuery(item, rt.RTRaceID, productCode_);
            } catch (const std::exception &e) {
                // The item stays at the front with a retry set, and as nothing was sent the tick
                // goes on to the keep-alive.
                LogErrorTrace(QString::fromLatin1(Module), 106, ExceptionClassName(e));
                itemFailed();
                return;
            }
            retriedThisTick_ = retriedThisTick_ || retryDue;
            // Slot and number are copied into the callback, because the slot may hold something
            // else when the reply comes.
            const qint32 x = item.RTX;
            sent = true;
            send(RTCompPage, query, false,
                 [this, slot, x](const HttpResultType &, const QString &reply) { itemAnswered(slot, x, reply); });
            return;
        }
    });
    // With an item on its way, its answer carries the tick on; otherwise the tick moves towards
    // its end from here.
    if (!sent)
        keepAlive();
}

// The reply text alone decides, and the HTTP result is not looked at. A reply for an item no
// longer at the front changes neither the ring nor the failure state, and the tick goes on to the
// keep-alive.
void TZentrovaClient::itemAnswered(int slot, qint32 x, const QString &reply)
{
    bool next = false;
    GuardedVoid(Module, 107, [&] {
        // The slot must still hold the item that was sent (the ring is emptied at start-up).
        const bool same = RTQueueOut == slot && RTQueueCount() > 0 && RTQueue[slot].RTX == x;
        if (same && RTAcknowledges(reply, x)) {
            // Slots run from 1 to RTQueueSize. With a size of 500, slot 499 is followed by 500 and
            // slot 500 by 1.
            RTQueueOut = slot % RTQueueSize + 1;
            link_ = RTLinkState::Answered;
            RTFailCount = 0;
            RTRetryTick = 0;
            RTRetryGap = 0;
            ShowRTQueueState();
            next = true;
        } else if (same) {
            // Refused, garbled, an error page or no answer at all: the item stays, and is tried
            // again on a later tick rather than at once.
            itemFailed();
        }
    });
    // Done outside the guard, so the tick goes on even when handling the answer failed.
    if (next)
        sendItems();
    else
        keepAlive();
}

// Doubles the wait after each failure, up to RTLongestRetryGap. Below that limit, a first failure
// at tick 100 is retried at 101, then at 103 and 107. The gap returns to 0 with the next
// acknowledgement.
void TZentrovaClient::itemFailed()
{
    link_ = RTLinkState::Failed;
    RTFailCount = RTFailRefused;
    RTRetryGap = RTRetryGap == 0 ? 1 : qMin(RTRetryGap * 2, RTLongestRetryGap);
    RTRetryTick = RTTickCount + RTRetryGap;
}

// The last step of a tick. It sends only on every RTKeepAliveTicks-th tick; on the others, or
// without an address or listing, the tick ends at once.
void TZentrovaClient::keepAlive()
{
    bool sent = false;
    GuardedVoid(Module, 108, [&] {
        if (RTTickCount % RTKeepAliveTicks != 0 || server_.isEmpty())
            return;
        const int half = tickHalf_;
        const RTDataType &rt = Race.Sex[half].NonComp.RTData;
        if (rt.RTRaceID == 0)
            return;
        const qint32 x = RandomBelow(5000) + 1;
        QString state;
        {
            // RTStateString reads the current half, so the tick's half is put in its place for
            // this block and the user's choice is back before anything is sent.
            const QScopedValueRollback<qint32> shown(Race.CurrentSex, half);
            state = RTStateString();
        }
        // The state is sent only when it differs from the one last acknowledged. It is noted as
        // sent when the acknowledgement arrives, so a lost one goes out again with the next
        // keep-alive.
        const bool withState = state != RTExtraHeaderSent;
        const QString query = QStringLiteral("?R=") + QString::number(rt.RTRaceID) + QStringLiteral("&X=") +
                              QString::number(x) + (withState ? state : QString());
        sent = true;
        send(RTAckPage, query, true, [this, x, withState, state](const HttpResultType &, const QString &reply) {
            GuardedVoid(Module, 109, [&] {
                if (RTAcknowledges(reply, x)) {
                    link_ = RTLinkState::Answered;
                    RTFailCount = 0;
                    RTRetryTick = 0;
                    RTRetryGap = 0;
                    if (withState)
                        RTExtraHeaderSent = state;
                } else {
                    // Only the shown link state changes; fail count and retry gap stay, so a
                    // missed keep-alive does not delay the items.
                    link_ = RTLinkState::Failed;
                }
            });
            finishTick();
        });
    });
    if (!sent)
        finishTick();
}

// Each tick that began must end here, or the busy flag would block those that follow. The view is
// called inside a guard, so an error there cannot keep the flag set. The signal comes last, when
// the client is ready for another tick.
void TZentrovaClient::finishTick()
{
    GuardedVoid(Module, 110, [this] {
        view_.ShowConnectionStatus(RTConnectionStatusText(!server_.isEmpty(), link_, RTFailCount));
    });
    RTTimerBusy = false;
    tickHalf_ = 0;
    AddToDiagnostics(QStringLiteral("ZV E"));
    Q_EMIT tickFinished();
}

// Only fills the ring; the ticks send the items. The number returned counts those the full ring
// did not take.
void TZentrovaClient::RTUploadButtonClick()
{
    GuardedVoid(Module, 111, [this] {
        const SexType &half = CurrentHalf();
        if (half.NonComp.RTData.RTDontSend) {
            ThePrompts().warning(QStringLiteral("The 'Send Data' option is not checked (below right),\rZentrova data "
                                                "is currently not being sent!"));
            return;
        }
        if (half.NumberComps == 0) {
            ThePrompts().warning(QStringLiteral("No competitors yet!"));
            return;
        }
        const int refused = QueueRTFullUpload();
        ShowRTQueueState();
        if (refused > 0)
            ThePrompts().warning(RTQueueFullText(refused));
    });
}

// One button serves both ways: with a race id the listing is deleted, without one it is
// registered. While a request is out, further clicks do nothing.
void TZentrovaClient::RTRegisterRaceButtonClick()
{
    GuardedVoid(Module, 112, [this] {
        if (registering_)
            return;
        const int half = Race.CurrentSex;
        if (half != 1 && half != 2)
            return;
        if (Race.Sex[half].NonComp.RTData.RTRaceID != 0) {
            unregister(half);
            return;
        }
        // Has to come before the checks below, which look at the stored record and not at the
        // window.
        view_.ReadHeader();
        RTDataType &rt = Race.Sex[half].NonComp.RTData;
        if (rt.RTRaceName.trimmed().isEmpty()) {
            ThePrompts().warning(QStringLiteral("Must have a Race Name or Description to register the race!"));
            return;
        }
        const QString server = RTServerURL();
        if (server.isEmpty()) {
            ThePrompts().warning(QStringLiteral("No address is set for the Zentrova service, so the race cannot be "
                                                "registered."));
            return;
        }
        // Trimmed before the check, so blanks around the password do not get it refused. A refused
        // one is cleared in both record and window.
        rt.RTPassword = rt.RTPassword.trimmed();
        if (!RTPasswordAllowed(rt.RTPassword)) {
            ThePrompts().warning(QStringLiteral("Password may only include characters and digits!"));
            rt.RTPassword.clear();
            view_.ClearPassword();
            return;
        }
        const QString sexName = CapitalizeWords(GenderName(Race).toLower());
        const QString address =
            RTPageAddress(server, RTRegisterPage) + RTRegisterQuery(rt, Race.Sex[half].NonComp.Header, sexName);
        // The answer comes later, so the file name is kept to tell whether the same race is still
        // open then.
        const QString raceFile = ProgramDefaults.CurrentRace;
        registering_ = true;
        view_.EnableRegisterButton(false);
        HttpRequestType request;
        request.Url = address;
        request.TimeoutMs = RegisterTimeoutMs;
        PerformHttpAsync(request, this, [this, half, raceFile](const HttpResultType &result) {
            registered(half, raceFile, result, TOverbyteHTTPForm::ReplyOf(result));
        });
    });
}

namespace {

// Whether the half a request was made for is still there to take its answer.
bool sameRace(const QString &raceFile)
{
    // Warns the user itself, so callers simply return on false.
    if (ProgramDefaults.CurrentRace == raceFile)
        return true;
    ThePrompts().warning(QStringLiteral("Another race was opened while Zentrova was answering, so its answer was "
                                        "not kept.\r\rCheck the race listing on the Zentrova site."));
    return false;
}

QString failureMessage(const QString &what, const HttpResultType &result)
{
    return what + QStringLiteral("\r\r") + result.FailureText();
}

} // namespace

// Keeps the race id from the reply, provided the request went through and the same race is still
// open. A reply without "*" is shown as the service's own message; one with "*" but no usable id
// gets an explanation in front.
void TZentrovaClient::registered(int half, const QString &raceFile, const HttpResultType &result, const QString &reply)
{
    GuardedVoid(Module, 113, [&] {
        if (!result.Ok()) {
            ThePrompts().warning(failureMessage(QStringLiteral("The race could not be registered with Zentrova:"), result));
            return;
        }
        if (!sameRace(raceFile))
            return;
        qint32 id = 0;
        if (RTRegisteredID(reply, id)) {
            Race.Sex[half].NonComp.RTData.RTRaceID = id;
            link_ = RTLinkState::NotTried; // the new listing's link is told by its own exchanges
            view_.SetRT();
            // Saved at once, because the id is needed later to send results and to delete the
            // listing.
            SaveRace();
            // Without a site address in the settings, the user is shown the listing's address on
            // the server.
            QString site = PageUrl(ServiceSettings().ZentrovaSite, QString());
            if (site.isEmpty())
                site = RTListingAddress(RTServerURL(), id);
            ThePrompts().information(QStringLiteral("Your race has been registered.\r\rYou can see your race listing "
                                                    "at ") +
                                     site +
                                     QStringLiteral("\r\rWhile timing results will automatically be sent to the web "
                                                    "site\rand viewable by anyone... anywhere!"));
        } else if (!reply.contains(u'*')) {
            ThePrompts().warning(reply.trimmed().isEmpty() ? QStringLiteral("Zentrova gave no answer.") : reply);
        } else {
            ThePrompts().warning(QStringLiteral("The race could not be registered: Zentrova's answer held no race id "
                                                "that can be kept.\r\r") +
                                 reply);
        }
    });
    // Outside the guard, so the button works again whichever way the answer was handled.
    registering_ = false;
    view_.EnableRegisterButton(true);
    Q_EMIT registrationFinished();
}

// The race id is kept until the service confirms the deletion, so after a cancel or a failed
// request the race still counts as registered and the user can try again.
void TZentrovaClient::unregister(int half)
{
    if (!ThePrompts().confirmOkCancel(
            QStringLiteral("This will delete the race listing from the web site\r\rAre you sure?")))
        return;
    const QString server = RTServerURL();
    if (server.isEmpty()) {
        ThePrompts().warning(QStringLiteral("No address is set for the Zentrova service, so the race listing cannot "
                                            "be deleted."));
        return;
    }
    const QString raceFile = ProgramDefaults.CurrentRace;
    registering_ = true;
    view_.EnableRegisterButton(false);
    HttpRequestType request;
    request.Url = RTPageAddress(server, RTDeletePage) + QStringLiteral("?R=") +
                  QString::number(Race.Sex[half].NonComp.RTData.RTRaceID);
    request.TimeoutMs = RegisterTimeoutMs;
    PerformHttpAsync(request, this, [this, half, raceFile](const HttpResultType &result) {
        unregistered(half, raceFile, result, TOverbyteHTTPForm::ReplyOf(result));
    });
}

void TZentrovaClient::unregistered(int half, const QString &raceFile, const HttpResultType &result,
                                   const QString &reply)
{
    GuardedVoid(Module, 114, [&] {
        if (!result.Ok()) {
            ThePrompts().warning(failureMessage(QStringLiteral("The race listing could not be deleted:"), result));
            return;
        }
        if (!sameRace(raceFile))
            return;
        // Only a confirmed deletion changes the race; the other two outcomes just tell the user.
        switch (RTDeleteReply(reply)) {
        case RTDeleteOutcome::Message:
            ThePrompts().warning(reply.trimmed().isEmpty() ? QStringLiteral("Zentrova gave no answer.") : reply);
            break;
        case RTDeleteOutcome::Refused:
            ThePrompts().warning(QStringLiteral("Unable to delete the race listing"));
            break;
        case RTDeleteOutcome::Deleted: {
            RTDataType &rt = Race.Sex[half].NonComp.RTData;
            // Without an id the ticks no longer start for this half, and sendItems passes over its
            // items still in the ring.
            rt.RTRaceID = 0;
            rt.RTPassword.clear();
            view_.SetRT();
            SaveRace();
            ThePrompts().information(QStringLiteral("Your race is no longer registered"));
            break;
        }
        }
    });
    registering_ = false;
    view_.EnableRegisterButton(true);
    Q_EMIT registrationFinished();
}

} // namespace pistora
