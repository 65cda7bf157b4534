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

    QWidget *FactorsListsPanel = nullptr;

    // Discipline columns 1 DH, 2 SL, 3 GS, 4 SG, 5 AC, 6 KK.
    QLabel *Label22 = nullptr;  // "Downhill"
    QLabel *Label23 = nullptr;  // "Slalom"
    QLabel *Label24 = nullptr;  // "Giant Slalom"
    QLabel *Label25 = nullptr;  // "Super-G"
    QLabel *Label169 = nullptr; // "Alpine Combined"
    QLabel *Label170 = nullptr; // "Kinder Kombi"
    QLabel *Label17 = nullptr;  // "F Factors"
    QLabel *Label18 = nullptr;  // "Max Seed Points for Penalty Calc."
    QLabel *Label20 = nullptr;  // "USSA" (national maximum seed row)
    QLabel *Label21 = nullptr;  // "FIS"
    QLineEdit *Edit28 = nullptr, *Edit29 = nullptr, *Edit30 = nullptr, *Edit31 = nullptr, *Edit81 = nullptr,
              *Edit89 = nullptr; // FNumber 1..6
    QLineEdit *Edit32 = nullptr, *Edit33 = nullptr, *Edit34 = nullptr, *Edit35 = nullptr, *Edit83 = nullptr,
              *Edit90 = nullptr; // USSAMaxSeed 1..6
    QLineEdit *Edit36 = nullptr, *Edit37 = nullptr, *Edit38 = nullptr, *Edit39 = nullptr, *Edit82 = nullptr,
              *Edit91 = nullptr; // FISMaxSeed 1..6
    // The same boxes by discipline code.
    Array1<QLineEdit *, 6> FNumberEdits{};
    Array1<QLineEdit *, 6> USSAMaxSeedEdits{};
    Array1<QLineEdit *, 6> FISMaxSeedEdits{};

    // Cross-country F-values.
    QLabel *Label142 = nullptr; // "Mass Start"
    QLabel *Label143 = nullptr; // "Sprint"
    QLabel *Label144 = nullptr; // "Other"
    QLineEdit *Edit69 = nullptr;
    QLineEdit *Edit70 = nullptr;
    QLineEdit *Edit71 = nullptr;

    // Category adders.
    QLabel *Label19 = nullptr; // "Category Adder"
    QLabel *Label29 = nullptr; // "Nor Am Level"
    QLabel *Label30 = nullptr; // "National Champs"
    QLabel *Label31 = nullptr; // "Other FIS"
    QLineEdit *Edit40 = nullptr;
    QLineEdit *Edit41 = nullptr;
    QLineEdit *Edit42 = nullptr;
    QLabel *SSAAdderLabel = nullptr;
    QLineEdit *SSAAdderEdit = nullptr;
    QPushButton *SSAAdderSpeedButton = nullptr;

    // Points lists.
    QLabel *Label40 = nullptr; // "Alpine Points List used for this Race"
    QLabel *Label41 = nullptr; // "USSA"
    QLabel *Label42 = nullptr; // "FIS"
    QLabel *Label43 = nullptr; // "Men"
    QLabel *Label44 = nullptr; // "Women"
    QLabel *Label45 = nullptr; // "Officials"
    QLabel *Label69 = nullptr; // "used throughout"
    QComboBox *PointsListUSSAMenCombo = nullptr;
    QComboBox *PointsListUSSAWomenCombo = nullptr;
    QComboBox *PointsListFISMenCombo = nullptr;
    QComboBox *PointsListFISWomenCombo = nullptr;
    QComboBox *PointsListOfficialsCombo = nullptr;
    QLabel *FreeskiPointsLabelOne = nullptr;
    QLabel *FreeskiPointsLabelTwo = nullptr;
    QLabel *ParaPointsListLabel = nullptr; // "FIS Para"
    QComboBox *ParaPointsListDropDown = nullptr;
    QPushButton *ParaPointsListInfoButton = nullptr;
    QPushButton *LoadPointsListButton = nullptr; // "Download Points Lists"
    QLabel *Label138 = nullptr;                  // "About Points Lists:"
    QPushButton *CanadianPointsHelpButton = nullptr;
    QPushButton *USCSADownloadButton = nullptr;
    QLabel *USCSALabel1 = nullptr;
    QLabel *USCSALabel2 = nullptr;
    QPushButton *USCSADownloadHelpButton = nullptr;

    QPushButton *CopyFactorsListsButton = nullptr;
};

} // namespace pistora
