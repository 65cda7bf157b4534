/*
 * Builds the pop-ups out of clickable labels and runs them modally. A press or a shortcut makes an
 * item emit Clicked; the handler connected to it stores the action code and accepts the dialog,
 * which ends the exec call in RunPopUp, and only then is the caller's action run. The code is
 * cleared at each show, so a window closed without a choice reports 0. Pop-ups built to keep near
 * their place also remember where they opened, and a timer restarted by each move brings them
 * back.
 */
#include "timing/windows/SingleCoursePopUps.h"

#include "core/base/ErrorTrace.h"
#include "timing/rules/TimingScreenKit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace pistora {

namespace {

// "DN&F" as rich text with the F underlined; "&&" stays one "&".
QString UnderlinedCaption(const QString &caption)
{
    QString html;
    for (int i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        // An "&" at the very end has no letter to underline: the size test sends it to the other
        // branch, which shows it as it is, and keeps the next line from reading past the end.
        if (c == u'&' && i + 1 < caption.size()) {
            const QChar next = caption[++i];
            // Each character is escaped because the label shows rich text; a bare "<" in a caption
            // would be taken as markup.
            html += next == u'&' ? QStringLiteral("&amp;") : QStringLiteral("<u>") + QString(next).toHtmlEscaped() + QStringLiteral("</u>");
        } else {
            html += QString(c).toHtmlEscaped();
        }
    }
    return html;
}

} // namespace

// ---- items --------------------------------------------------------------------------------------

TPopUpItem::TPopUpItem(const QString &name, const QString &caption, bool hover, QWidget *parent)
    : QLabel(parent), hover_(hover)
{
    // The object name is what Item searches by, so it has to be unique within one pop-up.
    setObjectName(name);
    setTextFormat(Qt::RichText);
    setCursor(Qt::PointingHandCursor);
    SetCaption(caption);
    // The shortcut is made once, from the first caption. SetCaption does not renew it, so a later
    // caption should keep the same letter, as "&Passed bib 12" does after "&Passed bib . . .". A
    // caption without "&", such as "To CODI", gets no shortcut.
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (!mnemonic.isEmpty()) {
        auto *shortcut = new QShortcut(mnemonic, parent->window());
        connect(shortcut, &QShortcut::activated, this, [this] {
            // The shortcut belongs to the window, not to the label, and would work for a hidden or
            // disabled item too. Without this test the letter of "To &Dak" would choose an item
            // that is not shown.
            if (isVisible() && isEnabled())
                Q_EMIT Clicked();
        });
    }
}

// Keeps the raw caption beside the HTML made from it, so Caption returns the text with its "&" and
// not the markup.
void TPopUpItem::SetCaption(const QString &caption)
{
    caption_ = caption;
    setText(UnderlinedCaption(caption));
}

void TPopUpItem::mousePressEvent(QMouseEvent *event)
{
    // Acts on the press, without waiting for the release; other buttons go on to QLabel.
    if (event->button() == Qt::LeftButton && isEnabled()) {
        event->accept();
        Q_EMIT Clicked();
        return;
    }
    QLabel::mousePressEvent(event);
}

void TPopUpItem::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    if (!hover_)
        return;
    // A widget's font is changed through a copy that is set again; leaveEvent takes the bold off
    // the same way.
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void TPopUpItem::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (!hover_)
        return;
    QFont f = font();
    f.setBold(false);
    setFont(f);
}

// ---- the pop-up ---------------------------------------------------------------------------------

TSingleCoursePopUp::TSingleCoursePopUp(const QString &name, QSize client, bool keepNear, QWidget *parent)
    : QDialog(parent, Qt::Tool), keepNear_(keepNear)
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(1);
    body_ = this;
    resize(client);
    // Qt tells no end of a move: the window is put back once it has stood still for a moment.
    moveEnded_ = new QTimer(this);
    // Each moveEvent starts the timer afresh. With moves 50 ms apart it does not run out during
    // the drag, but once, 250 ms after the last move.
    moveEnded_->setSingleShot(true);
    moveEnded_->setInterval(250);
    connect(moveEnded_, &QTimer::timeout, this, [this] {
        GuardedVoid("TimingPopUp", 101, [this] {
            // Moving the window here raises another moveEvent and so one more round of the timer;
            // the comparison ends this as soon as the clamp asks for no change.
            const QPoint at = ClampPopUpPosition({OriginalLeft, OriginalTop}, pos());
            if (at != pos())
                move(at);
        });
    });
}

