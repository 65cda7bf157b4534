#pragma once

#include "core/base/Array1.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pistora {

// The "Factors / Lists" tab of the main window: F-values, maximum seed points, category adders and
// the points-list choices. Its controls sit on `FactorsListsPanel`.
class TFactorsTab : public QWidget {
    Q_OBJECT

public:
    explicit TFactorsTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Factors / Lists"); }

    QWidget *factorsPanel = nullptr;

    // Discipline columns 1 DH, 2 SL, 3 GS, 4 SG, 5 AC, 6 KK.
    QLabel *downhillLabel = nullptr;        // "Downhill"
    QLabel *slalomLabel = nullptr;          // "Slalom"
    QLabel *giantSlalomLabel = nullptr;     // "Giant Slalom"
    QLabel *superGLabel = nullptr;          // "Super-G"
    QLabel *combinedLabel = nullptr;        // "Alpine Combined"
    QLabel *kinderKombiLabel = nullptr;     // "Kinder Kombi"
    QLabel *fValuesLabel = nullptr;         // "F Factors"
    QLabel *maxSeedLabel = nullptr;         // "Max Seed Points for Penalty Calc."
    QLabel *nationalMaxSeedLabel = nullptr; // "USSA" (national maximum seed row)
    QLabel *fisMaxSeedLabel = nullptr;      // "FIS"
    // By discipline code: F-values (FNumber), national and FIS maximum seed points.
    Array1<QLineEdit *, 6> fValueEdits{};
    Array1<QLineEdit *, 6> nationalMaxSeedEdits{};
    Array1<QLineEdit *, 6> fisMaxSeedEdits{};

    // Cross-country F-values.
    QLabel *massStartFValueLabel = nullptr; // "Mass Start"
    QLabel *sprintFValueLabel = nullptr;    // "Sprint"
    QLabel *otherFValueLabel = nullptr;     // "Other"
    QLineEdit *massStartFValueEdit = nullptr;
    QLineEdit *sprintFValueEdit = nullptr;
    QLineEdit *otherFValueEdit = nullptr;

    // Category adders.
    QLabel *categoryAdderLabel = nullptr;       // "Category Adder"
    QLabel *norAmAdderLabel = nullptr;          // "Nor Am Level"
    QLabel *nationalChampsAdderLabel = nullptr; // "National Champs"
    QLabel *otherFISAdderLabel = nullptr;       // "Other FIS"
    QLineEdit *norAmAdderEdit = nullptr;
    QLineEdit *nationalChampsAdderEdit = nullptr;
    QLineEdit *otherFISAdderEdit = nullptr;
    QLabel *ssaAdderLabel = nullptr;
    QLineEdit *ssaAdderEdit = nullptr;
    QPushButton *ssaAdderHelpButton = nullptr;

    // Points lists.
    QLabel *pointsListsCaption = nullptr;  // "Alpine Points List used for this Race"
    QLabel *nationalListLabel = nullptr;   // "USSA"
    QLabel *fisListLabel = nullptr;        // "FIS"
    QLabel *menListLabel = nullptr;        // "Men"
    QLabel *womenListLabel = nullptr;      // "Women"
    QLabel *officialsListLabel = nullptr;  // "Officials"
    QLabel *usedThroughoutLabel = nullptr; // "used throughout"
    QComboBox *nationalMenListBox = nullptr;
    QComboBox *nationalWomenListBox = nullptr;
    QComboBox *fisMenListBox = nullptr;
    QComboBox *fisWomenListBox = nullptr;
    QComboBox *officialsListBox = nullptr;
    QLabel *freeskiListsLabel = nullptr;
    QLabel *freeskiListsLabelTwo = nullptr;
    QLabel *paraListLabel = nullptr; // "FIS Para"
    QComboBox *paraListBox = nullptr;
    QPushButton *paraListInfoButton = nullptr;
    QPushButton *downloadListsButton = nullptr; // "Download Points Lists"
    QLabel *aboutListsLabel = nullptr;          // "About Points Lists:"
    QPushButton *canadianListsHelpButton = nullptr;
    QPushButton *uscsaDownloadButton = nullptr;
    QLabel *uscsaListLabel = nullptr;
    QLabel *uscsaListDateLabel = nullptr;
    QPushButton *uscsaDownloadHelpButton = nullptr;

    QPushButton *copyFactorsButton = nullptr;
};

} // namespace pistora
