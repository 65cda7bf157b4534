// The single-course window's display controls: the "Dak" group, the "Announcer / Digital
// Scoreboards" menu and the text-output boards' screen combo.

#include "timing/windows/SingleCourseForm.h"

#include "core/base/ErrorTrace.h"
#include "hardware/rules/CompanionServer.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/windows/RTNMCustomForm.h"
#include "timing/rules/SingleCourseFeeds.h"
#include "timing/rules/SingleCourseOutputs.h"
#include "widgets/TabControls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace pistora {

namespace {

const char *const Module = "SingleCourse";

// The screen's frame for the companion program.
class ScreenLiveFrame : public CompanionLiveFrame {
public:
    // Keeps a reference, not a copy, so the frame must be gone before the timing object is. Each
    // LiveFrame call asks that object again and therefore gives its current state.
    explicit ScreenLiveFrame(const SingleCourseTiming &timing) : timing_(timing) {}
    QString LiveFrame() const override { return timing_.SkeynaData(); }

private:
    const SingleCourseTiming &timing_;
};

// Seconds with an up-down only: typing is refused.
QSpinBox *HoldSpin(QWidget *parent, const char *name)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, 99);
    spin->setValue(10);
    // The inner edit is not publicly accessible on a spin box, so it is looked up as a child.
    // Making only this edit read-only leaves the arrows working; a read-only spin box would block
    // them as well.
    spin->findChild<QLineEdit *>()->setReadOnly(true);
    return spin;
}

// The combo takes mouse choices only.
class NoKeysFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true consumes the event before the combo sees it. This covers every key, Tab
    // included, while mouse and other events pass through.
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    }
};

} // namespace