// Gives null when no item has the name.
TPopUpItem *TSingleCoursePopUp::Item(const QString &name) const
{
    return findChild<TPopUpItem *>(name);
}

// Creates and connects the item but does not place it: the caller adds it to a layout, which lets
// two items share a row. The pop-up is the parent and deletes it.
TPopUpItem *TSingleCoursePopUp::addItem(const QString &name, const QString &caption, qint32 action, bool hover)
{
    auto *item = new TPopUpItem(name, caption, hover, this);
    connect(item, &TPopUpItem::Clicked, this, [this, action] {
        puAction = action;
        accept();
    });
    return item;
}

void TSingleCoursePopUp::addSeparator()
{
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout()->addWidget(line);
}

// Goes through reject and does not touch puAction. Widgets are appended to the layout, so this
// call has to come last to put the item at the bottom.
void TSingleCoursePopUp::addCancel(bool hover)
{
    addSeparator();
    auto *cancel = new TPopUpItem(QStringLiteral("CancelLabel"), QStringLiteral("&Cancel"), hover, this);
    connect(cancel, &TPopUpItem::Clicked, this, [this] { reject(); });
    layout()->addWidget(cancel);
}

void TSingleCoursePopUp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A pop-up shown a second time must not report its earlier choice.
    puAction = 0;
    // The opener's move comes before exec, so this is the place it asked for and the one the later
    // clamp measures from.
    OriginalLeft = pos().x();
    OriginalTop = pos().y();
}

void TSingleCoursePopUp::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // The visibility test keeps the opener's own move, made before the window is shown, from
    // starting the timer.
    if (keepNear_ && isVisible())
        moveEnded_->start();
}

// ---- the competitor pop-up ----------------------------------------------------------------------

TTimingPopUpForm::TTimingPopUpForm(QWidget *parent)
    : TSingleCoursePopUp(QStringLiteral("TTimingPopUpForm"), {132, 222}, true, parent)
{
    // Puts two items side by side with equal stretch. The cast relies on the base constructor
    // having installed a QVBoxLayout, as QLayout itself has no addLayout.
    auto pair = [this](TPopUpItem *a, TPopUpItem *b) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(a, 1);
        row->addWidget(b, 1);
        static_cast<QVBoxLayout *>(layout())->addLayout(row);
    };
    // The codes are the contract with the switch in CompetitorPopup and do not follow the order on
    // the screen: "To &Dak" stands second but has code 7. A code changed here must be changed
    // there.
    DNFLabel = addItem(QStringLiteral("DNFLabel"), QStringLiteral("DN&F"), 1, true);
    ToDakLabel = addItem(QStringLiteral("ToDakLabel"), QStringLiteral("To &Dak"), 7, true);
    pair(DNFLabel, ToDakLabel);
    EditLabel = addItem(QStringLiteral("EditLabel"), QStringLiteral("&Edit"), 2, true);
    ToCodiLabel = addItem(QStringLiteral("ToCodiLabel"), QStringLiteral("To CODI"), 8, true);
    pair(EditLabel, ToCodiLabel);
    TODEditLabel = addItem(QStringLiteral("TODEditLabel"), QStringLiteral("&TOD Edit"), 9, true);
    TODFixLabel = addItem(QStringLiteral("TODFixLabel"), QStringLiteral("TOD Fi&x"), 10, true);
    PassedBibLabel = addItem(QStringLiteral("PassedBibLabel"), QStringLiteral("&Passed bib . . ."), 3, true);
    PassedByLabel = addItem(QStringLiteral("PassedByLabel"), QStringLiteral("&Was passed by . . ."), 4, true);
    SwapWithStartLabel = addItem(QStringLiteral("SwapWithStartLabel"), QStringLiteral("Swap with &Start"), 5, true);
    SwapWithFinisherLabel =
        addItem(QStringLiteral("SwapWithFinisherLabel"), QStringLiteral("Swap with F&inisher"), 6, true);
    for (TPopUpItem *item : {TODEditLabel, TODFixLabel, PassedBibLabel, PassedByLabel, SwapWithStartLabel,
                             SwapWithFinisherLabel})
        layout()->addWidget(item);
    addCancel(true);
    // addCancel returns nothing, so its item is fetched by name.
    CancelLabel = Item(QStringLiteral("CancelLabel"));
    // The two Dak items stay hidden until the opener calls this with true.
    SetDakControlsShown(false);
}

