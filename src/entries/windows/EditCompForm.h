#pragma once

#include "core/base/Array1.h"
#include "core/model/RaceData.h"
#include "entries/rules/EditCompRules.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pistora {

// "Competitor Insert / Edit": the modal editor of one competitor of the current half. It edits a
// working copy only (Rules.EditComp); its caller stores the copy when the editor closes with OK
// (EditCompHandOver.h does that for every caller).
class TEditCompForm : public QDialog {
    Q_OBJECT

public:
    explicit TEditCompForm(QWidget *parent = nullptr);
    ~TEditCompForm() override;

    // The working copy, its position, the request flags and the box texts.
    EditCompRules Rules;

    // What the caller acts on after OK: another competitor (Insert Next, page up, page down) and
    // the time-of-day editor. A request nobody acts on has its button disabled.
    bool CanContinueEditing = false;
    bool CanEditTimeOfDay = false;
    // Opens the audit trail of a run (1 or 2) on a copy of the working copy; the audit buttons stay
    // disabled while it is not set.
    std::function<void(const CompetitorType &competitor, int run)> ShowAuditTrail;

    // The control of a component name (nullptr after an error-trace entry when there is none).
    QWidget *Control(const QString &name) const;
    // The label beside a control, if it has one.
    QLabel *CaptionOf(const QString &name) const;

    // Readies the controls for the competitor; runs when the editor shows.
    void FormShow();
    // Runs what leaving the box does, when the focus is still in one; false when the box refused
    // its text.
    bool LeaveCurrentBox();
    // The OK path of every button that ends the editor.
    void OKButtonClick();
    void InsertNextClick();
    void PageUpClick();
    void PageDownClick();
    void TODEditClick();
    // The round editors (rounds 1..3 judged or heats, 4..5 heats).
    void EditJudgedRound(int round);
    void EditCrossRound(int round);

    // The look-up list.
    QListWidget *CompListBox() const { return lookupList; }
    bool LookupShown() const;
    void CompListBoxClick(int row);

    // Boxes of the field table.
    QLineEdit *bibEdit = nullptr;
    QLineEdit *startNumberEdit = nullptr;
    QLineEdit *nameEdit = nullptr;
    QLineEdit *nationalNumberEdit = nullptr;
    QLineEdit *fisNumberEdit = nullptr;
    QLineEdit *yearOfBirthEdit = nullptr;
    QLineEdit *teamEdit = nullptr;
    QLineEdit *clubEdit = nullptr;
    QLineEdit *classEdit = nullptr;
    QComboBox *uscsaClassCombo = nullptr;
    QLineEdit *uscsaNumberEdit = nullptr;
    QLineEdit *amountEdit = nullptr;
    QLineEdit *notesEdit = nullptr;
    QLineEdit *genderEdit = nullptr;
    QLineEdit *distanceEdit = nullptr;
    QLineEdit *xcSeedEdit = nullptr;
    Array1<QLineEdit *, PointsBoxCount> nationalPointsEdits;
    Array1<QLineEdit *, PointsBoxCount> fisPointsEdits;
    QLineEdit *ttrGREdit = nullptr;
    QLineEdit *ttrNationalityEdit = nullptr;
    QLineEdit *ttrSponsorEdit = nullptr;
    QLineEdit *ttrBirthdateEdit = nullptr;
    QLineEdit *ttrIDEdit = nullptr;
    QCheckBox *snowSeedCheck = nullptr;
    QLineEdit *custom1Edit = nullptr;
    QLineEdit *custom2Edit = nullptr;
    QLineEdit *xref1Edit = nullptr;
    QLineEdit *xref2Edit = nullptr;
    // Results.
    Array1<QLineEdit *, MaxRuns> resultEdits;
    Array1<QLabel *, MaxRuns> gateLabels;
    Array1<QLineEdit *, MaxRuns> gateEdits;
    Array1<QLineEdit *, MaxRuns> ruleEdits;
    Array1<QPushButton *, MaxRuns> auditButtons;
    QLabel *telemarkLabel = nullptr;
    Array1<QLineEdit *, MaxRuns> teleGateEdits;
    Array1<QLineEdit *, MaxRuns> teleJumpEdits;
    QComboBox *paraClassCombo = nullptr;
    QLineEdit *paraFactorEdit = nullptr;
    QLineEdit *paraGuideEdit = nullptr;
    QLineEdit *publishedStartEdit = nullptr;
    Array1<QLineEdit *, MaxRuns> xcStartEdits;
    Array1<QLineEdit *, MaxRuns> xcFinishEdits;
    Array1<QLabel *, MaxRuns> xcElapsedLabels;
    QLabel *startHintLabel = nullptr;
    QLabel *finishHintLabel = nullptr;
    QLabel *secondLegLabel = nullptr;
    Array1<QLineEdit *, MaxCrossRounds> roundEdits;
    Array1<QPushButton *, MaxCrossRounds> roundButtons;
    QCheckBox *preQualifiedCheck = nullptr;
    Array1<QLabel *, PointsBoxCount> pointsCaptions;
    QLabel *nationalPointsLabel = nullptr;
    QLabel *fisPointsLabel = nullptr;
    // Buttons.
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *insertNextButton = nullptr;
    QPushButton *pageUpButton = nullptr;
    QPushButton *pageDownButton = nullptr;
    QPushButton *todEditButton = nullptr;
    QPushButton *uscsaHelpButton = nullptr;
    QPushButton *customHelpButton = nullptr;
    // The look-up panel.
    QFrame *lookupPanel = nullptr;
    QLabel *lookupHeader = nullptr;
    QListWidget *lookupList = nullptr;

    static QString USCSAHelpText();
    static QString CustomFieldsHelpText();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Copies every control into Rules.Boxes, and back.
    void ReadBoxes();
    void WriteBoxes();
    // Shows, captions and enables the controls for the race and the working copy.
    void ApplyLayout();
    // Runs a handler of the rules between reading the boxes and showing them again.
    void Handle(int line, const std::function<void()> &handler);
    void ShowLookup();
    void MoveFocusOn(QWidget *from);
    bool PageKey(QWidget *from, int key);
    bool LeaveBox(QWidget *box);
    void Build();
    QLineEdit *AddEdit(const QString &name);
    void Hook(QWidget *box, std::function<bool()> leave, std::function<void()> enter = {});

    QHash<QString, QWidget *> controls_;
    QHash<QString, QLabel *> captions_;
    QHash<QWidget *, std::function<bool()>> leave_;
    QHash<QWidget *, std::function<void()>> enter_;
    QList<QWidget *> tabOrder_;
    QWidget *enteredBox_ = nullptr;
    // What the entered box showed when it was entered.
    QString enteredText_;
    bool refusedLeave_ = false;
    bool shown_ = false;
};

} // namespace pistora
