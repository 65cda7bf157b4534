#pragma once

#include <QList>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace pistora {

// The "Officials" tab of the main window: the race officials of the current half, the two
// cross-country jury members and the judges of judged events (head judge and judges A..F with
// their functions), and the look-up panel that lists matching people of the officials list while
// a name is typed. The controls are public and carry their component names; the window's handlers
// drive them.
class TOfficialsTab : public QWidget {
    Q_OBJECT

public:
    explicit TOfficialsTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Officials"); }

    // Officials: name box, number box, copy button ("Copy from other sex").
    QComboBox *ComboBox6 = nullptr; // Technical Delegate
    QLineEdit *Edit14 = nullptr;
    QLineEdit *Edit2 = nullptr; // TD FIS Number
    QToolButton *SpeedButton4 = nullptr;
    QComboBox *ComboBox7 = nullptr; // Referee
    QLineEdit *Edit15 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QComboBox *ComboBox8 = nullptr; // Assistant Ref
    QLineEdit *Edit16 = nullptr;
    QToolButton *SpeedButton6 = nullptr;
    QComboBox *ComboBox9 = nullptr; // Chief of Race
    QLineEdit *Edit17 = nullptr;
    QToolButton *SpeedButton7 = nullptr;
    QComboBox *ComboBox10 = nullptr; // Chief of Course
    QLineEdit *Edit18 = nullptr;
    QToolButton *SpeedButton8 = nullptr;
    QComboBox *ComboBox11 = nullptr; // Start Referee
    QLineEdit *Edit19 = nullptr;
    QToolButton *SpeedButton9 = nullptr;
    QComboBox *ComboBox12 = nullptr; // Finish Referee
    QLineEdit *Edit20 = nullptr;
    QToolButton *SpeedButton10 = nullptr;
    QComboBox *ComboBox13 = nullptr; // Course Setter 1
    QLineEdit *Edit21 = nullptr;
    QToolButton *SpeedButton11 = nullptr;
    QComboBox *ComboBox14 = nullptr; // Course Setter 2
    QLineEdit *Edit22 = nullptr;
    QToolButton *SpeedButton12 = nullptr;
    QComboBox *ComboBox15 = nullptr; // Race Administrator
    QLineEdit *Edit23 = nullptr;
    QToolButton *SpeedButton13 = nullptr;
    QComboBox *ComboBox16 = nullptr; // Chief of T + C
    QLineEdit *Edit24 = nullptr;
    QToolButton *SpeedButton14 = nullptr;
    QComboBox *ComboBox18 = nullptr; // Packet Assembler
    QLineEdit *Edit26 = nullptr;     // its phone
    QToolButton *SpeedButton16 = nullptr;

    // Cross-country jury.
    QLabel *JuryLabel1 = nullptr;
    QComboBox *ComboBox19 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QToolButton *SpeedButton27 = nullptr;
    QLabel *JuryLabel2 = nullptr;
    QComboBox *ComboBox50 = nullptr;
    QLineEdit *Edit68 = nullptr;
    QToolButton *SpeedButton28 = nullptr;

    // Judges: head judge, then A..F with name, number, function and two copy buttons each.
    QLabel *HeadJudgeLabel = nullptr;
    QComboBox *ComboBox49 = nullptr;
    QLineEdit *Edit64 = nullptr;
    QToolButton *SpeedButton26 = nullptr;
    QComboBox *ComboBox34 = nullptr, *ComboBox35 = nullptr, *ComboBox36 = nullptr, *ComboBox37 = nullptr,
              *ComboBox38 = nullptr, *ComboBox1 = nullptr;
    QLineEdit *Edit54 = nullptr, *Edit55 = nullptr, *Edit56 = nullptr, *Edit57 = nullptr, *Edit58 = nullptr,
              *Edit79 = nullptr;
    QLineEdit *Edit59 = nullptr, *Edit60 = nullptr, *Edit61 = nullptr, *Edit62 = nullptr, *Edit63 = nullptr,
              *Edit80 = nullptr;
    QToolButton *SpeedButton3 = nullptr, *SpeedButton17 = nullptr, *SpeedButton18 = nullptr,
                *SpeedButton19 = nullptr, *SpeedButton20 = nullptr, *SpeedButton31 = nullptr;
    QToolButton *SpeedButton21 = nullptr, *SpeedButton22 = nullptr, *SpeedButton23 = nullptr,
                *SpeedButton24 = nullptr, *SpeedButton25 = nullptr, *SpeedButton32 = nullptr;
    // Row captions of judges A..F and of their functions.
    QList<QLabel *> JudgeLabels;
    QList<QLabel *> JudgeFunctionLabels;

    // Column captions of the national numbers (set to the list body's abbreviation).
    QLabel *Label15 = nullptr;  // officials
    QLabel *Label121 = nullptr; // judges

    QToolButton *CopyOfficialsButton = nullptr;

    // The look-up panel, hidden until a name is typed.
    QFrame *OfficialLookupPanel = nullptr;
    QListWidget *OfficialsListBox = nullptr;

    // The officials' rows in tab order: name box, number box (the packet assembler's phone box),
    // copy button.
    struct PersonRow {
        QComboBox *NameBox;
        QLineEdit *NumberBox;
        QToolButton *CopyButton;
    };
    QList<PersonRow> OfficialRows() const;
    // The judges A..F: name, number, function, name copy, function copy.
    struct JudgeRow {
        QComboBox *NameBox;
        QLineEdit *NumberBox;
        QLineEdit *FunctionBox;
        QToolButton *CopyButton;
        QToolButton *CopyFunctionButton;
    };
    QList<JudgeRow> JudgeRows() const;

    // Every name box that has the look-up: officials, jury, head judge and judges.
    QList<QComboBox *> LookupNameBoxes() const;
    // The number box of a name box of this tab (the phone box for the packet assembler); nullptr
    // for a box that is not on this tab.
    QLineEdit *NumberBoxOf(const QComboBox *nameBox) const;
    // The head judge's and the judges' name boxes place the look-up panel elsewhere.
    bool IsJudgeNameBox(const QComboBox *nameBox) const;
};

} // namespace pistora
