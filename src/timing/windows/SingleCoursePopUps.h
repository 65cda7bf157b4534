#pragma once

// The single-course screen's action pop-ups: small tool windows whose items are labels. A click
// on an item stores its action code (puAction; the intermediate pop-up also puInt / puSpeed) and
// closes the window; "&Cancel" or the close box leave the code 0. The pop-ups change nothing in
// the race: the screen carries out the chosen action (RunPopUp).

#include <QDialog>
#include <QLabel>
#include <QPoint>

#include <functional>

class QTimer;

namespace pistora {

// One item: a label that acts on a click or its underlined letter, bold under the mouse when the
// pop-up hovers.
class TPopUpItem : public QLabel {
    Q_OBJECT

public:
    TPopUpItem(const QString &name, const QString &caption, bool hover, QWidget *parent);
    // The caption with "&" before the underlined letter.
    void SetCaption(const QString &caption);
    QString Caption() const { return caption_; }

Q_SIGNALS:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString caption_;
    bool hover_ = false;
};

class TSingleCoursePopUp : public QDialog {
    Q_OBJECT

public:
    qint32 puAction = 0;
    // Where the window stood when shown; a pop-up that keeps near its place is put back within
    // reach of it when the user ends moving it.
    int OriginalLeft = 0;
    int OriginalTop = 0;

    TPopUpItem *Item(const QString &name) const;

protected:
    TSingleCoursePopUp(const QString &name, QSize client, bool keepNear, QWidget *parent);
    TPopUpItem *addItem(const QString &name, const QString &caption, qint32 action, bool hover);
    // The thin line above "&Cancel".
    void addSeparator();
    void addCancel(bool hover);
    QWidget *body() const { return body_; }

    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    QWidget *body_ = nullptr;
    bool keepNear_ = false;
    QTimer *moveEnded_ = nullptr;
};

// The competitor pop-up of the start-gate, on-course and finished grids.
class TTimingPopUpForm : public TSingleCoursePopUp {
    Q_OBJECT

public:
    explicit TTimingPopUpForm(QWidget *parent = nullptr);
    // "To &Dak" and "To CODI" only with the screen's Daktronics box; without them "DN&F" and
    // "&Edit" take the width of "&TOD Edit".
    void SetDakControlsShown(bool shown);

    TPopUpItem *DNFLabel = nullptr;
    TPopUpItem *ToDakLabel = nullptr;
    TPopUpItem *EditLabel = nullptr;
    TPopUpItem *ToCodiLabel = nullptr;
    TPopUpItem *TODEditLabel = nullptr;
    TPopUpItem *TODFixLabel = nullptr;
    TPopUpItem *PassedBibLabel = nullptr;
    TPopUpItem *PassedByLabel = nullptr;
    TPopUpItem *SwapWithStartLabel = nullptr;
    TPopUpItem *SwapWithFinisherLabel = nullptr;
    TPopUpItem *CancelLabel = nullptr;
};

// The intermediate and speed-trap pop-up of the lines below the on-course competitors.
class TIntervalPopUpForm : public TSingleCoursePopUp {
    Q_OBJECT

public:
    explicit TIntervalPopUpForm(QWidget *parent = nullptr);
    // Set only with the codes that use them (1, 2: puInt; 3: puSpeed), never reset at show.
    qint32 puInt = 0;
    qint32 puSpeed = 0;
};

// The pop-up of the DNF list.
class TDNFPopUpForm : public TSingleCoursePopUp {
    Q_OBJECT

public:
    explicit TDNFPopUpForm(QWidget *parent = nullptr);
};

// Shows a pop-up modally with the screen's poll paused and runs the action with its choice before
// the poll resumes; returns puAction.
int RunPopUp(QTimer *poll, TSingleCoursePopUp &popUp, const std::function<void(TSingleCoursePopUp &)> &action);

} // namespace pistora