// Needs the group box, the displays button and the text-output combo to exist already, and is
// meant to run once, since it installs a layout and makes connections. The callbacks it uses may
// be assigned later: each is tested when its control is used, not here.
void TSingleCourseForm::buildDisplayControls()
{
    GuardedVoid(Module, 3101, [this] {
        auto *grid = new QGridLayout(DakControlBox);
        grid->setContentsMargins(3, 2, 3, 3);
        DakControlButton = new QPushButton(QStringLiteral("Dak Control"), DakControlBox);
        DakControlButton->setObjectName(QStringLiteral("DakControlButton"));
        SecondsPerPageEdit = HoldSpin(DakControlBox, "SecondsPerPageEdit");
        IntHoldTimeEdit = HoldSpin(DakControlBox, "IntHoldTimeEdit");
        DakAutoNextBib = new QCheckBox(QStringLiteral("Auto Next Bib"), DakControlBox);
        DakAutoNextBib->setObjectName(QStringLiteral("DakAutoNextBib"));
        DakAutoNextBib->setChecked(true);
        DakSelectionRadio = new TRadioGroup(QString(), DakControlBox, 2);
        DakSelectionRadio->setObjectName(QStringLiteral("DakSelectionRadio"));
        DakSelectionRadio->SetItems({QStringLiteral("Competitor"), QStringLiteral("Leaders")});
        DakSelectionRadio->SetItemIndex(0);
        DakFirstLastCheckBox = new QCheckBox(QStringLiteral("Swap First/Last"), DakControlBox);
        DakFirstLastCheckBox->setObjectName(QStringLiteral("DakFirstLastCheckBox"));
        grid->addWidget(DakControlButton, 0, 0);
        grid->addWidget(DakAutoNextBib, 0, 1, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Hold Time"), DakControlBox), 1, 0);
        grid->addWidget(SecondsPerPageEdit, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Int Hold Time"), DakControlBox), 2, 0);
        grid->addWidget(IntHoldTimeEdit, 2, 1);
        grid->addWidget(DakSelectionRadio, 3, 0, 1, 2);
        grid->addWidget(DakFirstLastCheckBox, 4, 0, 1, 2);

        connect(DakControlButton, &QPushButton::clicked, this, [this] {
            if (ShowDakControl)
                ShowDakControl();
        });
        // The starting values above were set before these connections, so they do not reach
        // Timing; only later changes do.
        connect(SecondsPerPageEdit, &QSpinBox::valueChanged, this, [this](int v) { Timing.DakHoldSeconds = v; });
        connect(IntHoldTimeEdit, &QSpinBox::valueChanged, this, [this](int v) { Timing.DakIntHoldSeconds = v; });
        connect(DakAutoNextBib, &QCheckBox::toggled, this, [this](bool on) { Timing.DakAutoNextBib = on; });
        connect(DakFirstLastCheckBox, &QCheckBox::toggled, this, [this](bool on) { Timing.DakSwapFirstLast = on; });
        // The flag is stored before the series call, so that call already finds DakLeaders true.
        // Going back to the competitor only clears the flag.
        connect(DakSelectionRadio, &TRadioGroup::Click, this, [this] {
            Timing.DakLeaders = DakSelectionRadio->ItemIndex() == 1;
            if (Timing.DakLeaders)
                Timing.DakLeadersSeries();
        });

        DigitalScoreboardPopup = new QMenu(this);
        DigitalScoreboardPopup->setObjectName(QStringLiteral("DigitalScoreboardPopup"));
        // Adds a submenu whose two items call the same Toggle; DigitalSBButtonMouseUp enables just
        // the one that fits the window's state. The handlers keep a reference to the opener, so it
        // must be a member of the form, not a temporary. Object names are joined, as in
        // PostingBoardHide, and are later matched by their endings.
        auto pair = [this](const QString &title, const char *name, DisplayWindowOpener &opener) {
            QMenu *menu = DigitalScoreboardPopup->addMenu(title);
            menu->setObjectName(QString::fromLatin1(name));
            for (const char *item : {"Display", "Hide"}) {
                QAction *action = menu->addAction(QString::fromLatin1(item));
                action->setObjectName(QString::fromLatin1(name) + QString::fromLatin1(item));
                connect(action, &QAction::triggered, this, [&opener] {
                    if (opener.Toggle)
                        opener.Toggle();
                });
            }
            return menu;
        };
        pair(QStringLiteral("Announcer Display"), "AnnouncerDisplay", AnnouncerDisplay);
        QMenu *digital = pair(QStringLiteral("Digital Scoreboard"), "DigitalScoreboard", DigitalScoreboard);
        QAction *image = digital->addAction(QStringLiteral("Display Image instead of Rankings"));
        image->setObjectName(QStringLiteral("DisplayImage"));
        connect(image, &QAction::triggered, this, [this] {
            if (ShowDisplayImage)
                ShowDisplayImage();
        });
        QMenu *posting = pair(QStringLiteral("Posting Board"), "PostingBoard", PostingBoard);
        QAction *club = posting->addAction(QStringLiteral("Club instead of Class"));
        club->setObjectName(QStringLiteral("ClubInsteadOfClass"));
        club->setCheckable(true);
        // Set before the connection below, so showing the stored choice does not write the setting
        // again.
        club->setChecked(Timing.ClubInsteadOfClass);
        connect(club, &QAction::toggled, this, [this](bool on) {
            Timing.ClubInsteadOfClass = on;
            SetClubInsteadOfClassSetting(on);
        });
        QMenu *tod = pair(QStringLiteral("Time of Day (with optional text)"), "TimeOfDayDisplay", TimeOfDayDisplay);
        QAction *edit = tod->addAction(QStringLiteral("Edit Text on Display"));
        edit->setObjectName(QStringLiteral("EditTextOnDisplay"));
        connect(edit, &QAction::triggered, this, [this] {
            if (EditTimeOfDayText)
                EditTimeOfDayText();
        });
        connect(DisplaysButton, &QPushButton::released, this, [this] { DigitalSBButtonMouseUp(); });

        // The combo is the filter's parent, so the filter lives exactly as long as the widget it
        // watches.
        TextOutputScreensCombo->installEventFilter(new NoKeysFilter(TextOutputScreensCombo));
        // This signal comes only from a user's choice, not from an index set by code, and it also
        // comes when the current entry is chosen again. That lets the operator resend a screen.
        connect(TextOutputScreensCombo, &QComboBox::activated, this, [this](int index) { RTNMComboChange(index); });

        // The companion program reads the screen's frame while a session runs.
        connect(&Timing, &SingleCourseTiming::SessionShowing, this, [this](bool showing) {
            // Without a station there is no companion to serve, so a session starts and ends with
            // no frame.
            if (!station_)
                return;
            if (showing) {
                liveFrame_ = std::make_unique<ScreenLiveFrame>(Timing);
                station_->Companion.SetLiveFrame(liveFrame_.get());
            } else {
                // The pointer is withdrawn before the frame is destroyed. In the other order the
                // companion would briefly hold a dangling pointer.
                station_->Companion.SetLiveFrame(nullptr);
                liveFrame_.reset();
            }
        });
    });
}

// Must run after buildDisplayControls and again whenever the callbacks change, since it takes
// their state at the moment of the call. One usable opener is enough to enable the menu button;
// the image and text callbacks do not count.
void TSingleCourseForm::showDisplayState()
{
    GuardedVoid(Module, 3102, [this] {
        const bool any = AnnouncerDisplay.Toggle || DigitalScoreboard.Toggle || PostingBoard.Toggle ||
                         TimeOfDayDisplay.Toggle;
        DisplaysButton->setEnabled(any);
        DakControlButton->setEnabled(bool(ShowDakControl));
    });
}

// The menu's state is worked out afresh each time it opens, because a display window may have been
// closed by other means since the last time.
void TSingleCourseForm::DigitalSBButtonMouseUp()
{
    GuardedVoid(Module, 3103, [this] {
        // These names must equal the ones given to pair when the menu was built. The lookup below
        // uses its result without a test, so a new entry needs its submenu first.
        const std::pair<const char *, DisplayWindowOpener *> windows[] = {
            {"AnnouncerDisplay", &AnnouncerDisplay},
            {"DigitalScoreboard", &DigitalScoreboard},
            {"PostingBoard", &PostingBoard},
            {"TimeOfDayDisplay", &TimeOfDayDisplay},
        };
        for (const auto &[name, opener] : windows) {
            const bool there = bool(opener->Toggle);
            // A missing Showing counts as not showing: with Toggle alone, Display is enabled and
            // Hide is not. With no Toggle both are off, along with the submenu itself.
            const bool showing = there && opener->Showing && opener->Showing();
            auto *menu = DigitalScoreboardPopup->findChild<QMenu *>(QString::fromLatin1(name));
            menu->setEnabled(there);
            for (QAction *action : menu->actions()) {
                if (action->objectName().endsWith(QLatin1String("Display")))
                    action->setEnabled(there && !showing);
                else if (action->objectName().endsWith(QLatin1String("Hide")))
                    action->setEnabled(showing);
            }
        }
        if (QAction *image = DigitalScoreboardPopup->findChild<QAction *>(QStringLiteral("DisplayImage")))
            image->setEnabled(bool(ShowDisplayImage));
        // Has to come after the loop. The name EditTextOnDisplay also ends in Display, so the loop
        // treats it as a Display item and would leave it disabled while the window shows; this
        // line gives it its own condition.
        if (QAction *edit = DigitalScoreboardPopup->findChild<QAction *>(QStringLiteral("EditTextOnDisplay")))
            edit->setEnabled(bool(EditTimeOfDayText));
        // The menu's corner goes 8 pixels in from the button's left edge and 60 above its top. The
        // popup call returns at once and does not wait for a choice.
        const QPoint at = DisplaysButton->mapToGlobal(QPoint(8, -60));
        DigitalScoreboardPopup->popup(at);
    });
}

// Sends in two steps: the screen's command now, and 100 ms later either the custom lines or the
// same command once more. For the custom screen the text is entered before the first step.
void TSingleCourseForm::RTNMComboChange(int index)
{
    GuardedVoid(Module, 3104, [this, index] {
        // A combo with no current entry has index -1, for which there is no screen to send.
        if (index < 0)
            return;
        SingleCourseOutputs &out = Timing.Outputs();
        if (index == TextOutputCustomScreen) {
            // Created at the first use and then kept, so the texts entered last time are there
            // again. The timer below also needs the form to exist after its dialog has closed.
            if (!CustomTextForm)
                CustomTextForm = new TRTNMCustomForm(this);
            // A set ExecCustomText takes the place of the modal dialog. It should return only when
            // entry is finished, because sending starts right after it.
            if (ExecCustomText)
                ExecCustomText(*CustomTextForm);
            else
                CustomTextForm->exec();
        }
        out.SendToScoreboard(TextOutputScreenCommand(index));
        // The board takes its next line only after a pause; the window keeps running meanwhile.
        QTimer::singleShot(100, this, [this, index] {
            // This runs from the event loop after the outer guard has ended, so it needs a guard
            // of its own. With the window as the timer's context, the call is dropped if the
            // window is destroyed within the 100 ms.
            GuardedVoid(Module, 3105, [this, index] {
                // Outputs is asked for again instead of keeping the earlier reference across the
                // pause.
                SingleCourseOutputs &later = Timing.Outputs();
                if (index == TextOutputCustomScreen) {
                    // The edits are read now, not when the dialog closed, so the lines hold
                    // whatever the form contains at this moment.
                    for (const QString &line :
                         TextOutputCustomLines(CustomTextForm->Line1Edit->text(), CustomTextForm->Line2Edit->text()))
                        later.SendToScoreboard(line);
                } else {
                    later.SendToScoreboard(TextOutputScreenCommand(index));
                }
            });
        });
    });
}

} // namespace pistora
