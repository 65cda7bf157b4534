#include "frame/tabs/FactorsTab.h"

#include "frame/widgets/TabControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

constexpr int Column0 = 230; // left of the first discipline column
constexpr int ColumnStep = 90;

int ColumnLeft(int code)
{
    return Column0 + (code - 1) * ColumnStep;
}

} // namespace

TFactorsTab::TFactorsTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetFactors"));
    FactorsListsPanel = new QWidget(this);
    FactorsListsPanel->setObjectName(QStringLiteral("FactorsListsPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FactorsListsPanel);
    QWidget *p = FactorsListsPanel;

    Label22 = PlaceLabel(p, "Label22", QStringLiteral("Downhill"), ColumnLeft(1), 8);
    Label23 = PlaceLabel(p, "Label23", QStringLiteral("Slalom"), ColumnLeft(2), 8);
    Label24 = PlaceLabel(p, "Label24", QStringLiteral("Giant Slalom"), ColumnLeft(3), 8);
    Label25 = PlaceLabel(p, "Label25", QStringLiteral("Super-G"), ColumnLeft(4), 8);
    Label169 = PlaceLabel(p, "Label169", QStringLiteral("Alpine Combined"), ColumnLeft(5), 8);
    Label170 = PlaceLabel(p, "Label170", QStringLiteral("Kinder Kombi"), ColumnLeft(6), 8);

    Label17 = PlaceLabel(p, "Label17", QStringLiteral("F Factors"), 8, 32);
    Label18 = PlaceLabel(p, "Label18", QStringLiteral("Max Seed Points for Penalty Calc."), 8, 58);
    Label20 = PlaceLabel(p, "Label20", QStringLiteral("USSA"), 180, 80);
    Label21 = PlaceLabel(p, "Label21", QStringLiteral("FIS"), 180, 106);

    const char *const fNames[] = {"Edit28", "Edit29", "Edit30", "Edit31", "Edit81", "Edit89"};
    const char *const nationalNames[] = {"Edit32", "Edit33", "Edit34", "Edit35", "Edit83", "Edit90"};
    const char *const fisNames[] = {"Edit36", "Edit37", "Edit38", "Edit39", "Edit82", "Edit91"};
    for (int code = 1; code <= 6; ++code) {
        FNumberEdits[code] = PlaceEdit(p, fNames[code - 1], ColumnLeft(code), 32, 60, 4);
        USSAMaxSeedEdits[code] = PlaceEdit(p, nationalNames[code - 1], ColumnLeft(code), 80, 60, 4);
        FISMaxSeedEdits[code] = PlaceEdit(p, fisNames[code - 1], ColumnLeft(code), 106, 60, 4);
    }
    Edit28 = FNumberEdits[1], Edit29 = FNumberEdits[2], Edit30 = FNumberEdits[3], Edit31 = FNumberEdits[4],
    Edit81 = FNumberEdits[5], Edit89 = FNumberEdits[6];
    Edit32 = USSAMaxSeedEdits[1], Edit33 = USSAMaxSeedEdits[2], Edit34 = USSAMaxSeedEdits[3],
    Edit35 = USSAMaxSeedEdits[4], Edit83 = USSAMaxSeedEdits[5], Edit90 = USSAMaxSeedEdits[6];
    Edit36 = FISMaxSeedEdits[1], Edit37 = FISMaxSeedEdits[2], Edit38 = FISMaxSeedEdits[3], Edit39 = FISMaxSeedEdits[4],
    Edit82 = FISMaxSeedEdits[5], Edit91 = FISMaxSeedEdits[6];

    Label142 = PlaceLabel(p, "Label142", QStringLiteral("Mass Start"), ColumnLeft(1), 140);
    Label143 = PlaceLabel(p, "Label143", QStringLiteral("Sprint"), ColumnLeft(2), 140);
    Label144 = PlaceLabel(p, "Label144", QStringLiteral("Other"), ColumnLeft(3), 140);
    Edit69 = PlaceEdit(p, "Edit69", ColumnLeft(1), 162, 60, 4);
    Edit70 = PlaceEdit(p, "Edit70", ColumnLeft(2), 162, 60, 4);
    Edit71 = PlaceEdit(p, "Edit71", ColumnLeft(3), 162, 60, 4);

    Label19 = PlaceLabel(p, "Label19", QStringLiteral("Category Adder"), 8, 200);
    Label29 = PlaceLabel(p, "Label29", QStringLiteral("Nor Am Level"), ColumnLeft(1), 200);
    Label30 = PlaceLabel(p, "Label30", QStringLiteral("National Champs"), ColumnLeft(2), 200);
    Label31 = PlaceLabel(p, "Label31", QStringLiteral("Other FIS"), ColumnLeft(3), 200);
    Edit40 = PlaceEdit(p, "Edit40", ColumnLeft(1), 222, 60, 2);
    Edit41 = PlaceEdit(p, "Edit41", ColumnLeft(2), 222, 60, 2);
    Edit42 = PlaceEdit(p, "Edit42", ColumnLeft(3), 222, 60, 4);
    SSAAdderLabel = PlaceLabel(p, "SSAAdderLabel", QStringLiteral("SSA Adder"), ColumnLeft(4), 200);
    SSAAdderEdit = PlaceEdit(p, "SSAAdderEdit", ColumnLeft(4), 222, 60, 4);
    SSAAdderSpeedButton = PlaceButton(p, "SSAAdderSpeedButton", QStringLiteral("?"), ColumnLeft(4) + 64, 220, 24);
    SSAAdderLabel->hide();
    SSAAdderEdit->hide();
    SSAAdderSpeedButton->hide();

    constexpr int ListLeft = 780;
    Label40 = PlaceLabel(p, "Label40", QStringLiteral("Alpine Points List used for this Race"), ListLeft, 8);
    Label41 = PlaceLabel(p, "Label41", QStringLiteral("USSA"), ListLeft + 70, 30);
    Label42 = PlaceLabel(p, "Label42", QStringLiteral("FIS"), ListLeft + 240, 30);
    Label43 = PlaceLabel(p, "Label43", QStringLiteral("Men"), ListLeft, 52);
    Label44 = PlaceLabel(p, "Label44", QStringLiteral("Women"), ListLeft, 78);
    PointsListUSSAMenCombo = PlacePickCombo(p, "PointsListUSSAMenCombo", ListLeft + 70, 52, 160);
    PointsListUSSAWomenCombo = PlacePickCombo(p, "PointsListUSSAWomenCombo", ListLeft + 70, 78, 160);
    PointsListFISMenCombo = PlacePickCombo(p, "PointsListFISMenCombo", ListLeft + 240, 52, 160);
    PointsListFISWomenCombo = PlacePickCombo(p, "PointsListFISWomenCombo", ListLeft + 240, 78, 160);
    Label45 = PlaceLabel(p, "Label45", QStringLiteral("Officials"), ListLeft, 110);
    PointsListOfficialsCombo = PlacePickCombo(p, "PointsListOfficialsCombo", ListLeft + 70, 110, 160);
    Label69 = PlaceLabel(p, "Label69", QStringLiteral("used throughout"), ListLeft + 240, 110);
    FreeskiPointsLabelOne =
        PlaceLabel(p, "FreeskiPointsLabelOne", QStringLiteral("Freeski races use the FIS lists"), ListLeft, 130);
    FreeskiPointsLabelTwo = PlaceLabel(p, "FreeskiPointsLabelTwo", QStringLiteral("chosen above"), ListLeft, 200);
    FreeskiPointsLabelOne->hide();
    FreeskiPointsLabelTwo->hide();
    ParaPointsListLabel = PlaceLabel(p, "ParaPointsListLabel", QStringLiteral("FIS Para"), ListLeft, 140);
    ParaPointsListDropDown = PlacePickCombo(p, "ParaPointsListDropDown", ListLeft + 70, 140, 160);
    ParaPointsListInfoButton = PlaceButton(p, "ParaPointsListInfoButton",
                                           QStringLiteral("How to load FIS Para Points List"), ListLeft + 240, 140);
    ParaPointsListLabel->hide();
    ParaPointsListDropDown->hide();
    ParaPointsListInfoButton->hide();
    Label138 = PlaceLabel(p, "Label138", QStringLiteral("About Points Lists:"), ListLeft, 232);
    LoadPointsListButton =
        PlaceButton(p, "LoadPointsListButton", QStringLiteral("Download Points Lists"), ListLeft + 70, 230, 160);
    CanadianPointsHelpButton =
        PlaceButton(p, "CanadianPointsHelpButton", QStringLiteral("CAN"), ListLeft + 410, 52, 44);
    CanadianPointsHelpButton->hide();

    USCSALabel1 = PlaceLabel(p, "USCSALabel1", QStringLiteral("USCSA Competitor List:"), ListLeft, 270);
    USCSALabel2 = PlaceLabel(p, "USCSALabel2", QString(), ListLeft + 140, 270, 120);
    USCSADownloadButton =
        PlaceButton(p, "USCSADownloadButton", QStringLiteral("Download USCSA Competitor List"), ListLeft, 294);
    USCSADownloadHelpButton = PlaceButton(p, "USCSADownloadHelpButton", QStringLiteral("?"), ListLeft + 240, 294, 24);
    for (QWidget *w : {static_cast<QWidget *>(USCSALabel1), static_cast<QWidget *>(USCSALabel2),
                       static_cast<QWidget *>(USCSADownloadButton), static_cast<QWidget *>(USCSADownloadHelpButton)})
        w->hide();

    CopyFactorsListsButton = PlaceButton(p, "CopyFactorsListsButton", QStringLiteral("Copy"), 8, 300, 50,
                                         QStringLiteral("Copy from other gender"));
    PlaceLabel(p, "CopyFactorsLabel", QStringLiteral("Copy all settings for this screen from other gender"), 64, 302);
}

} // namespace pistora