void TTimingPopUpForm::SetDakControlsShown(bool shown)
{
    // Hidden, the item beside it takes the row.
    ToDakLabel->setVisible(shown);
    ToCodiLabel->setVisible(shown);
}

// ---- the intermediate pop-up --------------------------------------------------------------------

TIntervalPopUpForm::TIntervalPopUpForm(QWidget *parent)
    : TSingleCoursePopUp(QStringLiteral("TIntervalPopUpForm"), {123, 314}, false, parent)
{
    // Adds an item that reports a number besides its code: "False Int 3" leaves puAction 1 and
    // puInt 3. The handler that addItem connected is removed first, or one click would run both
    // and accept twice.
    auto item = [this](const QString &name, const QString &caption, qint32 action, qint32 *field, int value) {
        TPopUpItem *label = addItem(name, caption, action, true);
        // The detail first, so the opener reads it with the code.
        disconnect(label, &TPopUpItem::Clicked, this, nullptr);
        connect(label, &TPopUpItem::Clicked, this, [this, action, field, value] {
            *field = value;
            puAction = action;
            accept();
        });
        layout()->addWidget(label);
    };
    for (int n = 1; n <= 6; ++n)
        item(QStringLiteral("FalseInt%1Label").arg(n), QStringLiteral("False Int &%1").arg(n), 1, &puInt, n);
    const QString missed[] = {QStringLiteral("&Int 1 missed"), QStringLiteral("I&nt 2 missed"),
                              QStringLiteral("In&t 3 missed"), QStringLiteral("Int 4 missed"),
                              QStringLiteral("Int 5 missed"), QStringLiteral("Int 6 missed")};
    // Only the first three have a letter of their own; the digits 1 to 6 already belong to the
    // false items above.
    for (int n = 1; n <= 6; ++n)
        item(QStringLiteral("Int%1MissedLabel").arg(n), missed[n - 1], 2, &puInt, n);
    for (int n = 1; n <= 3; ++n)
        item(QStringLiteral("FalseSpeed%1Label").arg(n), QStringLiteral("False Speed %1").arg(n), 3, &puSpeed, n);
    addCancel(true);
}

// ---- the DNF-list pop-up ------------------------------------------------------------------------

TDNFPopUpForm::TDNFPopUpForm(QWidget *parent)
    : TSingleCoursePopUp(QStringLiteral("TDNFPopUpForm"), {175, 122}, true, parent)
{
    // Codes 2, 9 and 10 open the same editors as in the competitor pop-up, but 1 is the undo here
    // and the DNF there, so each pop-up needs its own switch.
    const struct {
        const char *name;
        const char *caption;
        qint32 action;
    } items[] = {{"UndoDNFLabel", "&Undo DNF (put back on course)", 1},
                 {"EditLabel", "&Edit", 2},
                 {"TODEditLabel", "&TOD Edit", 9},
                 {"TODFixLabel", "TOD &Fix", 10}};
    for (const auto &i : items)
        layout()->addWidget(addItem(QString::fromLatin1(i.name), QString::fromLatin1(i.caption), i.action, false));
    addCancel(false);
}

// ---- opening --------------------------------------------------------------------------------------

int RunPopUp(QTimer *poll, TSingleCoursePopUp &popUp, const std::function<void(TSingleCoursePopUp &)> &action)
{
    // Held until the action is done: an editor opened by it works on a race that stands still.
    const ScreenPollPause pause(poll);
    // The dialog's own result is not used: puAction alone tells a choice from a cancel.
    popUp.exec();
    const int chosen = popUp.puAction;
    // The action is called after a cancel too, with code 0, so the callers' switches need a
    // default that does nothing.
    if (action)
        GuardedVoid("TimingPopUp", 102, [&] { action(popUp); });
    return chosen;
}

} // namespace pistora
