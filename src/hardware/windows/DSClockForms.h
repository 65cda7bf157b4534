#pragma once

// The digital scoreboard's clocks: the full-HD time of day with a line of text above and two below
// (TDSTODForm), its text editor with a small live preview (TDSTODEditForm) and the older "Time of
// Day" window with fixed sample texts (TDSTimeForm). Also the parts every digital scoreboard
// window uses: labels written only when their text changes, and a row of eight character cells.

#include <QDialog>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace pistora {

// Writes the label only when its text changes (the large displays would flicker otherwise).
void DSSetText(QLabel *label, const QString &text);
// A label of the displays: text shown exactly as given (an "&" is an ampersand).
QLabel *DSLabel(QWidget *parent, const char *name, int pixelSize, const QString &color);
// Character k of the text into cell k.
void DSShowCells(const QList<QLabel *> &cells, const QString &text);
// A full-HD display window: a resizable tool window held near 1920 x 1080, on blue.
void DSSetUpDisplayWindow(QWidget *window, const QString &caption);
// Places the window 30 pixels right of and below the anchor's top-left corner.
void DSPlaceBeside(QWidget *window, const QWidget *anchor);

class TDSTODForm : public QWidget {
    Q_OBJECT

public:
    explicit TDSTODForm(QWidget *anchor, QWidget *parent = nullptr);

    QLabel *TopLabel = nullptr, *BottomLabel1 = nullptr, *BottomLabel2 = nullptr;
    QList<QLabel *> Cells;
    QTimer *ClockTimer = nullptr; // 1000 ms while showing

    // One second: the clock text and the three texts of the defaults.
    void ClockTimerTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *anchor_ = nullptr;
};

class TDSTODEditForm : public QDialog {
    Q_OBJECT

public:
    explicit TDSTODEditForm(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;
    QPushButton *ClearButton = nullptr, *OKButton = nullptr, *CancelButton = nullptr;
    QLabel *PreviewTop = nullptr, *PreviewBottom1 = nullptr, *PreviewBottom2 = nullptr;
    QList<QLabel *> PreviewCells;
    QTimer *ClockTimer = nullptr;

    // OK: the three texts into the defaults, saved at once.
    void OKButtonClick();
    void ClearButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

class TDSTimeForm : public QWidget {
    Q_OBJECT

public:
    explicit TDSTimeForm(QWidget *anchor, QWidget *parent = nullptr);

    QLabel *TopLabel = nullptr, *BottomLabel1 = nullptr, *BottomLabel2 = nullptr;
    QList<QLabel *> Cells; // T1 .. T8
    QTimer *ClockTimer = nullptr;

    void ClockTimerTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *anchor_ = nullptr;
};

} // namespace pistora
